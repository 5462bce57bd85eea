#include "viewer/GridLayouts.h"

#include "common/Uses.h"
#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <QHash>

#include <array>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

constexpr std::uint32_t kRegionM = 'M';

// ---- Meter operations as table entries ----

template <class>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
  using Class = C;
};

// Record text of operation Op; a plain operation of a derived class only on
// a meter of that class.
template <auto Op>
QString Rec(const QX61base& meter, int i) {
  using C = typename MemberOf<decltype(Op)>::Class;
  if constexpr (std::is_same_v<C, QX61base>) {
    return (meter.*Op)(i);
  } else {
    const C* of = dynamic_cast<const C*>(&meter);
    return of ? (of->*Op)(i) : NoValueText;
  }
}

template <auto Op>
QString Txt(const QX61base& meter) {
  return (meter.*Op)();
}

QString RowNumber(const QX61base&, int i) { return platform::IntToStr(std::int64_t(i) + 1); }
QString Pipe1Caption(const QX61base& m) { return m.GetMassColumnCaption(0); }
QString Pipe2Caption(const QX61base& m) { return m.GetMassColumnCaption(1); }

// ---- Conditions ----

bool VersionBelow6(const QX61base& m) { return m.Version < 6; }
bool Version6On(const QX61base& m) { return m.Version >= 6; }
bool Version6(const QX61base& m) { return m.Version == 6; }

bool Third(const QX61base& m) { return m.HasChannel3 != 0; }
bool ThirdBit5(const QX61base& m) { return Third(m) && m.HasConfigBit5(); }
bool ThirdNoBit5With411(const QX61base& m) { return Third(m) && !m.HasConfigBit5() && m.IsModification411(); }
bool ThirdNoBit5No411(const QX61base& m) { return Third(m) && !m.HasConfigBit5() && !m.IsModification411(); }
bool Third411(const QX61base& m) { return Third(m) && m.IsModification411(); }
bool ThirdNo411(const QX61base& m) { return Third(m) && !m.IsModification411(); }
bool NoThird(const QX61base& m) { return !Third(m); }

bool HasExtraColumn(const QX61base& m) { return !m.GetExtraColumnCaption().isEmpty(); }
bool HasDTColumn(const QX61base& m) { return m.IsModel3A(); }

using B = QX61base;
using Md = QX61Modif;
using M06 = QX61Modif06;
using NM = QX61NormalM02;
using MM = QX61ModifM02;
using Q3 = QX613Base;

const TextSource kCaption;  // width on the column's own caption

