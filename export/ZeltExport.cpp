/*
 * Builds a ZELT statement as HTML from a template and saves it. RunZeltExport checks the seal
 * constant and the period, then has ZeltExport fill the template's AV_PROTOCOL script: the header,
 * one RECORD per day, the records sum, the work counters, the seal hash, and the start and end
 * totals. It then asks for a file name and writes the bytes. ZeltExport drives the meter:
 * BuildDayRow, BuildDailyFooter and BuildWorkTimeSummary refresh the meter's ReportTextBlock,
 * which the following Add and Fill steps read, so the order of the calls in BuildStatement
 * matters. SealText collects header markup, the records sum and the constant before it is
 * digested.
 */
#include "export/ZeltExport.h"

#include "common/Uses.h"
#include "meters/CurrentMeter.h"
#include "meters/QX61base.h"
#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/FileDialogs.h"
#include "platform/Format.h"
#include "platform/Md5.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/SystemError.h"

#include <array>
#include <cmath>

using platform::XmlNode;

namespace {

// Indexed by the dialog's radio position and by StatementType. Each entry gives a radio text, a
// type code, a title and a template file name; IsReservedTemplateName also refuses these file
// names as output names.
const ZeltStatementType kTypes[] = {
    {QStringLiteral("ТЭ-Ввод т/сети"), QStringLiteral("ТЭ"), QStringLiteral("ТЭ Ввод т/сети"),
     QStringLiteral("TE.HTML")},
    {QStringLiteral("ЦО/ Вентиляция "), QStringLiteral("ЦО"), QStringLiteral("ЦО/ Вентиляция "),
     QStringLiteral("CO.HTML")},
    {QStringLiteral("ГВС-горячее водоснабжение"), QStringLiteral("ГВС"), QStringLiteral("ГВС"),
     QStringLiteral("GVS.HTML")},
};

const QString kVendor = QStringLiteral("Келвор инжиниринг");
// The counter value written wherever the meter supplies none.
const QString kZeroCounter = QStringLiteral("0.0");

QString DateText(TDateTime day) { return platform::FormatDateTime(QStringLiteral("dd.mm.yyyy"), day); }

// Characters of code 32 or below removed at both ends.
QString TrimBlanks(const QString& text) {
  // first and last move inward from the two ends; for an all-blank text they meet and the result
  // is empty. Example: " \t12,5\r\n" gives "12,5".
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= 32) ++first;
  while (last > first && text[last - 1].unicode() <= 32) --last;
  return text.mid(first, last - first);
}

// Blanks, tabs and line ends removed everywhere, tags included.
QString WithoutBlanks(QString text) {
  // Used only on the records sum's markup before it joins SealText, so the template's indentation
  // does not change the hash; spaces inside values are removed as well.
  text.remove(QLatin1Char(' '));
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\t'));
  text.remove(QLatin1Char('\n'));
  return text;
}

// The pipe quantities of a record, a sum or a reading. A meter of an open
// system with make-up shows masses or volumes as the statement asks
// (ReportVolumeColumns), each in its own form, and masses where its
// statements keep no volumes; any other meter as its captions say
// (VolumeCaptions), and then its volumes are the mass-form texts.
struct PipeTexts {
  QString G1, G2, dGminus, dGplus, V1, V2, dVminus, dVplus;
};

struct PipeSources {
  QString pipe1, pipe2, minus, plus;
};

// Exactly one group of four is filled and the other stays empty, so the empty group's elements are
// written with no text. Example: a meter without make-up that has VolumeCaptions set gets its
// mass-source texts in V1..dVplus. An open meter with make-up that has ReportVolumeColumns set but
// no statement volumes gets masses in G1..dGplus.
PipeTexts PipeValues(const QX61base& meter, const PipeSources& mass, const PipeSources& volume) {
  const bool makeup = meter.IsOpenWithMakeup();
  const bool volumes =
      makeup ? meter.ReportVolumeColumns && meter.StatementHasVolumes() : meter.VolumeCaptions;
  PipeTexts t;
  if (!volumes) {
    t.G1 = NoDataToEmpty(mass.pipe1);
    t.G2 = NoDataToEmpty(mass.pipe2);
    t.dGminus = NoDataToEmpty(mass.minus);
    t.dGplus = NoDataToEmpty(mass.plus);
  } else {
    const PipeSources& source = makeup ? volume : mass;
    t.V1 = NoDataToEmpty(source.pipe1);
    t.V2 = NoDataToEmpty(source.pipe2);
    t.dVminus = NoDataToEmpty(source.minus);
    t.dVplus = NoDataToEmpty(source.plus);
  }
  return t;
}

