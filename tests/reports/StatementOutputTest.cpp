// The statement windows' output procedures: the template each meter gets,
// the meter flags the window's check boxes set, the export dialog (scripted)
// with the file it writes and the desktop asked to open it, the preview's
// file names, printing, and the hand-over to the ZELT export.

#include "meters/lines/QX613Close.h"
#include "meters/lines/Rw58modif.h"
#include "meters/lines/Rw58normal.h"
#include "platform/Shell.h"
#include "reports/StatementOutput.h"
#include "reports/StatementPeers.h"
#include "tests/reports/StatementTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace statementtest;

namespace {

// ---- The template for the meter ---------------------------------------------

struct MeterFixture {
  // Tests the daily and hourly statement outputs and ChooseStatementTemplate against test doubles.
  // InstalledHolders provides the current and classic template holders, and Current<> installs a
  // meter for the test's scope. The scripted dialogs, file dialogs and report UI answer the
  // prompts an output raises, and each answer must be queued with an Expect call before the
  // BuildReport call that triggers it. Peers stands in for the processing-messages view, the ZELT
  // export window and the shell opener, and records what each of them is asked. The tests cover
  // which template each meter gets, the flags an output leaves on the meter, the export dialog and
  // the file it writes, preview file names, the ZELT hand-over, and the case with no current
  // meter.
  const char* label;
  // Called once per case, so each case works on a newly built meter.
  std::function<std::unique_ptr<QX61base>()> make;
};

// A QX61Normal with the given model and third-channel flag; every other field keeps its default.
std::unique_ptr<QX61base> Normal(std::uint32_t model, bool channel3 = false) {
  auto m = std::make_unique<QX61Normal>();
  m->Model = model;
  m->HasChannel3 = channel3;
  return m;
}

// Liquid is one of the RW58 classes. In the table below, RW58Normal is paired with Modified 0 and
// RW58Modif with Modified 1.
template <class Liquid>
std::unique_ptr<QX61base> LiquidMeter(std::uint32_t model, std::uint32_t modified) {
  auto m = std::make_unique<Liquid>();
  m->Model = model;
  m->Modified = modified;
  return m;
}

// A QX-61/3 in the scheme of its status byte, channel 3 on.
std::unique_ptr<QX61base> QX613(std::uint8_t status, bool volumeCaptions = false, bool channel3Off = false,
                                bool hasChannel3 = true) {
  // By default HasChannel3 is on and Channel3Off is off. The last table case turns HasChannel3 off
  // to show how the classic hourly choice depends on it.
  auto m = std::make_unique<QX613Close>();
  m->Model = kModelQX61_3;
  m->StatusByte = status;
  m->VolumeCaptions = volumeCaptions;
  m->Channel3Off = channel3Off;
  m->HasChannel3 = hasChannel3;
  return m;
}

// The expected result for one meter in all four kind/style combinations. showEp is passed as the
// make-up heat argument, and the two flags must come out the same for every combination.
struct Choice {
  MeterFixture meter;
  bool showEp;
  // "R:" a template of TReportsFrm, "C:" one of TClassicReportsFrm.
  const char* dailyCurrent;
  const char* dailyClassic;
  const char* hourlyCurrent;
  const char* hourlyClassic;
  bool blankT3Option;
  bool liquidColumns;
};

TEST(StatementTemplateChoice, EachMeterGetsTheTemplateOfItsKindAndStyle) {
  InstalledHolders holders;
  // The rows show several contrasts. A QX-61/2 with a third channel differs from one without only
  // in the classic templates. The liquid meters get TReportsFrm's RW58 templates in both styles.
  // For 0x6E the current style shares the scheme 2 template while the classic style has its own.
  const Choice choices[] = {
      {{"QX-61/2", [] { return Normal(kModelQX61_2); }}, false,
       "R:frxDailyRpt", "C:frxDailyRpt", "R:frxHourRpt", "C:frxHourRpt", false, false},
      {{"QX-61/2 with a third channel", [] { return Normal(kModelQX61_2, true); }}, false,
       "R:frxDailyRpt", "C:frxDailyRptM3", "R:frxHourRpt", "C:frxHourRptM3", false, false},
      {{"RW5801, normal firmware", [] { return LiquidMeter<RW58Normal>(kModelRW5801, 0); }}, false,
       "R:frxDailyRW58Report", "R:frxDailyRW58Report", "R:frxHourRW58Report", "R:frxHourRW58Report", false, true},
      {{"RW5802, modified firmware", [] { return LiquidMeter<RW58Modif>(kModelRW5802, 1); }}, false,
       "R:frxDailyRW58ModifReport", "R:frxDailyRW58ModifReport", "R:frxHourRW58ModifReport",
       "R:frxHourRW58ModifReport", false, true},
      // The QX-61/3 by heat scheme; channel 3 off beats any scheme.
      {{"QX-61/3, channel 3 off", [] { return QX613(0x28, false, true); }}, true,
       "R:frxDailyRpt", "C:frxDailyRpt", "R:frxHourRpt", "C:frxHourRpt", false, false},
      {{"QX-61/3, scheme 1", [] { return QX613(0x26); }}, false,
       "R:frxDailyRptOpenIst", "C:frxDailyRptOpenIst", "R:frxHourRptOpenIst", "C:frxHourRptOpenIst", false, false},
      {{"QX-61/3, scheme 2", [] { return QX613(0x46); }}, false,
       "R:frxDailyRptOpenGBC", "C:frxDailyRptOpenGBC", "R:frxHourRptOpenGBC", "C:frxHourRptOpenGBC", false, false},
      {{"QX-61/3, scheme 9", [] { return QX613(0x6E); }}, false,
       "R:frxDailyRptOpenGBC", "C:frxDailyRptOpenPodpit", "R:frxHourRptOpenGBC", "C:frxHourRptOpenPodpit", false,
       false},
      {{"QX-61/3, scheme 3", [] { return QX613(0x45); }}, false,
       "R:frxDailyRptOpenXBC1", "C:frxDailyRptOpenXBC1", "R:frxHourRprtOpenXBC1", "C:frxHourRptOpenXBC1", false,
       false},
      {{"QX-61/3, scheme 3, volume captions", [] { return QX613(0x44, true); }}, false,
       "R:frxDailyRptOpenXBC2", "C:frxDailyRptOpenXBC2", "R:frxHourRprtOpenXBC2", "C:frxHourRptOpenXBC2", false,
       false},
      {{"QX-61/3, scheme 4, make-up heat shown", [] { return QX613(0x28); }}, true,
       "R:frxDailyRptClosePodpitEp", "C:frxDailyRptClosePodpitEp", "R:frxHourRptClosePodpitEp",
       "C:frxHourRptClosePodpitEp", true, false},
      {{"QX-61/3, scheme 5", [] { return QX613(0x68); }}, false,
       "R:frxDailyRptClosePodpit", "C:frxDailyRptClosePodpit", "R:frxHourRptClosePodpit", "C:frxHourRptClosePodpit",
       true, false},
      {{"QX-61/3, scheme 6", [] { return QX613(0x69); }}, false,
       "R:frxDailyRptClosePodpit", "C:frxDailyRptClosePodpit", "R:frxHourRptClosePodpit", "C:frxHourRptClosePodpit",
       true, false},
      {{"QX-61/3, scheme 7", [] { return QX613(0x02); }}, false,
       "R:frxDailyRptCloseGBC", "C:frxDailyRptCloseGBC", "R:frxHourRptCloseGBC", "C:frxHourRptCloseGBC", false, false},
      {{"QX-61/3, scheme 8, code 0x40", [] { return QX613(0x40); }}, false,
       "R:frxDailyRptCloseXBC2", "C:frxDailyRptCloseXBC2", "R:frxHourRptCloseXBC2", "C:frxHourRptCloseXBC2", false,
       false},
      {{"QX-61/3, scheme 8, code 0 (counting bit set)", [] { return QX613(0x10); }}, false,
       "R:frxDailyRptCloseXBC1", "C:frxDailyRptCloseXBC1", "R:frxHourRptCloseXBC1", "C:frxHourRptCloseXBC1", false,
       false},
      {{"QX-61/3, scheme 8, code 1", [] { return QX613(0x01); }}, false,
       "R:frxDailyRptCloseXBC1", "C:frxDailyRptCloseXBC1", "R:frxHourRptCloseXBC1", "C:frxHourRptCloseXBC1", false,
       false},
      {{"QX-61/3, any other code", [] { return QX613(0x2A); }}, false,
       "R:frxDailyRptT3", "C:frxDailyRptT3", "R:frxHourRptT3", "C:frxHourRptT3", false, false},
      // The classic hourly statement reaches the QX-61/3 table only through
      // the third-channel flag.
      {{"QX-61/3 object without its third-channel flag", [] { return QX613(0x26, false, false, false); }}, false,
       "R:frxDailyRptOpenIst", "C:frxDailyRptOpenIst", "R:frxHourRptOpenIst", "C:frxHourRpt", false, false},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.meter.label);
    const std::unique_ptr<QX61base> meter = c.meter.make();
    const std::pair<StatementKind, TemplateStyle> columns[] = {
        {StatementKind::Daily, TemplateStyle::Current},
        {StatementKind::Daily, TemplateStyle::Classic},
        {StatementKind::Hourly, TemplateStyle::Current},
        {StatementKind::Hourly, TemplateStyle::Classic},
    };
    const char* expected[] = {c.dailyCurrent, c.dailyClassic, c.hourlyCurrent, c.hourlyClassic};
    for (int i = 0; i < 4; ++i) {
      const auto [kind, style] = columns[i];
      const QString want = QString::fromLatin1(expected[i]);
      SCOPED_TRACE(want.toStdString());
      // The prefix selects the holder the template must come from, and mid(2) strips "R:" or "C:"
      // to leave the report name.
      TTemplateHolder* holder = want.startsWith(u'R') ? static_cast<TTemplateHolder*>(&holders.current)
                                                       : static_cast<TTemplateHolder*>(&holders.classic);
      // The result must name its holder, hold the report found by name in that same holder, and
      // use that holder's daily or hours data set according to the kind.
      const StatementTemplate t = ChooseStatementTemplate(*meter, kind, style, c.showEp);
      ASSERT_NE(t.Report, nullptr);
      EXPECT_EQ(t.Report->Name(), want.mid(2));
      EXPECT_EQ(t.Holder, holder);
      EXPECT_EQ(t.Report, holder->FindTemplate(want.mid(2)));
      EXPECT_EQ(t.DataSet, kind == StatementKind::Daily ? &holder->frxUserDailyDataSet : &holder->frxUserHoursDataSet);
      EXPECT_EQ(t.BlankT3Option, c.blankT3Option);
      EXPECT_EQ(t.LiquidColumns, c.liquidColumns);
    }
  }
}