// The layouts made of runs of columns that others share.
std::vector<GridColumn> Joined(std::initializer_list<std::span<const GridColumn>> parts) {
  std::vector<GridColumn> all;
  for (std::span<const GridColumn> part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---- The standard layout, then the modified firmware's columns ----

// The first columns of the standard hourly grid and of the liquid meters'
// modified firmware.
const GridColumn kHourFirst[] = {
    {nullptr, u"№", u"9999", 5, RowNumber},
    {nullptr, u"Дата", u"00.00.2020", 5, Rec<&B::GetHourDateText>},
    {nullptr, u"Время", u"00-00-00", 5, Rec<&B::GetHourTimeText>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ2Text>},
    {nullptr, u"t1(°С)", kCaption, 5, Rec<&B::GetHourT1Text>},
    {nullptr, u"t2(°С)", kCaption, 5, Rec<&B::GetHourT2Text>},
    {nullptr, u"t3(°С)", kCaption, 5, Rec<&B::GetHourT3Text>},
};
const GridColumn kHourPower[] = {
    {nullptr, u"P (Мкал/ч)", kCaption, 5, Rec<&B::GetHourPowerText>},
};

const GridColumn kStandardDayHead[] = {
    {nullptr, u"№", u"9999", 5, RowNumber},
    {nullptr, u"Дата", u"00.00.2020", 5, Rec<&B::GetDayDateText>},
    // The readings run up to the integrator's limit, whose text is wider
    // than the caption: sized on it, as in the 'M' grids.
    {nullptr, u"E (Гкал)", Txt<&B::GetHeatLimitText>, 10, Rec<&B::GetDayHeatText>},
};
// A day's flows and temperatures, in the standard daily grid and the liquid
// meters' modified firmware's.
const GridColumn kDayFlowsTemps[] = {
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ2Text>},
    {nullptr, u"t1(°С)", kCaption, 5, Rec<&B::GetDayT1Text>},
    {nullptr, u"t2(°С)", kCaption, 5, Rec<&B::GetDayT2Text>},
    {nullptr, u"t3(°С)", kCaption, 5, Rec<&B::GetDayT3Text>},
};
const GridColumn kDayPower[] = {
    {nullptr, u"P (Мкал/ч)", kCaption, 5, Rec<&B::GetDayPowerText>},
};

const std::vector<GridColumn> kStandardHour = Joined({kHourFirst, kHourPower});
const std::vector<GridColumn> kStandardDay = Joined({kStandardDayHead, kDayFlowsTemps, kDayPower});

// Firmware below version 6 names flows in columns 11 and 12, later ones
// volumes; the second hourly flow is sized on the first one's caption.
const GridColumn kModifHour[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&B::GetHourP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&B::GetHourP2Text>},
    {VersionBelow6, u"Q1(т/ч)", kCaption, 5, Rec<&Md::GetHourExtF2TextOld>},
    {Version6On, u"V1 (м³)", kCaption, 5, Rec<&Md::GetHourExtF2Text>},
    {VersionBelow6, u"Q2(т/ч)", u"Q1(т/ч)", 5, Rec<&Md::GetHourExtF3TextOld>},
    {Version6On, u"V2 (м³)", kCaption, 5, Rec<&Md::GetHourExtF3Text>},
    {nullptr, u"M1(тонн)", kCaption, 5, Rec<&Md::GetHourChannel1Text>},
    {nullptr, u"M2(тонн)", kCaption, 5, Rec<&Md::GetHourChannel2Text>},
    {VersionBelow6, u"Т нараб (ч)", kCaption, 5, Rec<&Md::GetHourExtWorkHoursText>},
    {Version6On, u"Т нараб (ч)", kCaption, 5, Rec<&M06::GetHourExtValueText>},
    {Version6On, u"Ep(Гкал)", kCaption, 5, Rec<&Md::GetHourEpText>},
};

const GridColumn kModifDay[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&Md::GetDayExtF0Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&Md::GetDayExtF1Text>},
    {VersionBelow6, u"Q1(т/ч)", u"M1(тонн)", 5, Rec<&Md::GetDayExtF2Text>},
    {Version6On, u"V1 (м³)", u"M1(тонн)", 5, Rec<&B::GetDayP1Text>},
    {VersionBelow6, u"Q2(т/ч)", u"M2(тонн)", 5, Rec<&Md::GetDayExtF3Text>},
    {Version6On, u"V2 (м³)", u"M2(тонн)", 5, Rec<&B::GetDayP2Text>},
    {nullptr, u"M1(тонн)", kCaption, 5, Rec<&Md::GetDayChannel1Text>},
    {nullptr, u"M2(тонн)", kCaption, 5, Rec<&Md::GetDayChannel2Text>},
    {VersionBelow6, u"Т нараб (ч)", kCaption, 5, Rec<&Md::GetDayExtWorkHoursText>},
    {Version6On, u"Т нараб (ч)", kCaption, 5, Rec<&M06::GetDayExtValueText>},
    {Version6, u"Ep(Гкал)", kCaption, 5, Rec<&Md::GetDayEpText>},
};

// ---- The 'M' line ----
// Its layouts share the captions and widths of their first columns
// (SetupStatGridHeaders); the families differ in the cells. Heat and pipe
// columns are as wide as the largest reading before roll-over.

struct ColumnHead {
  TextSource Caption;
  TextSource Sample;
  int Margin;
};