// Daily records keep each value in a VALUE child, whereas sums and totals set the element's own
// text.
void AddValueElement(XmlNode element, const QString& text) { element.AppendChild(QStringLiteral("VALUE")).SetText(text); }

void AddRecordValue(XmlNode record, const QString& name, const QString& text) {
  AddValueElement(record.AppendChild(name), text);
}

// Appends a child with its own text (sums and readings).
void AppendText(XmlNode parent, const QString& name, const QString& text) { parent.AppendChild(name).SetText(text); }

// The first child of that name gets the text; one is appended when missing.
void SetChildText(XmlNode parent, const QString& name, const QString& text) { parent.Child(name).SetText(text); }

// Where the save dialog starts: the folder of the data file last loaded or
// saved, else the meter's data folder.
QString InitialFolder(const QX61base& meter) {
  // If the folder of the last data file no longer exists, the meter's data folder is used instead.
  if (!meter.FileName.isEmpty()) {
    const QString folder = platform::ExtractFileDir(meter.FileName);
    if (platform::DirectoryExists(folder)) return folder;
  }
  return DataFolder(meter.SerialText);
}

// The address goes into a file name: nothing in it may name a folder or be
// unprintable.
QString AddressForFileName(const QString& address) {
  // Slashes, backslashes and control characters each become '_'; for example "A/B" becomes "A_B".
  // Other characters pass unchanged.
  QString name = address;
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char('_');
  return name;
}

// Written beside the old file and put in its place only when complete.
void SaveStatementFile(const QString& path, const QByteArray& bytes) {
  // WriteWholeFile reports failure by returning false; the system error is read straight away so
  // that no later call replaces it.
  if (platform::WriteWholeFile(path, bytes)) return;
  const int code = platform::GetLastError();
  throw platform::Exception(
      QStringLiteral("Не удалось записать файл %1: %2").arg(path, platform::SystemErrorText(code)));
}

}  // namespace

std::span<const ZeltStatementType> ZeltStatementTypes() { return kTypes; }

// Replaces only an exact match of the meter's no-data text with an empty string; any other text, a
// zero included, is kept.
QString NoDataToEmpty(const QString& text) { return text == NoValueText ? QString() : text; }

bool IsValidZeltSealConstant(const QString& constant) {
  // The constant must be exactly 18 ASCII letters or digits; a Cyrillic letter fails because only
  // the Latin ranges are tested.
  if (constant.size() != 18) return false;
  for (const QChar c : constant) {
    const char16_t u = c.unicode();
    if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) return false;
  }
  return true;
}

// ---------------------------------------------------------------- the run

ZeltExport::ZeltExport(QX61base& meter, const ZeltExportRequest& request)
    : TypeCode(kTypes[0].TypeCode),
      DateFrom(request.DateFrom),
      DateTo(request.DateTo),
      ShowEp(request.ShowEp),
      meter_(meter),
      template_folder_(request.TemplateFolder),
      customer_(request.Customer),
      responsible_(request.Responsible),
      phone_(request.Phone),
      seal_constant_(request.SealConstant) {
  // A fractional difference counts as a whole day; equal dates are one day.
  DayCount = static_cast<int>(std::ceil(DateTo - DateFrom)) + 1;
  // SetStatementType ignores an item outside kTypes, and then the only type field set is TypeCode
  // from the initializer.
  SetStatementType(request.TypeItem);
}