// ---- The meter's flags --------------------------------------------------------

// What an output leaves in the meter: the volume columns by the open-system
// panel, the liquid meters' dashes by the window's boxes.
TEST(StatementOutputFlags, TheWindowsBoxesReachTheMeter) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    std::function<std::unique_ptr<QX61base>()> make;
    StatementKind kind;
    StatementWindowOptions options;
    bool volumes, p1p2, t1, t2;
  };
  // The panel is visible and tonnes is left unchecked. The table shows that the output then sets
  // ReportVolumeColumns, and clears it when ShowInTonn is checked or the panel is hidden.
  StatementWindowOptions open;
  open.NoMoscowPanelVisible = true;
  StatementWindowOptions openInTonnes = open;
  openInTonnes.ShowInTonn = true;
  StatementWindowOptions hiddenPanel;
  hiddenPanel.ShowInTonn = false;
  StatementWindowOptions boxes;  // one box of each kind checked
  boxes.BlankWMP1P2 = true;
  boxes.BlankWMT2 = true;
  StatementWindowOptions modifBox;
  modifBox.BlankWMmodifP1P2 = true;
  // For normal firmware, BlankWMP1P2 and BlankWMT2 set BlankP1P2Columns and BlankT2Column in both
  // kinds. For modified firmware, the daily output takes BlankWMP1P2 but not BlankWMT2, and the
  // hourly output reads only BlankWMmodifP1P2. BlankT1Column stays false in every case here.
  const Case cases[] = {
      {"open system, tonnes unchecked", [] { return Normal(kModelQX61_2); }, StatementKind::Daily, open, true, false, false, false},
      {"open system, tonnes checked", [] { return Normal(kModelQX61_2); }, StatementKind::Hourly, openInTonnes, false, false, false,
       false},
      {"panel hidden", [] { return Normal(kModelQX61_2); }, StatementKind::Daily, hiddenPanel, false, false, false, false},
      {"liquid, normal, daily", [] { return LiquidMeter<RW58Normal>(kModelRW5801, 0); }, StatementKind::Daily, boxes, false, true,
       false, true},
      {"liquid, normal, hourly", [] { return LiquidMeter<RW58Normal>(kModelRW5801, 0); }, StatementKind::Hourly, boxes, false,
       true, false, true},
      // The daily window's one p1/p2 box serves the modified firmware too;
      // the hourly window has a box of its own for it.
      {"liquid, modified, daily", [] { return LiquidMeter<RW58Modif>(kModelRW5802, 1); }, StatementKind::Daily, boxes, false, true,
       false, false},
      {"liquid, modified, hourly, its own box clear", [] { return LiquidMeter<RW58Modif>(kModelRW5802, 1); },
       StatementKind::Hourly, boxes, false, false, false, false},
      {"liquid, modified, hourly, its own box checked", [] { return LiquidMeter<RW58Modif>(kModelRW5802, 1); },
       StatementKind::Hourly, modifBox, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Current<QX61base> meter(c.make());
    // Starts the flag at the opposite of its expected value, so the check shows the output wrote
    // it rather than left it alone.
    meter->ReportVolumeColumns = !c.volumes;
    // A cancelled print: the statement is prepared, nothing printed.
    testsupport::ReportUi().ExpectPrint([](QPrinter&, int pages) {
      // A page count above zero shows the statement was prepared before printing was offered;
      // returning false cancels the print.
      EXPECT_GT(pages, 0);
      return false;
    });
    if (c.kind == StatementKind::Daily) {
      TDailyStatementOutput output;
      output.BuildReport({Date(2021, 3, 1), Date(2021, 3, 2)}, c.options, 0);
    } else {
      THourStatementOutput output;
      output.BuildReport({Date(2021, 3, 1)}, c.options);
    }
    EXPECT_EQ(meter->ReportVolumeColumns, c.volumes);
    EXPECT_EQ(meter->BlankP1P2Columns, c.p1p2);
    EXPECT_EQ(meter->BlankT1Column, c.t1);
    EXPECT_EQ(meter->BlankT2Column, c.t2);
  }
}

