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
// The statement builders, captions, legends and field texts of the line
// (and the day operating-time store) come with the line's statements; until
// then the object answers with QX61ModifM02's.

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
};