QByteArray ZeltExport::BuildStatement() {
  meter_.ReportInProgress = true;  // left set after the run
  meter_.ClearTotals();
  // FillHeader assigns SealText afresh, and AddRecordsSum and WriteSeal append to it.
  SealText.clear();
  document_.LoadFromFile(TemplatePath);
  FindProtocolNodes(document_);
  // Only ProtocolNode is checked. The nodes below it come from Child, which appends an element
  // that is missing, so a template lacking AV_DATA or any of its parts gets them created.
  if (ProtocolNode.IsNull())
    throw platform::Exception(
        QStringLiteral("В шаблоне %1 нет элемента script с id=\"AVProtocol\"").arg(TemplatePath));
  // Every fill step reads the ReportTextBlock texts produced by the meter call placed before it:
  // BuildDayRow for each day inside AddDailyRecords, BuildDailyFooter for the sum, and
  // BuildWorkTimeSummary for the counters.
  FillHeader();
  AddDailyRecords();
  meter_.BuildDailyFooter();
  AddRecordsSum();
  meter_.BuildWorkTimeSummary(false, DateFrom, DateTo);
  FillWorkCounters();
  // WriteSeal must follow FillHeader and AddRecordsSum, whose markup it digests; the daily
  // records, the work counters and the totals are not part of the hash.
  WriteSeal();
  AddTotals();
  // The UTF-8 byte order mark followed by the document's markup.
  return QByteArray("\xEF\xBB\xBF") + document_.Markup();
}

void ZeltExport::SetStatementType(int item) {
  // Items out of range are ignored, including -1 from a dialog with no button checked.
  if (item < 0 || item >= static_cast<int>(std::size(kTypes))) return;
  StatementType = item;
  TypeCode = kTypes[item].TypeCode;
  TypeTitle = kTypes[item].TypeTitle;
  // Example: item 2 gives "<template folder>/GVS.HTML".
  TemplatePath = template_folder_ + QLatin1Char('/') + kTypes[item].TemplateFile;
}

void ZeltExport::FindProtocolNodes(const platform::XmlDocument& document) {
  // All nodes are reset first, so that a template without the script leaves every node null rather
  // than pointing into an earlier document.
  ProtocolNode = HeaderNode = DataNode = RecordsNode = RecordsSumNode = WorkCountersNode = TotalsNode = HashNode =
      XmlNode();
  // Only the children of the root's first child node are searched, and the first script with id
  // AVProtocol among them is taken.
  const XmlNode first = document.DocumentElement().ChildNodeAt(0);
  XmlNode script;
  for (const XmlNode& child : first.ChildElements()) {
    if (child.Name() == QLatin1String("script") && child.Attribute(QStringLiteral("id")) == QLatin1String("AVProtocol")) {
      script = child;
      break;
    }
  }
  if (script.IsNull()) return;
  // Child appends missing elements, so once the script is found, ProtocolNode and every node below
  // it are non-null.
  ProtocolNode = script.Child(QStringLiteral("AV_PROTOCOL"));
  HeaderNode = ProtocolNode.Child(QStringLiteral("AV_HEADER"));
  DataNode = ProtocolNode.Child(QStringLiteral("AV_DATA"));
  RecordsNode = DataNode.Child(QStringLiteral("RECORDS"));
  RecordsSumNode = DataNode.Child(QStringLiteral("RECORDS_SUM"));
  WorkCountersNode = DataNode.Child(QStringLiteral("WORKCOUNTERS"));
  TotalsNode = DataNode.Child(QStringLiteral("TOTALS"));
  HashNode = ProtocolNode.Child(QStringLiteral("AV_HASH"));
}

// Needs both the meter's channel-3 make-up and the dialog's ShowEp flag.
bool ZeltExport::MakeupHeatApplies() const { return meter_.HasMakeupChannel3() && ShowEp; }

// ---------------------------------------------------------------- header and seal