// ---- Export, preview, ZELT ------------------------------------------------------

// Counts what the outputs ask of the viewer and of the ZELT window, and what
// the desktop is asked to open.
struct Peers : ProcessingMessagesView, ZeltExportWindow {
  // Counts ClearProcessingMessages calls. The tests expect one per output that goes ahead and none
  // when there is no current meter.
  int cleared = 0;
  // Records, in call order, SetPeriod as "from-to" in DateToStr form and ShowModal as "shown".
  QStringList zelt;
  // Records each name passed to the shell opener; the opener reports success by returning true.
  QStringList opened;
  // Registers this object as all three peers, and the destructor unregisters them in reverse
  // order. A Peers must therefore be declared before, and so outlive, the outputs it observes in a
  // test.
  Peers() {
    SetProcessingMessagesView(this);
    SetZeltExportWindow(this);
    SetShellOpener([this](const QString& name) {
      opened << name;
      return true;
    });
  }
  ~Peers() override {
    SetShellOpener({});
    SetZeltExportWindow(nullptr);
    SetProcessingMessagesView(nullptr);
  }
  void ClearProcessingMessages() override { ++cleared; }
  void SetPeriod(TDateTime from, TDateTime to) override { zelt << DateToStr(from) + u'-' + DateToStr(to); }
  // Ignored here; StatementPeersTest checks this call against the real ZELT dialog.
  void SetShowMakeupHeat(bool) override {}
  void ShowModal() override { zelt << QStringLiteral("shown"); }
};