const ColumnHead kMHourHead[] = {
    {u"№", u"9999", 5},
    {u"Дата", u"22.22.2012", 10},
    {u"Время", u"00-00-00", 5},
    {u"E (Гкал)", Txt<&B::GetHeatLimitText>, 10},
    {Pipe1Caption, Txt<&B::GetVolumeLimitText>, 10},
    {Pipe2Caption, Txt<&B::GetVolumeLimitText>, 10},
    {u"t1(°С)", kCaption, 5},
    {u"t2(°С)", kCaption, 5},
    {u"t3(°С)", kCaption, 5},
    {u"Траб(ч)", kCaption, 5},
    {u"Tmin(ч)", kCaption, 5},
    {u"Tmax(ч)", kCaption, 5},
    {u"Tdt (ч)", kCaption, 5},
};

const ColumnHead kMDayHead[] = {
    {u"№", u"9999", 5},
    {u"Дата", u"22.22.2012", 10},
    {u"E (Гкал)", Txt<&B::GetHeatLimitText>, 10},
    {Pipe1Caption, Txt<&B::GetVolumeLimitText>, 10},
    {Pipe2Caption, Txt<&B::GetVolumeLimitText>, 10},
    {u"t1(°С)", kCaption, 5},
    {u"t2(°С)", kCaption, 5},
    {u"t3(°С)", kCaption, 5},
    {u"Т нараб (ч)", kCaption, 5},
    {u"Tmin(ч)", kCaption, 5},
    {u"Tmax(ч)", kCaption, 5},
    {u"Tdt (ч)", kCaption, 5},
};

constexpr std::size_t kMHourHeadSize = std::size(kMHourHead);
constexpr std::size_t kMDayHeadSize = std::size(kMDayHead);
using HourHeadCells = std::array<RecordText, kMHourHeadSize>;
using DayHeadCells = std::array<RecordText, kMDayHeadSize>;

// Normal 'M' firmware: the time columns take the record's F8, F10, F9, F11
// (operating, below Qmin, above Qmax, dT).
const HourHeadCells kNormalM02HourCells = {
    RowNumber, Rec<&B::GetHourDateText>, Rec<&B::GetHourTimeText>, Rec<&NM::GetHourExtF7Text>,
    Rec<&NM::GetHourExtF2Text>, Rec<&NM::GetHourExtF3Text>, Rec<&B::GetHourT1Text>,
    Rec<&B::GetHourT2Text>, Rec<&B::GetHourT3Text>, Rec<&NM::GetHourExtF8Text>,
    Rec<&NM::GetHourExtF10Text>, Rec<&NM::GetHourExtF9Text>, Rec<&NM::GetHourExtF11Text>,
};
const DayHeadCells kNormalM02DayCells = {
    RowNumber, Rec<&B::GetDayDateText>, Rec<&B::GetDayHeatText>, Rec<&NM::GetDayExtF2Text>,
    Rec<&NM::GetDayExtF3Text>, Rec<&B::GetDayT1Text>, Rec<&B::GetDayT2Text>, Rec<&B::GetDayT3Text>,
    Rec<&NM::GetDayExtF8Text>, Rec<&NM::GetDayExtF10Text>, Rec<&NM::GetDayExtF9Text>,
    Rec<&NM::GetDayExtF11Text>,
};

// Modified 'M' firmware, and the QX-61/3 with it.
const HourHeadCells kModifM02HourCells = {
    RowNumber, Rec<&B::GetHourDateText>, Rec<&B::GetHourTimeText>, Rec<&MM::GetHourHeatText>,
    Rec<&Md::GetHourChannel1Text>, Rec<&Md::GetHourChannel2Text>, Rec<&B::GetHourT1Text>,
    Rec<&B::GetHourT2Text>, Rec<&B::GetHourT3Text>, Rec<&MM::GetHourTrabText>,
    Rec<&MM::GetHourTminText>, Rec<&MM::GetHourTmaxText>, Rec<&MM::GetHourTdtText>,
};
const DayHeadCells kModifM02DayCells = {
    RowNumber, Rec<&B::GetDayDateText>, Rec<&B::GetDayHeatText>, Rec<&Md::GetDayChannel1Text>,
    Rec<&Md::GetDayChannel2Text>, Rec<&B::GetDayT1Text>, Rec<&B::GetDayT2Text>,
    Rec<&B::GetDayT3Text>, Rec<&MM::GetDayTrabText>, Rec<&MM::GetDayTminText>,
    Rec<&MM::GetDayTmaxText>, Rec<&MM::GetDayTdtText>,
};

