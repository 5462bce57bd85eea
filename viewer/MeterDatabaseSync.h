#pragma once
// A loaded meter against its meter-database record: what a load writes into
// the record, and the comparison after which the user may take the
// record's settings into the meter. Plain code; the viewer asks the
// question and writes the database (TSegViewFrm::LoadDataFile,
// TSegViewFrm::CompareWithMeterDatabase).

#include <QString>

class MeterList;
class QX61base;
struct tagCOUNTER_DESCR;

// The record of the meter number `number` in the list; null when the list
// has no such entry or the entry no record.
tagCOUNTER_DESCR* FindMeterRecord(const MeterList& list, const QString& number);

// After a load of the current format: the record takes the meter's model
// (TYPE), modified flag (MODIF), DN (DY) and Qmax (Gmax; a NaN on either
// side counts as a difference). True when any of them differed: the record
// must then be written. The reading speed takes no part: the file carries
// none, and a loaded object holds only its class default.
bool SyncRecordWithMeter(tagCOUNTER_DESCR& record, const QX61base& meter);

// The settings in which the meter and its record differ.
struct MeterRecordDifferences {
  bool Subscriber = false;
  bool Address = false;
  bool ContractLoads = false;  // any of the five
  bool HeatingSystem = false;
  bool Channel3Off = false;  // the channel flags count only for a QX-61/3 record
  bool Channel2Off = false;

  bool Any() const {
    return Subscriber || Address || ContractLoads || HeatingSystem || Channel3Off || Channel2Off;
  }
};

MeterRecordDifferences CompareMeterWithRecord(const QX61base& meter,
                                              const tagCOUNTER_DESCR& record);

// The question listing the differences, head and tail included.
QString MeterRecordQuestion(const MeterRecordDifferences& differences);

// The user's Yes: subscriber number, address, heating system, the contract
// loads and both channel flags from the record (whatever its type).
void TakeRecordIntoMeter(QX61base& meter, const tagCOUNTER_DESCR& record);
