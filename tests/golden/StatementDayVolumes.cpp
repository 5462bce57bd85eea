// The hourly day summary's volumes of a class without volume counters
// (StatementInvariants.h, "source"): where every hour of the day has its
// record and its volume they are the hours' of the same page ("Итого"); and
// the hours' volumes are volumes the meter has: no "----" beside them.

#include "tests/golden/StatementInvariants.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace golden {

namespace {

const char* const kWithoutVolumeCounters[] = {"QX61Modif", "QX61Modif06"};

}  // namespace

void FindDayVolumeBreaks(const StatementSet& s, const MeterFacts& facts, std::vector<Break>& out) {
  if (!facts.volumeColumns ||
      std::none_of(std::begin(kWithoutVolumeCounters), std::end(kWithoutVolumeCounters),
                   [&](const char* c) { return facts.className == QLatin1String(c); }))
    return;
  struct Pair {
    const char* summary;
    const char* total;
  };
  for (const HourlyDump& h : s.hourly) {
    const bool allHours = std::all_of(h.hours.begin(), h.hours.end(), [](const DumpRow& r) { return r.facts.record; });
    for (const Pair p : {Pair{"DSV1Lab", "ItV1Lab"}, Pair{"DSV2Lab", "ItV2Lab"}}) {
      if (!facts.hourlyFields.contains(QLatin1String(p.summary)) || !facts.hourlyFields.contains(QLatin1String(p.total)))
        continue;
      // An hour's volume "0" (not known) leaves the hours short of the day.
      const QString row = QString::fromLatin1(p.total).mid(2);
      const bool everyVolume = std::none_of(h.hours.begin(), h.hours.end(), [&](const DumpRow& r) {
        return ReadFigure(FieldText(r.fields, row)).kind == Figure::Zero;
      });
      const QString printed = FieldText(h.summary, p.summary);
      const Figure day = ReadFigure(printed), hours = ReadFigure(FieldText(h.totals, p.total));
      if (hours.kind != Figure::Number) continue;
      const bool dashes = day.kind == Figure::NoValue;
      if (!dashes && (!allHours || !everyVolume || day.kind != Figure::Number ||
                      Agrees(day.value, hours.value, day.half + hours.half, std::fabs(hours.value))))
        continue;
      out.push_back({QStringLiteral("source"), QStringLiteral("hourly ") + platform::DateToStr(h.day),
                     Place::HourSummary, {}, QLatin1String(p.summary), printed,
                     FieldText(h.totals, p.total) + QStringLiteral(" (") + QLatin1String(p.total) +
                         (dashes ? QStringLiteral(", the hours' volumes the meter has)")
                                 : QStringLiteral(", the day's hours, each with its record)"))});
    }
  }
}

}  // namespace golden