// The modified 'M' firmware's two third-channel columns from the cells of
// one record kind: with a third channel the scheme value (bit 0x20) or Ep,
// and M3, values only for a 411 modification; without one two further
// volumes. Both are sized on the volume captions whatever they show.
struct ThirdChannelCells {
  RecordText Extra;    // the scheme value
  RecordText Ep;       // a 411 modification's Ep
  RecordText M3;       // a 411 modification's third pipe
  RecordText SecondV;  // without a third channel
};

std::vector<GridColumn> ModifM02Rest(std::span<const GridColumn> before, const ThirdChannelCells& cells,
                                     const GridColumn& last) {
  std::vector<GridColumn> all(before.begin(), before.end());
  all.insert(all.end(), {
                            {ThirdBit5, u"V1 (м³)", u"V1 (м³)", 5, cells.Extra},
                            {ThirdNoBit5With411, u"Ep(Гкал)", u"V1 (м³)", 5, cells.Ep},
                            {ThirdNoBit5No411, u"Ep(Гкал)", u"V1 (м³)", 5, nullptr},
                            {NoThird, u"V1 (м³)", u"V1 (м³)", 5, cells.Extra},
                            {Third411, u"M3(тонн)", u"V2 (м³)", 5, cells.M3},
                            {ThirdNo411, u"M3(тонн)", u"V2 (м³)", 5, nullptr},
                            {NoThird, u"V2 (м³)", u"V2 (м³)", 5, cells.SecondV},
                            last,
                        });
  return all;
}

const GridColumn kModifM02HourFlows[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&B::GetHourP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&B::GetHourP2Text>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ2Text>},
};
const GridColumn kModifM02DayFlows[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&MM::GetDayMP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&MM::GetDayMP2Text>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ2Text>},
};

const std::vector<GridColumn> kModifM02HourRest = ModifM02Rest(
    kModifM02HourFlows,
    {Rec<&MM::GetHourExtraText>, Rec<&Md::GetHourEpText>, Rec<&MM::GetHourM3AltText>, Rec<&MM::GetHourM3Text>},
    {nullptr, u"Т нараб (ч)", kCaption, 5, Rec<&MM::GetHourTnarabText>});
const std::vector<GridColumn> kModifM02DayRest = ModifM02Rest(
    kModifM02DayFlows,
    {Rec<&B::GetDayP1Text>, Rec<&Md::GetDayEpText>, Rec<&MM::GetDayM3Text>, Rec<&B::GetDayP2Text>},
    {nullptr, u"Траб(ч)", kCaption, 5, Rec<&MM::GetDayTnarabText>});

// QX-61/3: p3, the third pipe by scheme, the extra column when the scheme
// names one, and dT last on a QX-61/3A.
const GridColumn kQX613HourRest[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&B::GetHourP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&B::GetHourP2Text>},
    {nullptr, u"p3(МПа)", kCaption, 5, Rec<&Q3::GetHourP3Text>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ2Text>},
    {nullptr, u"Т нараб (ч)", kCaption, 5, Rec<&MM::GetHourTnarabText>},
    {nullptr, Txt<&B::GetM3ColumnCaption>, kCaption, 5, Rec<&MM::GetHourM3AltText>},
    {HasExtraColumn, Txt<&B::GetExtraColumnCaption>, kCaption, 5, Rec<&Md::GetHourEpText>},
    {HasDTColumn, u"dT °C", kCaption, 10, Rec<&Q3::GetHourDTText>},
};

