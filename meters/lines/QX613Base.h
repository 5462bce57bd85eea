#pragma once
// QX613Base: the root of the QX-61/3 line (model 4 with the modified
// firmware, and the 411 modifications of the 'M' line). Its meters keep
// their archive in the 84-byte 'M' records of QX61ModifM02, which reads,
// decodes, sorts, loads and saves them; this class adds the variant flag,
// the channel choice that maps the two flow channels onto the supply and
// the return pipe, and the configuration predicates of the line.
//
// Never instantiated: QX613Close and QX613Open (and the two 411 classes
// below QX613Close) are. Whoever creates a QX613Close or QX613Open object
// calls SetVariantFlag right after construction; the 411 classes never get
// the call, so VolumeCaptions stays 0 for them.
//
// The texts the data viewer shows (parameter names, grid captions, the
// 'M' record's extra fields) are here; the statement builders, the report
// captions and legends (and the day operating-time store) come with the
// line's statements; until then the object answers with QX61ModifM02's.

#include "meters/ArchiveRecords.h"
#include "meters/Qx61modifm02.h"

#include <cstdint>
#include <span>

class QX613Base : public QX61ModifM02 {
public:
  // The scheme code is StatusByte & this mask.
  static constexpr std::uint8_t kSchemeCodeMask = 0x6F;

  QX613Base();

  // `versionArea`: the configuration block from byte 240 on (only index 3,
  // byte 243, the variant character, is read); `schemeCode`: StatusByte &
  // 0x6F. VolumeCaptions becomes 1 for the variants '5' and '6' with the
  // scheme codes 0x44, 0x45, 0x46 or 0x6E (their pipes carry volumes), else 0.
  void SetVariantFlag(std::span<const std::uint8_t> versionArea, std::uint8_t schemeCode);

  // The statements show the second pipe as "----": one channel, and no
  // second channel or the second one switched off in the database.
  bool IsSecondPipeHidden() const;

  // The scheme code of this meter (StatusByte & 0x6F).
  std::uint8_t SchemeCode() const { return StatusByte & kSchemeCodeMask; }

  // ---- Virtual operations added to QX61ModifM02's ----

  // The supply pipe's (Channel1) and the return pipe's (Channel2) quantity
  // in an hourly or a daily record, by the scheme code.
  virtual float SelectHourChannel1(ModifM02ExtRecord record) const = 0;
  virtual float SelectHourChannel2(ModifM02ExtRecord record) const = 0;
  virtual float SelectDayChannel1(ModifM02ExtRecord record) const = 0;
  virtual float SelectDayChannel2(ModifM02ExtRecord record) const = 0;
  // Heat scheme 8 or 3: the schemes that take a cold-water temperature into
  // the heat.
  virtual bool IsColdWaterScheme() const;

  // ---- Overrides ----

  bool HasSecondChannel() const override;
  // "(ЗАВИСИМАЯ)" or "(НЕЗАВИСИМАЯ)" by DependentSystem only for a meter
  // with its third channel on, present, and heat scheme 4, 5 or 6; else " ".
  QString GetSystemTypeText() const override;
  // Heat scheme 3 with the scheme code 0x05 or 0x45.
  bool HasColdWaterTemp() const override;
  // Open or closed is what the subclasses are.
  bool IsOpenSystem() const override = 0;
  bool IsClosedSystem() const override = 0;

  // ---- Texts of the data viewer (QX613Base_texts.cpp) ----

  // The flow unit of the scheme code: "м³/ч" or "т/ч".
  QString GetFlowUnit() const;
  // Name and unit of current parameter `index` (0 Q1, 1 Q2, 2 t1, 3 t2, 4 t3,
  // 5 dT, 6 P, 7 E, 8 and 9 the two pipes, 13 the third pipe, 14 p1, 15 p2;
  // 16 and above: empty texts). The third temperature (4) and the third
  // pipe (13) are named by heat scheme; under scheme 0 both texts of 13 and
  // the name of 4 are empty, so a caller never shows an earlier answer.
  void GetParameterName(unsigned index, QString& name, QString& unit) const;
  // Grid captions: the pipes by VolumeCaptions, the extra column and the
  // third pipe by heat scheme (an empty extra caption: no extra column),
  // the flows by the scheme code's flow unit.
  QString GetMassColumnCaption(int pipe) const override;
  QString GetExtraColumnCaption() const override;
  QString GetM3ColumnCaption() const override;
  QString GetQ1ColumnCaption() const override;
  QString GetQ2ColumnCaption() const override;
  // The 'M' record's scheme-dependent value (+68), third pipe (+72), p3 (+80)
  // with 3 decimals, and the 16-bit dT (+48) in 1/100 °C with 1 decimal.
  QString GetHourEpText(int i) const override;
  QString GetDayEpText(int i) const override;
  QString GetHourM3AltText(int i) const override;
  QString GetDayM3Text(int i) const override;
  QString GetHourP3Text(int i) const;
  QString GetDayP3Text(int i) const;
  QString GetHourDTText(int i) const;
  QString GetDayDTText(int i) const;
};
