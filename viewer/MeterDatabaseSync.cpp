/*
 * Reconciles a loaded meter object with its meter-database record in both directions.
 * SyncRecordWithMeter writes the meter's identity fields into the record and reports whether a
 * write is needed. CompareMeterWithRecord gathers the user-visible settings that differ.
 * MeterRecordQuestion turns those flags into the prompt, and TakeRecordIntoMeter copies the
 * record's settings into the meter when the user answers Yes. Integer-like fields are compared by
 * value after widening to 64 bits, and floats with a NaN-aware inequality.
 */
#include "viewer/MeterDatabaseSync.h"

#include "common/MeterModel.h"
#include "common/Uses.h"
#include "link/MeterFactory.h"
#include "meterdb/MeterDatabase.h"
#include "meters/QX61base.h"

#include <cstddef>
#include <cstdint>

namespace {

// Copies `from` into `to` when they differ; true then.
template <class To, class From>
bool Take(To& to, From from) {
  // Both sides are widened to int64 so fields of different integer or enum types compare by value;
  // a byte 3 in the record and a meter value 3 count as equal, and nothing is assigned.
  if (std::int64_t(to) == std::int64_t(from)) return false;
  // The value is converted to the record field's type; the true result lets callers OR several
  // Takes into one "must write" flag.
  to = To(from);
  return true;
}

// Unequal also when either is a NaN.
bool FloatsDiffer(float a, float b) { return !(a == b); }

}  // namespace

tagCOUNTER_DESCR* FindMeterRecord(const MeterList& list, const QString& number) {
  const int index = list.IndexOf(number);
  return index < 0 ? nullptr : list.Record(index);
}

// The |= does not short-circuit, so every field is brought up to date in one pass even after an
// earlier difference.
bool SyncRecordWithMeter(tagCOUNTER_DESCR& record, const QX61base& meter) {
  bool changed = Take(record.TYPE, meter.Model);
  changed |= Take(record.MODIF, meter.Modified);
  changed |= Take(record.DY, meter.Dn1);
  // Qmax is not passed through Take, whose int64 comparison would call 2.5 and 2.7 equal (both
  // become 2); FloatsDiffer also treats a NaN on either side as a change.
  if (FloatsDiffer(record.Gmax, meter.Qmax1)) {
    record.Gmax = meter.Qmax1;
    changed = true;
  }
  return changed;
}

MeterRecordDifferences CompareMeterWithRecord(const QX61base& meter,
                                              const tagCOUNTER_DESCR& record) {
  MeterRecordDifferences d;
  d.Subscriber = record.ABONENT != meter.SubscriberNumber;
  d.Address = RecordAddress(record) != meter.Address;
  // The record's five loads are listed in the order of the meter's ContractLoads, and a mismatch
  // at any position sets the single ContractLoads flag.
  const float loads[] = {record.Qtv, record.Gut, record.Qotop, record.Qvent, record.Qgvs};
  for (std::size_t i = 0; i < meter.ContractLoads.size(); ++i)
    d.ContractLoads |= FloatsDiffer(loads[i], meter.ContractLoads[i]);
  d.HeatingSystem = std::int64_t(record.ZAVIS_SYSTEM) != std::int64_t(meter.DependentSystem);
  // The channel flags are compared for a QX-61/3 only.
  if (record.TYPE == kModelQX61_3) {
    // For any other record type, both channel flags stay false whatever the fields hold.
    d.Channel3Off = std::int64_t(record.CHAN3OFF) != std::int64_t(meter.Channel3Off);
    d.Channel2Off = std::int64_t(record.CHAN2OFF) != std::int64_t(meter.Channel2Off);
  }
  return d;
}

// Builds a head line, then one dash line per set flag in a fixed order, then the closing question;
// with no flag set, only the head and the tail remain.
QString MeterRecordQuestion(const MeterRecordDifferences& d) {
  QString text = QStringLiteral(
      "Параметры теплосчётчика, данные которого загружены не совпадают с параметрами в базе "
      "данных:\n");
  if (d.Subscriber) text += QStringLiteral("-Номер абонента.\n");
  if (d.Address) text += QStringLiteral("-Адрес абонента.\n");
  if (d.ContractLoads) text += QStringLiteral("-Параметры расчета потребленного тепла.\n");
  if (d.HeatingSystem) text += QStringLiteral("-Тип теплосистемы (Зависимая\\Независимая).\n");
  if (d.Channel3Off) text += QStringLiteral("-Признак отключения 3-го канала.\n");
  if (d.Channel2Off) text += QStringLiteral("-Признак отключения 2-го канала.\n");
  return text + QStringLiteral("Использовать параметры из базы данных?\n");
}

void TakeRecordIntoMeter(QX61base& meter, const tagCOUNTER_DESCR& record) {
  meter.SubscriberNumber = record.ABONENT;
  meter.Address = RecordAddress(record);
  // The loads, the heating system and both channel flags.
  ApplyDescriptorToMeter(meter, record);
}