void ZeltExport::FillHeader() {
  QX61base& m = meter_;
  // Every header element is set and is appended when the template lacks it; the ID elements and
  // VIRTUAL are written empty.
  const std::pair<const char*, QString> texts[] = {
      {"TEMPLATENAME", TypeCode},
      {"PROTOCOLMONTH", platform::FormatDateTime(QStringLiteral("mmmm yyyy"), DateFrom)},
      {"PROTOCOLTYPE", QStringLiteral("Месячная")},
      {"DATAFROM", DateText(DateFrom)},
      {"DATATO", DateText(DateTo)},
      {"SYSTEM", TypeCode},
      {"CONSUMER", customer_},
      {"ABONENT", m.SubscriberNumber},
      {"ABONENT_ID", QString()},
      {"ADDRESS", m.Address},
      {"ADDRESS_ID", QString()},
      {"PHONE", phone_},
      {"RESPONSIBLE", responsible_},
      {"TYPE", QStringLiteral("QX-61")},
      {"SERIAL", m.SerialDigits()},
      {"PRIBOR_ID", QString()},
      {"VIRTUAL", QString()},
      {"VNAME", TypeTitle},
      {"MODEL", m.GetModelName()},
      {"SWVER", m.GetVersionText()},
      {"QFORMULA", m.GetHeatFormula()},
  };
  for (const auto& [name, text] : texts) SetChildText(HeaderNode, QString::fromLatin1(name), text);

  // Channels by position, whatever their names.
  XmlNode channels = HeaderNode.Child(QStringLiteral("CHANNELS"));
  // Channels are matched by position; a third channel is filled only when the template already has
  // one.
  const int count = channels.ChildNodeCount();
  XmlNode first = channels.ChildNodeAt(0);
  XmlNode second = channels.ChildNodeAt(1);
  SetChildText(first, QStringLiteral("CHANNUMBER"), QStringLiteral("1"));
  SetChildText(first, QStringLiteral("GMIN"), m.GetQminText());
  SetChildText(first, QStringLiteral("GMAX"), m.GetQmaxText());
  SetChildText(first, QStringLiteral("DU"), platform::IntToStr(m.Dn1));
  SetChildText(second, QStringLiteral("CHANNUMBER"), QStringLiteral("2"));
  // Channel 2's texts are trimmed of blanks at both ends, while channel 1's are written as the
  // meter returns them.
  SetChildText(second, QStringLiteral("GMIN"), TrimBlanks(m.GetQ2minText()));
  SetChildText(second, QStringLiteral("GMAX"), TrimBlanks(m.GetQ2maxText()));
  SetChildText(second, QStringLiteral("DU"), TrimBlanks(m.GetDn2Text()));
  if (count > 2) {
    XmlNode third = channels.ChildNodeAt(2);
    // Without channel 3, the template's third channel stays in place but its three values are
    // written empty.
    const bool present = m.HasChannel3 != 0;
    SetChildText(third, QStringLiteral("CHANNUMBER"), present ? QStringLiteral("3") : QString());
    SetChildText(third, QStringLiteral("IMPW"), present ? m.GetPulseWeightText() : QString());
    SetChildText(third, QStringLiteral("DU"), present ? platform::IntToStr(m.Dn3) : QString());
  }
  // Only the GVS statement gets the cold-water constant in its header.
  if (StatementType == kZeltGVS) SetChildText(HeaderNode, QStringLiteral("THVCONST"), m.GetColdWaterTempText());

  // The seal starts from the markup of four elements just written (the period bounds, TYPE and
  // SERIAL), so a change to any of them changes the hash.
  SealText = QString::fromUtf8(HeaderNode.Child(QStringLiteral("DATAFROM")).Markup() +
                               HeaderNode.Child(QStringLiteral("DATATO")).Markup() +
                               HeaderNode.Child(QStringLiteral("TYPE")).Markup() +
                               HeaderNode.Child(QStringLiteral("SERIAL")).Markup());
}

void ZeltExport::AddRecordsSum() {
  FillRecordsSum(StatementType);
  // FillRecordsSum must run first; the sum's markup then joins the seal with its blanks removed.
  SealText += WithoutBlanks(QString::fromUtf8(RecordsSumNode.Markup()));
}

