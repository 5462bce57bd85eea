#pragma once
// The ZELT statement export without its window. The heat-supply utility
// takes a meter's daily statement as an HTML page carrying an XML protocol:
// a copy of the utility's template ("TE.HTML", "CO.HTML", "GVS.HTML" in
// the program folder) is filled from the texts that the meter's daily
// statement pass leaves in its ReportTextBlock (header, one record per day,
// period sums, operating-time counters, readings at the period's ends),
// sealed with an MD5 digest and saved under a name the user picks.
//
// The dialog TXMLExportFrm gathers the choices into a ZeltExportRequest and
// calls RunZeltExport; everything it decides is here. Message boxes, the
// save dialog and the shell's "open" go through the platform services.

#include "platform/DateTime.h"
#include "platform/XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <span>

class QX61base;

using platform::TDateTime;

// StatementType values.
constexpr int kZeltTE = 0;
constexpr int kZeltCO = 1;
constexpr int kZeltGVS = 2;

// One statement type, in the order of the dialog's radio items.
struct ZeltStatementType {
  QString RadioItem;
  QString TypeCode;      // TEMPLATENAME, SYSTEM and the proposed file name
  QString TypeTitle;     // VNAME
  QString TemplateFile;  // in the program folder
};
std::span<const ZeltStatementType> ZeltStatementTypes();

// What one export needs from the dialog and its opener.
struct ZeltExportRequest {
  TDateTime DateFrom = 0;  // first and last day of the period (day dates)
  TDateTime DateTo = 0;
  bool ShowEp = false;  // export the make-up heat
  int TypeItem = 0;     // the chosen radio item (StatementType)
  QString Customer;     // CONSUMER
  QString Responsible;  // RESPONSIBLE
  QString Phone;        // PHONE
  bool OpenAfterExport = false;
  QString TemplateFolder;  // where the templates lie, without trailing "/"
  QString SealConstant;
};

// One export: its state and the fillers of the protocol's parts. The fillers
// run in the order BuildStatement gives and read the meter's texts of the
// statement operation run just before each.
class ZeltExport {
public:
  ZeltExport(QX61base& meter, const ZeltExportRequest& request);

  int StatementType = kZeltTE;
  QString TypeCode;
  QString TypeTitle;
  QString TemplatePath;
  TDateTime DateFrom = 0;
  TDateTime DateTo = 0;
  TDateTime CurrentDay = 0;  // the day whose record is being written
  int DayCount = 0;          // days of the period; 0 or less for a reversed one
  bool ShowEp = false;
  QString SealText;  // what the seal digests

  platform::XmlNode ProtocolNode, HeaderNode, DataNode, RecordsNode, RecordsSumNode, WorkCountersNode,
      TotalsNode, HashNode;

  // Runs the statement pass on the meter into a copy of the template:
  // the file's bytes (UTF-8 byte-order mark, then the document). Throws
  // platform::Exception when the template cannot be loaded, lacks the
  // protocol's script element or cannot be filled.
  QByteArray BuildStatement();

  // Statement type and template of a radio item; another item changes nothing.
  void SetStatementType(int item);
  // Finds the protocol's elements, creating those the template lacks; all
  // stay null when the template has no script element "AVProtocol".
  void FindProtocolNodes(const platform::XmlDocument& document);
  void FillHeader();
  void AddDailyRecords();
  void AddRecordsSum();
  void FillWorkCounters();
  void WriteSeal();
  void AddTotals();

  // The file name offered in the save dialog: always a bare name.
  QString DefaultStatementFileName() const;
  // Whether the ShowEp choice applies to this meter.
  bool MakeupHeatApplies() const;

private:
  void AddDailyRecord(int type);
  void FillRecordsSum(int type);
  void AddTotal(TDateTime date, bool start);

  QX61base& meter_;
  QString template_folder_;
  QString customer_, responsible_, phone_;
  QString seal_constant_;
  platform::XmlDocument document_;
};

// "----" (no data) becomes the empty text; every other text stays.
QString NoDataToEmpty(const QString& text);

// Whether a seal constant has the agreed form: 18 Latin letters and digits.
bool IsValidZeltSealConstant(const QString& constant);

// Whether the chosen path names a template ("TE.HTML", "CO.HTML",
// "GVS.HTML" in any letter case, any folder); the refusal is shown first.
bool IsReservedTemplateName(const QString& path);

// The export run behind the dialog's OK button; a seal constant of another
// form is refused first, with a box naming its INI key. Close: the dialog closes
// (the file was written, the save dialog cancelled or the name refused);
// StayOpen: an error was shown and nothing was written.
enum class ZeltRunEnd { Close, StayOpen };
ZeltRunEnd RunZeltExport(QX61base& meter, const ZeltExportRequest& request);