const GridColumn kQX613DayRest[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&MM::GetDayMP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&MM::GetDayMP2Text>},
    {nullptr, u"p3(МПа)", kCaption, 5, Rec<&Q3::GetDayP3Text>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&MM::GetDayQ1AltText>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&MM::GetDayQ2AltText>},
    {nullptr, u"Траб(ч)", kCaption, 5, Rec<&MM::GetDayTnarabText>},
    {nullptr, Txt<&B::GetM3ColumnCaption>, u"M3(тонн)", 5, Rec<&MM::GetDayM3Text>},
    {HasExtraColumn, Txt<&B::GetExtraColumnCaption>, kCaption, 5, Rec<&Md::GetDayEpText>},
    {HasDTColumn, u"dT °C", kCaption, 10, Rec<&Q3::GetDayDTText>},
};

// ---- Liquid meters ----
// Their records hold pressures (hourly) or volumes (daily) where a heat
// meter's hold other values; the modified firmware adds its extension
// values.

const GridColumn kLiquidHour[] = {
    {nullptr, u"№", u"9999", 5, RowNumber},
    {nullptr, u"Дата", u"00.00.9999", 5, Rec<&B::GetHourDateText>},
    {nullptr, u"Время", u"00-00-00", 5, Rec<&B::GetHourTimeText>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetHourQ2Text>},
    {nullptr, u"t1(°С)", kCaption, 5, Rec<&B::GetHourT1Text>},
    {nullptr, u"t2(°С)", kCaption, 5, Rec<&B::GetHourT2Text>},
    {nullptr, u"  p1  ", kCaption, 5, Rec<&B::GetHourP1Text>},
    {nullptr, u"  p2  ", kCaption, 5, Rec<&B::GetHourP2Text>},
};