void ZeltExport::WriteSeal() {
  SealText += seal_constant_;
  // The bytes of the program's ANSI code page, as the utility digests them.
  const QString digest = platform::Md5Hex(platform::TextToCp1251(SealText));
  // The vendor texts are written after the digest and are not part of it.
  SetChildText(HashNode, QStringLiteral("VENDOR"), kVendor);
  SetChildText(HashNode, QStringLiteral("VENDOR_SOFT"), ReportFooterText(true));
  SetChildText(HashNode, QStringLiteral("HASH"), digest);
}

// ---------------------------------------------------------------- daily records

void ZeltExport::AddDailyRecords() {
  // The template's own records are dropped, and one record per day is appended in date order.
  RecordsNode.RemoveChildren();
  CurrentDay = DateFrom;
  for (int i = 0; i < DayCount; ++i) {
    // BuildDayRow refreshes ReportTextBlock for CurrentDay, and AddDailyRecord reads it next;
    // CurrentDay also dates the record.
    meter_.BuildDayRow(CurrentDay);
    AddDailyRecord(StatementType);
    // Days step by 1.0 from DateFrom; with a DayCount of 31, the last record is dated DateFrom +
    // 30.
    CurrentDay += 1.0;
  }
}

void ZeltExport::AddDailyRecord(int type) {
  QX61base& m = meter_;
  const ReportTexts& t = m.ReportTextBlock;
  XmlNode record = RecordsNode.AppendChild(QStringLiteral("RECORD"));
  AddRecordValue(record, QStringLiteral("Time"), DateText(CurrentDay));
  AddRecordValue(record, QStringLiteral("Q"), NoDataToEmpty(t.QLab));
  // Q2 appears only in TE records. It is empty unless channel 3 applies and make-up heat applies.
  if (type == kZeltTE)
    AddRecordValue(record, QStringLiteral("Q2"),
                   m.Channel3Applies() && MakeupHeatApplies() ? NoDataToEmpty(t.E2Lab) : QString());
  AddRecordValue(record, QStringLiteral("T1"), NoDataToEmpty(t.T1Lab));
  AddRecordValue(record, QStringLiteral("T2"), NoDataToEmpty(t.T2Lab));
  // CO records have no Thv. Otherwise Thv is the measured daily value when the meter has one, else
  // the same text the GVS header writes as THVCONST.
  if (type != kZeltCO)
    AddRecordValue(record, QStringLiteral("Thv"),
                   m.HasColdWaterTemp() ? NoDataToEmpty(t.T3Lab) : m.GetColdWaterTempText());

  // All eight pipe elements are always written; PipeValues leaves one group of four empty.
  const PipeTexts pipes = PipeValues(m, {t.M1Lab, t.M2Lab, t.MinusDMLab, t.PlusDMLab},
                                     {t.V1Lab, t.V2Lab, t.MinusDVLab, t.PlusDVLab});
  AddRecordValue(record, QStringLiteral("G1"), pipes.G1);
  AddRecordValue(record, QStringLiteral("G2"), pipes.G2);
  AddRecordValue(record, QStringLiteral("dGminus"), pipes.dGminus);
  AddRecordValue(record, QStringLiteral("dGplus"), pipes.dGplus);
  AddRecordValue(record, QStringLiteral("V1"), pipes.V1);
  AddRecordValue(record, QStringLiteral("V2"), pipes.V2);
  AddRecordValue(record, QStringLiteral("dVminus"), pipes.dVminus);
  AddRecordValue(record, QStringLiteral("dVplus"), pipes.dVplus);

  if (type == kZeltTE) {
    const bool applies = m.Channel3Applies();
    const bool mass = applies && m.HasChannel3Mass();
    // Channel 3's reading goes to exactly one of V3 and G3, chosen by HasChannel3Mass; both are
    // empty when channel 3 does not apply.
    AddRecordValue(record, QStringLiteral("V3"), applies && !mass ? NoDataToEmpty(t.M3Lab) : QString());
    AddRecordValue(record, QStringLiteral("G3"), mass ? NoDataToEmpty(t.M3Lab) : QString());
  }
  AddRecordValue(record, QStringLiteral("P1"), NoDataToEmpty(t.P1KgfLab));
  AddRecordValue(record, QStringLiteral("P2"), NoDataToEmpty(t.P2KgfLab));
  if (type == kZeltTE) AddRecordValue(record, QStringLiteral("P3"), NoDataToEmpty(t.P3KgfLab));

  // Tnar holds the running time in VALUE and the day's error marks in ERRORS beside it.
  XmlNode tnar = record.AppendChild(QStringLiteral("Tnar"));
  AddValueElement(tnar, t.TimeLab);
  tnar.AppendChild(QStringLiteral("ERRORS")).SetText(t.ErrorMarks);
}