// The slash in the address shows up as "1_3" in every proposed name, and serial 1234 is written as
// "001234".
std::unique_ptr<QX61base> AddressedMeter() {
  auto m = Normal(kModelQX61_2);
  m->SetSerialNumber(1234);
  m->Address = QStringLiteral("ул. Садовая 1/3");
  m->CaptionForm = 1;
  return m;
}

// The texts of a Word document, paragraphs and table cells, as python-docx
// reads them.
QString DocxText(const QString& file) {
  // Runs Python with python-docx through RunProgram, printing the paragraph texts and then every
  // table cell, one per line. Writing encoded bytes to stdout.buffer keeps the output UTF-8
  // whatever the console's encoding is.
  const char* script =
      "import docx, sys\n"
      "d = docx.Document(sys.argv[1])\n"
      "parts = [p.text for p in d.paragraphs]\n"
      "for t in d.tables:\n"
      "    for r in t.rows:\n"
      "        parts += [c.text for c in r.cells]\n"
      "sys.stdout.buffer.write('\\n'.join(parts).encode('utf-8'))\n";
  return QString::fromUtf8(testsupport::RunProgram(QStringLiteral(KELVOR_PYTHON), {QStringLiteral("-c"),
                                                                                  QString::fromLatin1(script), file}));
}