// The liquid meters' volumes are integrator readings, sized on the
// integrator's limit like the heat.
const GridColumn kLiquidDay[] = {
    {nullptr, u"№", u"9999", 5, RowNumber},
    {nullptr, u"Дата", u"00.00.9999", 5, Rec<&B::GetDayDateText>},
    {nullptr, u"Т нараб (ч)", kCaption, 5, Rec<&B::GetDayValueText>},
    {nullptr, Txt<&B::GetQ1ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ1Text>},
    {nullptr, Txt<&B::GetQ2ColumnCaption>, kCaption, 5, Rec<&B::GetDayQ2Text>},
    {nullptr, u"t1(°С)", kCaption, 5, Rec<&B::GetDayT1Text>},
    {nullptr, u"t2(°С)", kCaption, 5, Rec<&B::GetDayT2Text>},
    {nullptr, u"V1 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&B::GetDayP1Text>},
    {nullptr, u"V2 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&B::GetDayP2Text>},
};

const GridColumn kLiquidModifHourRest[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&B::GetHourP1Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&B::GetHourP2Text>},
    {nullptr, u"V1 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&Md::GetHourExtF2Text>},
    {nullptr, u"V2 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&Md::GetHourExtF3Text>},
    {nullptr, u"M1(тонн)", kCaption, 5, Rec<&Md::GetHourChannel1Text>},
    {nullptr, u"M2(тонн)", kCaption, 5, Rec<&Md::GetHourChannel2Text>},
    {nullptr, u"Т нараб (ч)", kCaption, 5, Rec<&Md::GetHourExtWorkHoursText>},
};

const GridColumn kLiquidModifDayHead[] = {
    {nullptr, u"№", u"9999", 5, RowNumber},
    {nullptr, u"Дата", u"00.00.9999", 5, Rec<&B::GetDayDateText>},
};
const GridColumn kLiquidModifDayRest[] = {
    {nullptr, u"p1(МПа)", kCaption, 5, Rec<&Md::GetDayExtF0Text>},
    {nullptr, u"p2(МПа)", kCaption, 5, Rec<&Md::GetDayExtF1Text>},
    {nullptr, u"V1 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&B::GetDayP1Text>},
    {nullptr, u"V2 (м³)", Txt<&B::GetVolumeLimitText>, 10, Rec<&B::GetDayP2Text>},
    {nullptr, u"M1(тонн)", kCaption, 5, Rec<&Md::GetDayChannel1Text>},
    {nullptr, u"M2(тонн)", kCaption, 5, Rec<&Md::GetDayChannel2Text>},
    {nullptr, u"Т нараб (ч)", kCaption, 5, Rec<&Md::GetDayExtWorkHoursText>},
};

const std::vector<GridColumn> kLiquidModifHour = Joined({kHourFirst, kLiquidModifHourRest});
const std::vector<GridColumn> kLiquidModifDay = Joined({kLiquidModifDayHead, kDayFlowsTemps, kLiquidModifDayRest});

// A layout of the shared head with one family's cells, then its own columns.
template <std::size_t N>
std::vector<GridColumn> MLayout(const ColumnHead (&head)[N], const std::array<RecordText, N>& cells,
                                std::span<const GridColumn> rest) {
  std::vector<GridColumn> all;
  for (std::size_t c = 0; c < N; ++c) all.push_back({nullptr, head[c].Caption, head[c].Sample, head[c].Margin, cells[c]});
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

const std::vector<GridColumn> kNormalM02Hour = MLayout(kMHourHead, kNormalM02HourCells, {});
const std::vector<GridColumn> kNormalM02Day = MLayout(kMDayHead, kNormalM02DayCells, {});
const std::vector<GridColumn> kModifM02Hour = MLayout(kMHourHead, kModifM02HourCells, kModifM02HourRest);
const std::vector<GridColumn> kModifM02Day = MLayout(kMDayHead, kModifM02DayCells, kModifM02DayRest);
const std::vector<GridColumn> kQX613Hour = MLayout(kMHourHead, kModifM02HourCells, kQX613HourRest);
const std::vector<GridColumn> kQX613Day = MLayout(kMDayHead, kModifM02DayCells, kQX613DayRest);

// The standard layout followed by the modified firmware's columns.
const std::vector<GridColumn> kStandardModifHour = Joined({kStandardHour, kModifHour});
const std::vector<GridColumn> kStandardModifDay = Joined({kStandardDay, kModifDay});

}  // namespace

QString TextSource::Get(const QX61base& meter) const {
  if (Of) return Of(meter);
  return Fixed ? QString::fromUtf16(Fixed) : QString();
}

ArchiveLayout ChooseArchiveLayout(const QX61base& m) {
  const bool regionM = m.RegionCode == kRegionM;
  const bool modified = m.Modified != 0;
  switch (m.DataSource) {
    case 0:
    case 2:
    case 3:
      if (!modified) return regionM ? ArchiveLayout::NormalM02 : ArchiveLayout::Standard;
      // The QX-61/3 line keeps its archive in the 'M' records alone, whatever
      // its region line: the standard columns would read stores it leaves
      // empty.
      if (dynamic_cast<const Q3*>(&m) || (regionM && m.Model == kModelQX61_3)) return ArchiveLayout::QX613M;
      if (!regionM) return ArchiveLayout::StandardModif;
      return m.IsMteFirmware() ? ArchiveLayout::StandardModif : ArchiveLayout::ModifM02;
    case 1:
      if (regionM && !m.IsMteFirmware()) return ArchiveLayout::NormalM02;
      return ArchiveLayout::Standard;
    default: return ArchiveLayout::None;
  }
}

std::span<const GridColumn> HourColumns(ArchiveLayout layout) {
  switch (layout) {
    case ArchiveLayout::Standard: return kStandardHour;
    case ArchiveLayout::StandardModif: return kStandardModifHour;
    case ArchiveLayout::NormalM02: return kNormalM02Hour;
    case ArchiveLayout::ModifM02: return kModifM02Hour;
    case ArchiveLayout::QX613M: return kQX613Hour;
    case ArchiveLayout::Liquid: return kLiquidHour;
    case ArchiveLayout::LiquidModif: return kLiquidModifHour;
    case ArchiveLayout::None: break;
  }
  return {};
}

std::span<const GridColumn> DayColumns(ArchiveLayout layout) {
  switch (layout) {
    case ArchiveLayout::Standard: return kStandardDay;
    case ArchiveLayout::StandardModif: return kStandardModifDay;
    case ArchiveLayout::NormalM02: return kNormalM02Day;
    case ArchiveLayout::ModifM02: return kModifM02Day;
    case ArchiveLayout::QX613M: return kQX613Day;
    case ArchiveLayout::Liquid: return kLiquidDay;
    case ArchiveLayout::LiquidModif: return kLiquidModifDay;
    case ArchiveLayout::None: break;
  }
  return {};
}

void FillArchiveGrid(TStringGridModel& grid, const QX61base& meter, std::span<const GridColumn> columns,
                     int recordCount, const TextWidth& width) {
  std::vector<const GridColumn*> shown;
  for (const GridColumn& column : columns)
    if (!column.When || column.When(meter)) shown.push_back(&column);

  TStringGridModel::FillScope fill(grid);
  grid.Reshape(int(shown.size()), recordCount + 1, recordCount > 0 ? 1 : 0);
  for (int c = 0; c < int(shown.size()); ++c) {
    const GridColumn& column = *shown[c];
    const QString caption = column.Caption.Get(meter);
    grid.SetCells(c, 0, caption);
    const QString sample = column.Sample.IsSet() ? column.Sample.Get(meter) : caption;
    grid.SetColWidths(c, width(sample) + column.Margin);
  }
  // The sample gives the width a column should have; a value wider than
  // the sample (a reading past it, a font wider than the layout's) widens
  // the column rather than being cut. Digits are as wide as each other in
  // the grids' fonts, so texts that differ only in their digits are
  // measured once.
  QHash<QString, int> measured;
  const auto cellWidth = [&](const QString& text) {
    QString shape = text;
    for (QChar& ch : shape)
      if (ch.isDigit()) ch = u'0';
    const auto it = measured.constFind(shape);
    return it != measured.constEnd() ? *it : *measured.insert(shape, width(text));
  };
  for (int c = 0; c < int(shown.size()); ++c) {
    const RecordText cell = shown[c]->Cell;
    if (!cell) continue;
    int widest = grid.ColWidths(c) - shown[c]->Margin;
    for (int i = 0; i < recordCount; ++i) {
      const QString text = cell(meter, i);
      widest = std::max(widest, cellWidth(text));
      grid.SetCells(c, i + 1, text);
    }
    grid.SetColWidths(c, widest + shown[c]->Margin);
  }
}

ArchiveLayout LiquidArchiveLayout(const QX61base& meter) {
  return meter.Modified != 0 ? ArchiveLayout::LiquidModif : ArchiveLayout::Liquid;
}

void FillArchiveGrids(TStringGridModel& hourGrid, TStringGridModel& dayGrid, const QX61base& meter,
                      const TextWidth& width) {
  FillLayoutGrids(hourGrid, dayGrid, meter, ChooseArchiveLayout(meter), width);
}

void FillLayoutGrids(TStringGridModel& hourGrid, TStringGridModel& dayGrid, const QX61base& meter,
                     ArchiveLayout layout, const TextWidth& width) {
  // Without a layout the grids keep nothing of an earlier meter.
  const bool none = layout == ArchiveLayout::None;
  FillArchiveGrid(hourGrid, meter, HourColumns(layout), none ? 0 : int(meter.HourCount.Value()), width);
  FillArchiveGrid(dayGrid, meter, DayColumns(layout), none ? 0 : int(meter.DayCount.Value()), width);
}

void FitColumnsToTexts(TStringGridModel& grid, int margin, const TextWidth& width) {
  for (int c = 0; c < grid.ColCount(); ++c) {
    int widest = 0;
    for (int r = 0; r < grid.RowCount(); ++r) widest = std::max(widest, width(grid.Cells(c, r)));
    grid.SetColWidths(c, widest + margin);
  }
}