// ---------------------------------------------------------------- records sum

void ZeltExport::FillRecordsSum(int type) {
  if (type < kZeltTE || type > kZeltGVS) return;
  QX61base& m = meter_;
  const ReportTexts& t = m.ReportTextBlock;
  XmlNode sum = RecordsSumNode;
  // write sets existing children in place, so the sum keeps the template's element order; only
  // missing elements are appended, in the order below.
  auto write = [&sum](const char* name, const QString& text) { SetChildText(sum, QString::fromLatin1(name), text); };

  write("Q", t.ItQLab);  // "----" kept
  if (type == kZeltTE)
    write("Q2", m.Channel3Applies() && MakeupHeatApplies() ? NoDataToEmpty(t.ItE2Lab) : QString());
  write("T1", NoDataToEmpty(t.ItT1Lab));
  write("T2", NoDataToEmpty(t.ItT2Lab));
  if (type == kZeltTE) {
    // The written one comes first: a template without them gets that order.
    if (!m.Channel3Applies()) {
      write("V3", QString());
      write("G3", QString());
    } else if (m.HasChannel3Mass()) {
      write("G3", NoDataToEmpty(t.ItM3Lab));
      write("V3", QString());
    } else {
      write("V3", NoDataToEmpty(t.ItM3Lab));
      write("G3", QString());
    }
  }
  const PipeTexts pipes = PipeValues(m, {t.ItM1Lab, t.ItM2Lab, t.ItMinusDMLab, t.ItPlusDMLab},
                                     {t.ItV1Lab, t.ItV2Lab, t.ItMinusDVLab, t.ItPlusDVLab});
  write("G1", pipes.G1);
  write("G2", pipes.G2);
  write("dGminus", pipes.dGminus);
  write("dGplus", pipes.dGplus);
  write("dVminus", pipes.dVminus);
  write("dVplus", pipes.dVplus);
  write("V1", pipes.V1);
  write("V2", pipes.V2);
  if (type != kZeltCO)
    write("Thv", m.HasColdWaterTemp() ? NoDataToEmpty(t.ItT3Lab) : TrimBlanks(m.GetColdWaterTempText()));
  write("P1", NoDataToEmpty(t.ItP1KgfLab));
  write("P2", NoDataToEmpty(t.ItP2KgfLab));
  // P3 goes into TE and CO sums but not into GVS ones, while the daily records have P3 only for
  // TE.
  if (type != kZeltGVS) write("P3", NoDataToEmpty(t.ItP3KgfLab));
  write("Tnar", NoDataToEmpty(t.ItTimeLab));
}

// ---------------------------------------------------------------- work counters