TEST(StatementExport, TheDialogProposesTheBaseNameAndOneTypeAndTheFileIsOpenedWhenAsked) {
  InstalledHolders holders;
  Peers peers;
  Current<QX61base> meter(AddressedMeter());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A file of that name exists: the dialog asks once, about the name with
  // its extension, and the export asks no more.
  const QString target = dir.filePath(QStringLiteral("ведомость"));
  {
    QFile old(target + ".docx");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // The replace question is expected for the path with ".docx", which the export adds to the
  // extension-less name the dialog returns.
  testsupport::Dialogs().ExpectReplaceQuestion(target + ".docx");
  TDailyStatementOutput output;
  // The dialog proposes the daily base name without an extension, offers one file type, and starts
  // with the open-after-export box clear. The answer ticks the box.
  testsupport::FileDialogs().Expect([&](const FileDialogRequest& request) {
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, "Экспорт отчёта");
    EXPECT_EQ(request.fileName, "ул. Садовая 1_3,001234 за Март 2021");
    EXPECT_EQ(request.filter, "Документ Microsoft Word (*.docx)|*.docx");
    EXPECT_EQ(request.defaultExt, "docx");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.checkBoxText, "Открыть файл после экспорта");
    EXPECT_FALSE(request.checkBoxChecked);
    FileDialogResult r;
    r.accepted = true;
    r.fileName = target;
    r.checkBoxChecked = true;
    return r;
  });
  DailyOutputRequest request{Date(2021, 3, 3), Date(2021, 3, 9)};
  request.ExportKind = kExportDocx;
  output.BuildReport(request, {}, 1);

  // The ticked box causes exactly one shell open, of the name with its extension, and the output
  // clears the processing messages once.
  EXPECT_EQ(peers.opened, QStringList{target + ".docx"});
  EXPECT_EQ(peers.cleared, 1);
  const QString text = DocxText(target + ".docx");
  EXPECT_TRUE(text.contains(QStringLiteral("Ведомость учёта потреблённой тепловой энергии"))) << text.toStdString();
  // The last day of the requested period appears in the written document.
  EXPECT_TRUE(text.contains(QStringLiteral("09.03.2021"))) << text.toStdString();
  // The prepared report offers the base name.
  EXPECT_EQ(holders.current.frxDailyRpt->FileName, "ул. Садовая 1_3,001234 за Март 2021.fp3");

  // The box comes back checked; unchecked, the file is written and left shut.
  testsupport::FileDialogs().Expect([&](const FileDialogRequest& r) {
    EXPECT_TRUE(r.checkBoxChecked);
    FileDialogResult answer;
    answer.accepted = true;
    answer.fileName = dir.filePath(QStringLiteral("second.rtf"));
    return answer;
  });
  request.ExportKind = kExportRtf;
  output.BuildReport(request, {}, 1);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("second.rtf"))));
  // The second answer leaves the box unset, so no further open is requested.
  EXPECT_EQ(peers.opened.size(), 1);
}

TEST(StatementExport, ACancelledDialogWritesAndPreparesNothing) {
  InstalledHolders holders;
  Peers peers;
  Current<QX61base> meter(AddressedMeter());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Pointing the XLSX filter into the temporary directory means any file written by the Excel path
  // would show up in the emptiness check below.
  holders.current.frxXLSXExport1.FileName = dir.filePath(QStringLiteral("x"));
  testsupport::FileDialogs().ExpectCancel();
  TDailyStatementOutput output;
  DailyOutputRequest request{Date(2021, 3, 3), Date(2021, 3, 9)};
  request.ToExcel = true;
  output.BuildReport(request, {}, 1);
  // No pages are prepared, because the cancelled dialog stops the output before preparation.
  EXPECT_EQ(holders.current.frxDailyRpt->PreparedPages().Count(), 0);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(peers.opened.isEmpty());
  // The builder is gone: the template is back with its stored events.
  holders.current.frxUserDailyDataSet.RangeEndCount = 1;
  ASSERT_TRUE(holders.current.frxDailyRpt->PrepareReport());
  // DateLab shows the text the template's own events give it with no output attached.
  EXPECT_EQ(Text(*holders.current.frxDailyRpt, QStringLiteral("DateLab")), "-----");
}

