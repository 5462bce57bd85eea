#pragma once
// The meter factory: every meter object that a reading works on is made
// here. From what the detector found on the line, or what the transfer
// adapter's catalogue says about a meter, it makes one object of the class
// that fits the meter's model, firmware modification, region line, third
// channel and firmware text; fills it from the findings and the meter's
// database record; brings the database record up to date with what the meter
// reported; and installs the object as CurrentMeter.
//
// The reading window (TReadFrm) owns the factory and lends it a view of its
// labels, log and adapter check boxes (MeterFactoryView). Use:
//
//   MeterFactory factory(*this, ParamsFrm->Database);
//   if (!factory.CreateMeterObject(*CurrentDetector, *record)) { EndMeterReading(); return; }
//   ApplyDescriptorToMeter(*CurrentMeter, *record);
//   ...callbacks, then CurrentMeter->ReadCounter()
//
// A false result has been reported to the user already (no fitting class,
// a refused adapter entry, a bad meter number, a meter still busy); the
// window only ends the reading.
//
// The previous CurrentMeter is destroyed first, through CurrentMeter's own
// replacement: while a pass still holds it, the factory leaves it in place,
// says so and answers false.
//
// GUI thread only.

#include "common/ConfigBlock.h"
#include "link/line/Pn7701CatalogRecord.h"

#include <QString>

#include <cstdint>
#include <memory>

class CMeterDetector;
class MeterDatabase;
class QX61base;
struct tagCOUNTER_DESCR;

// What the factory reads from and writes into the reading window; the window
// implements it with its components (names in brackets).
class MeterFactoryView {
public:
  virtual ~MeterFactoryView() = default;

  // Meter page labels.
  virtual void SetCounterModifText(const QString& text) = 0;  // CounterModifLab
  virtual void SetTypeText(const QString& text) = 0;          // TypeText
  virtual void SetDyText(const QString& text) = 0;            // DYText
  virtual void SetGmaxText(const QString& text) = 0;          // GmaxText
  virtual void SetBoundRateText(const QString& text) = 0;     // BoundRateLab
  virtual void SetStopWarningText(const QString& text) = 0;   // CounterStopWarningLab (red)
  // Appends a line to the reading log (StatusMemo).
  virtual void AddLogLine(const QString& line) = 0;
  // The system's exclamation sound.
  virtual void BeepExclamation() = 0;
  // The meter number chosen in the number box (CountersBox).
  virtual QString MeterNumberText() const = 0;

  // Adapter page: the statistics check boxes (AdapHourCheck, AdapSutkiCheck)
  // and the entry display, shown again without refreshing those boxes
  // (ShowCatalogEntry).
  virtual bool AdapterHourChecked() const = 0;
  virtual bool AdapterDayChecked() const = 0;
  virtual void ShowCatalogEntry() = 0;
};

// What the class choice looks at, from a detection, a catalogue entry or a
// data file's header.
struct MeterClassFacts {
  std::uint32_t Modified;
  std::uint32_t Model;
  std::uint32_t RegionCode;
  std::uint32_t HasChannel3;
  std::int64_t Version;
  std::uint8_t StatusByte;
  const ConfigBlock& Config;
  // An adapter entry: the MTE test reads only bytes 242 and 243, since
  // the adapter does not keep byte 241 reliably.
  bool FromAdapter;
};

class MeterFactory {
public:
  // Both are borrowed for the factory's lifetime. `database` holds the meter
  // list whose records the callers pass in; a changed record is written
  // back through it.
  MeterFactory(MeterFactoryView& view, MeterDatabase& database);

  // A direct or modem reading, after `detector` connected: creates the
  // object from its findings, updates `record` (the database record of the
  // number in the number box) and the database where the meter reported
  // another type or other parameters, fills the object and installs it.
  // The reading then applies the record (ApplyDescriptorToMeter).
  bool CreateMeterObject(const CMeterDetector& detector, tagCOUNTER_DESCR& record);

  // One catalogue entry of the transfer adapter; `record` is the database
  // record of the entry's meter number. The entry may be changed (a Moscow
  // meter's version and region, a modified data set's flag) and is what
  // the object's SetParamsFromCatalog receives, with the statistics the
  // adapter page's check boxes leave chosen.
  bool CreateAdapterMeterObject(tagCOUNTER_DESCR& record, QX61::RECORD_INFO& entry);

  // The object for an entry of an adapter with version answer (kinds 2
  // and 3), which carries the meter's whole configuration block: the same
  // class choice as after a detection, from the entry's own fields. Null
  // when none could be made. Neither filled nor installed.
  static std::unique_ptr<QX61base> CreateMeterObjectForAdapter(const QX61::RECORD_INFO& entry);

  // The class choice itself: the new, unfilled object of the class that
  // fits `facts` (a QX-61/3 with its variant flag set), null when none
  // could be made. The data-file loader takes it too, so that every object
  // made here loads back from its file as itself.
  static std::unique_ptr<QX61base> CreateMeterOfClass(const MeterClassFacts& facts);

  // The classes of firmware program 411 of the 'M' line (also for the
  // data-file loader): a QX-61/2M QX61ModifM401_00; otherwise by the
  // modification digits in configuration bytes 248 and 249 (tens first):
  // 4 or more QX613Close411_04, below 4 QX61ModifM401_00, not two digits
  // QX613Close411_a4. New and unfilled; null when none could be made.
  static std::unique_ptr<QX61base> CreateModification411Meter(std::uint32_t model,
                                                              const ConfigBlock& config);

  // The line "Мало памяти или неизвестная версия внутренней программы
  // прибора!!!" in the log and in an error box (also when the window makes
  // an object of its own for the adapter erase and cannot).
  void ReportNoMeterObject();

private:
  // Destroys CurrentMeter; false, reported, while it is busy.
  bool DestroyCurrentMeter();
  // Puts the new object in place; false, reported, when refused.
  bool Install(std::unique_ptr<QX61base>& meter);
  void ReportMeterBusy();
  void ShowModelName(std::int32_t model);
  void ShowDnAndQmax(std::int32_t dn, float qmax);

  MeterFactoryView& view_;
  MeterDatabase& database_;
};

// Copies the contract loads (Qtv, Gut, Qotop, Qvent, Qgvs, in that order)
// and the dependent-system and channel-off flags of a database record into
// a meter (the reading paths, and the viewer's comparison after a load).
void ApplyDescriptorToMeter(QX61base& meter, const tagCOUNTER_DESCR& record);

// All a database record says of a meter but its contract loads, its
// modification and its line: subscriber, model, DN and Qmax of channel 1
// (with the roll-over limits), reading speed, model detection, the heating
// system and channel flags, and the address (the first information line;
// two blanks when there is none or it is empty). No reading path calls it.
void SetDescriptor(QX61base& meter, const tagCOUNTER_DESCR& record);

// A meter number as the number box holds it: decimal digits only, within
// the meter's 32-bit serial. False for anything else (then `number` is
// left alone).
bool ParseMeterNumber(const QString& text, std::int32_t& number);