void ZeltExport::FillWorkCounters() {
  QX61base& m = meter_;
  ReportTexts& t = m.ReportTextBlock;
  const QString periodHours = m.GetPeriodHoursText(DateFrom, DateTo);
  // The period's heat: the difference of the readings when there is one,
  // else the footer's total. The daily statement's text keeps it.
  t.QtcLab = t.DSQLab != NoValueText && t.DSQLab != ZeroText ? platform::FixedText(m.PeriodHeatGcal, 10, 2)
                                                               : t.ItQLab;
  // Only Twork and Tnar carry heat in QVALUE; Twork's is untrimmed and Tnar's is trimmed. The rest
  // get kZeroCounter as QVALUE, and Tpow is zero in both values.
  const struct {
    const char* id;
    QString name, value, qvalue;
  } rows[] = {
      {"Twork", QStringLiteral("Отч.пер"), periodHours, t.QtcLab},
      {"Tnar", QStringLiteral("Нараб."), NoDataToEmpty(t.TrabLab), NoDataToEmpty(TrimBlanks(t.QtcLab))},
      {"Tmin", QStringLiteral("Gmin"), NoDataToEmpty(t.TminLab), kZeroCounter},
      {"Tmax", QStringLiteral("Gmax"), NoDataToEmpty(t.TmaxLab), kZeroCounter},
      {"Tdt", QStringLiteral("dTmin"), NoDataToEmpty(m.GetT4ValueText()), kZeroCounter},
      {"Tpow", QStringLiteral("Эл.пит."), kZeroCounter, kZeroCounter},
      {"Tother", QStringLiteral("Проч.ав."), NoDataToEmpty(m.GetT5ValueText()), kZeroCounter},
  };
  // The template's counters are replaced by these seven rows in this fixed order.
  WorkCountersNode.RemoveChildren();
  for (const auto& row : rows) {
    XmlNode counter = WorkCountersNode.AppendChild(QStringLiteral("COUNTER"));
    AppendText(counter, QStringLiteral("ID"), QString::fromLatin1(row.id));
    AppendText(counter, QStringLiteral("NAME"), row.name);
    AppendText(counter, QStringLiteral("VALUE"), row.value);
    AppendText(counter, QStringLiteral("QVALUE"), row.qvalue);
  }
}

// ---------------------------------------------------------------- totals

void ZeltExport::AddTotals() {
  if (StatementType < kZeltTE || StatementType > kZeltGVS) return;
  TotalsNode.RemoveChildren();
  // Two TOTAL elements: the readings at the period's start (the S1 texts), then at its end (the S2
  // texts).
  AddTotal(DateFrom, true);
  AddTotal(DateTo, false);
}

void ZeltExport::AddTotal(TDateTime date, bool start) {
  QX61base& m = meter_;
  const ReportTexts& t = m.ReportTextBlock;
  XmlNode total = TotalsNode.AppendChild(QStringLiteral("TOTAL"));
  AppendText(total, QStringLiteral("Time"), DateText(date));
  AppendText(total, QStringLiteral("Q"), NoDataToEmpty(start ? t.S1QLab : t.S2QLab));
  const bool te = StatementType == kZeltTE;
  // Q2 is appended only when it applies, unlike in the records and the sum, which write it empty.
  if (te && m.Channel3Applies() && MakeupHeatApplies())
    AppendText(total, QStringLiteral("Q2"), NoDataToEmpty(start ? t.S1E2Lab : t.S2E2Lab));
  // Only pipes 1 and 2 have readings here; the empty minus and plus sources come out empty and are
  // never written.
  const PipeTexts pipes = start ? PipeValues(m, {t.S1M1Lab, t.S1M2Lab, {}, {}}, {t.S1V1Lab, t.S1V2Lab, {}, {}})
                                : PipeValues(m, {t.S2M1Lab, t.S2M2Lab, {}, {}}, {t.S2V1Lab, t.S2V2Lab, {}, {}});
  AppendText(total, QStringLiteral("G1"), pipes.G1);
  AppendText(total, QStringLiteral("G2"), pipes.G2);
  if (te) {
    const bool applies = m.Channel3Applies();
    const bool mass = applies && m.HasChannel3Mass();
    const QString reading = NoDataToEmpty(start ? t.S1M3Lab : t.S2M3Lab);
    // In totals G3 comes before V3; exactly one of them holds channel 3's reading when channel 3
    // applies.
    AppendText(total, QStringLiteral("G3"), mass ? reading : QString());
    AppendText(total, QStringLiteral("V3"), applies && !mass ? reading : QString());
  }
  AppendText(total, QStringLiteral("V1"), pipes.V1);
  AppendText(total, QStringLiteral("V2"), pipes.V2);
  AppendText(total, QStringLiteral("Tnar"), NoDataToEmpty(start ? t.S1TnarLab : t.S2TnarLab));
}

// ---------------------------------------------------------------- file names