TEST(StatementExport, AQX613HourlyStatementGoesToRtf) {
  InstalledHolders holders;
  Peers peers;
  // 0x68 maps to the ClosePodpit table, and BuildClassicReport uses the classic holder.
  Current<QX61base> meter(QX613(0x68));
  meter->CaptionForm = 0;
  meter->SetSerialNumber(77);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("часовая.rtf"));
  testsupport::FileDialogs().Expect([&](const FileDialogRequest& request) {
    EXPECT_EQ(request.filter, "Документ RTF (*.rtf)|*.rtf");
    // This meter has no address, so the proposed name is only the padded serial and the date.
    EXPECT_EQ(request.fileName, "000077 за 05.03.2021");
    FileDialogResult r;
    r.accepted = true;
    r.fileName = file;
    return r;
  });
  THourStatementOutput output;
  StatementWindowOptions options;
  options.BlankT3 = true;
  output.BuildClassicReport({Date(2021, 3, 5), false, kExportRtf}, options);
  QFile rtf(file);
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf"));
  const QStringList t3 = Texts(*holders.classic.frxHourRptClosePodpit, QStringLiteral("T3Lab"));
  // BlankT3 fills T3Lab with "----" in all 24 hourly rows of the classic template.
  EXPECT_EQ(t3, QStringList(24, QStringLiteral("----")));
}

TEST(StatementPreview, ExportNamesCarryTheirExtensions) {
  InstalledHolders holders;
  Peers peers;
  Current<QX61base> meter(AddressedMeter());
  bool shown = false;
  // The callback runs while the preview is shown. At that moment every filter's name must be the
  // base name, a dot, and that filter's DefaultExt, with ShowDialog on.
  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm&) {
    shown = true;
    for (TfrxCustomExportFilter* filter : holders.current.ExportFilters()) {
      EXPECT_TRUE(filter->FileName.startsWith(QStringLiteral("ул. Садовая 1_3,001234 за 05.03.2021.")));
      EXPECT_TRUE(filter->FileName.endsWith(filter->DefaultExt()));
      EXPECT_TRUE(filter->ShowDialog);
    }
  });
  THourStatementOutput output;
  output.BuildReport({Date(2021, 3, 5), true, kExportDocx}, {});
  EXPECT_TRUE(shown);
  // The prepared report keeps the base name with ".fp3" after the preview closes.
  EXPECT_EQ(holders.current.frxHourRpt->FileName, "ул. Садовая 1_3,001234 за 05.03.2021.fp3");
  EXPECT_EQ(peers.cleared, 1);
}

TEST(StatementZelt, ThePeriodGoesToTheZeltWindowAndNothingIsPrepared) {
  InstalledHolders holders;
  Peers peers;
  Current<QX61base> meter(AddressedMeter());
  TDailyStatementOutput output;
  DailyOutputRequest request{Date(2021, 3, 3), Date(2021, 3, 9)};
  request.ToZelt = true;
  output.BuildReport(request, {}, 1);
  // The period is passed before the window is shown modally.
  EXPECT_EQ(peers.zelt, (QStringList{"03.03.2021-09.03.2021", "shown"}));
  EXPECT_EQ(holders.current.frxDailyRpt->PreparedPages().Count(), 0);
  // The meter's ReportInProgress is false once the ZELT hand-over returns.
  EXPECT_FALSE(meter->ReportInProgress);
}

TEST(StatementOutput, WithoutACurrentMeterNothingHappens) {
  InstalledHolders holders;
  Peers peers;
  TDailyStatementOutput daily;
  daily.BuildReport({Date(2021, 3, 3), Date(2021, 3, 9)}, {}, 1);
  THourStatementOutput hourly;
  hourly.BuildClassicReport({Date(2021, 3, 3)}, {});
  // Neither output clears messages when no meter is current.
  EXPECT_EQ(peers.cleared, 0);
}

}  // namespace