QString ZeltExport::DefaultStatementFileName() const {
  // Example: serial 12345 gives "12345 за <month year> на ТЭ.html", and with the address "A/B" the
  // name becomes "A_B,12345 за <month year> на ТЭ.html". An address that is blank after trimming
  // is left out.
  const QString name = meter_.SerialText + platform::FormatDateTime(QStringLiteral(" за mmmm yyyy на "), DateFrom) +
                       TypeCode + QStringLiteral(".html");
  if (TrimBlanks(meter_.Address).isEmpty()) return name;
  return AddressForFileName(meter_.Address) + QLatin1Char(',') + name;
}

bool IsReservedTemplateName(const QString& path) {
  // Only the part after the last '/' is compared, with ASCII letters upper-cased, so "te.html" and
  // "Te.Html" are both refused.
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  for (QChar& c : name)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  bool reserved = false;
  for (const ZeltStatementType& type : kTypes) reserved = reserved || name == type.TemplateFile;
  // Shows the message itself; the caller only checks the result.
  if (reserved)
    platform::MessageBox(QStringLiteral("Имя файла ") + path + QStringLiteral(" зарезервировано.\nВыберите другое имя"),
                         platform::ApplicationTitle(),
                         platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
  return reserved;
}

// ---------------------------------------------------------------- the run

ZeltRunEnd RunZeltExport(QX61base& meter, const ZeltExportRequest& request) {
  // The save dialog and the boxes let the message loop run.
  MeterBusyHold hold(&meter);
  // Any other constant would change every seal without a word.
  if (!IsValidZeltSealConstant(request.SealConstant)) {
    platform::MessageBox(QStringLiteral("Константа печати ZELT_SEAL_CONSTANT в разделе PARAMS файла настроек "
                                        "должна состоять из 18 латинских букв и цифр.\nВедомость не экспортирована."),
                         platform::ApplicationTitle(), platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    // No statement is built and no file dialog is shown; the export dialog stays open.
    return ZeltRunEnd::StayOpen;
  }
  // Constructing the run also fixes DayCount and the template path from the request.
  ZeltExport run(meter, request);
  // A reversed period would give a sealed protocol without records.
  if (run.DayCount <= 0) {
    platform::MessageBox(QStringLiteral("Последний день периода раньше первого."), platform::ApplicationTitle(),
                         platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return ZeltRunEnd::StayOpen;
  }
  QByteArray bytes;
  // Any exception raised while loading the template or filling the statement is reported here,
  // before any file dialog appears.
  try {
    bytes = run.BuildStatement();
  } catch (...) {
    platform::HandleCurrentException();
    return ZeltRunEnd::StayOpen;
  }

  platform::FileDialogRequest dialog;
  dialog.mode = platform::FileDialogRequest::Mode::Save;
  dialog.title = QStringLiteral("Экспорт в ЗЕЛТ HTML");
  dialog.filter = QStringLiteral("HTML файлы|*.html");
  dialog.defaultExt = QStringLiteral("html");
  dialog.overwritePrompt = true;
  dialog.fileName = run.DefaultStatementFileName();
  dialog.folder = InitialFolder(meter);
  const platform::FileDialogResult chosen = platform::ExecuteFileDialog(dialog);
  // Cancelling the save dialog closes the export dialog, and the built statement is dropped.
  if (!chosen.accepted) return ZeltRunEnd::Close;
  const QString path = chosen.fileName;
  // A name of a template file is refused with a message, and the dialog closes without writing
  // anything.
  if (IsReservedTemplateName(path)) return ZeltRunEnd::Close;
  try {
    SaveStatementFile(path, bytes);
  } catch (...) {
    platform::HandleCurrentException();
    // After a failed write the dialog stays open, so the user can try again.
    return ZeltRunEnd::StayOpen;
  }
  if (request.OpenAfterExport) {
    platform::ShellOpen(path);  // a file the desktop cannot open stays written
  } else {
    platform::MessageBox(QStringLiteral("Протокол сохранен в файле ") + path, QStringLiteral("Информация"),
                         platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
  }
  return ZeltRunEnd::Close;
}
