// Every statement template of both holders: its bands, page, totals row,
// numbered columns, stored events and data sets, the names it asks of its
// builder, and its first page drawn.
//
// KELVOR_TEMPLATE_PNG_DIR=<folder> keeps the pages drawn there, to look at:
// <holder>-<template>-<page>.png.

#include "meters/CurrentMeter.h"
#include "platform/report/ReportRender.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "tests/reports/TemplateNames.h"
#include "tests/support/PageInk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

// Heat daily and hourly, liquid daily and hourly, and the errors chart. IsHourly, IsLiquid and
// IsHeat group these kinds, and no predicate covers Errors.
enum class Kind { Daily, Hourly, LiquidDaily, LiquidHourly, Errors };

// One catalogue row. It gives the holder (classic or current), the template's stored name, its
// kind, its orientation and the four page margins, which the first test compares exactly.
struct Entry {
  bool classic;
  const char* name;
  Kind kind;
  bool landscape;
  double left, right, top, bottom;
  // Null only for the errors template, which has no totals row. The totals test skips such
  // entries.
  const char* firstTotal;  // the totals row's first cell
};

// The catalogue: holder, template, page and the first totals cell.
const Entry kCatalogue[] = {
    {false, "frxDailyRpt", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptT3", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptOpenIst", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptOpenGBC", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptOpenXBC1", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptOpenXBC2", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptCloseGBC", Kind::Daily, true, 10, 10, 20, 10, "Итого"},
    {false, "frxDailyRptClosePodpit", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptClosePodpitEp", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptCloseXBC1", Kind::Daily, true, 10, 10, 15, 5, "Итого"},
    {false, "frxDailyRptCloseXBC2", Kind::Daily, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRpt", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptT3", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptOpenIst", Kind::Hourly, true, 10, 10, 20, 10, "Итог"},
    {false, "frxHourRptOpenGBC", Kind::Hourly, true, 10, 10, 20, 10, "Итог"},
    {false, "frxHourRprtOpenXBC1", Kind::Hourly, true, 10, 10, 20, 10, "Итог"},
    {false, "frxHourRprtOpenXBC2", Kind::Hourly, true, 10, 10, 20, 10, "Итог"},
    {false, "frxHourRptCloseGBC", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptClosePodpit", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptClosePodpitEp", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptCloseXBC1", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxHourRptCloseXBC2", Kind::Hourly, true, 10, 10, 20, 10, "Итого"},
    {false, "frxDailyRW58Report", Kind::LiquidDaily, false, 20, 10, 10, 10, "Итого"},
    {false, "frxDailyRW58ModifReport", Kind::LiquidDaily, false, 20, 10, 10, 10, "Итого"},
    {false, "frxHourRW58Report", Kind::LiquidHourly, false, 20, 10, 10, 10, "Итого"},
    {false, "frxHourRW58ModifReport", Kind::LiquidHourly, false, 20, 10, 10, 10, "Итого"},
    {false, "frxErrorsRpt", Kind::Errors, true, 10, 10, 10, 5, nullptr},
    {true, "frxDailyRpt", Kind::Daily, false, 20, 5, 5, 5, "Итого"},
    {true, "frxDailyRptM3", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptT3", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptOpenIst", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptOpenGBC", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptOpenPodpit", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptOpenXBC1", Kind::Daily, false, 5, 5, 10, 5, "Итого"},
    {true, "frxDailyRptOpenXBC2", Kind::Daily, false, 20, 5, 5, 5, "Итого"},
    {true, "frxDailyRptCloseGBC", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptClosePodpit", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptClosePodpitEp", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptCloseXBC1", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxDailyRptCloseXBC2", Kind::Daily, false, 15, 5, 5, 5, "Итого"},
    {true, "frxHourRpt", Kind::Hourly, false, 20, 5, 10, 10, "Итого"},
    {true, "frxHourRptM3", Kind::Hourly, false, 20, 5, 10, 10, "Итого"},
    {true, "frxHourRptT3", Kind::Hourly, false, 18, 5, 10, 10, "Итого"},
    {true, "frxHourRptOpenIst", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptOpenGBC", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptOpenPodpit", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptOpenXBC1", Kind::Hourly, false, 5, 4, 10, 5, "Итог"},
    {true, "frxHourRptOpenXBC2", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptCloseGBC", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptClosePodpit", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptClosePodpitEp", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptCloseXBC1", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
    {true, "frxHourRptCloseXBC2", Kind::Hourly, false, 15, 5, 10, 10, "Итого"},
};

// Errors counts as neither hourly, liquid nor heat. The errors entry therefore takes the daily
// paths: the daily data set, 31 rows and the daily builder names.
bool IsHourly(Kind k) { return k == Kind::Hourly || k == Kind::LiquidHourly; }
bool IsLiquid(Kind k) { return k == Kind::LiquidDaily || k == Kind::LiquidHourly; }
bool IsHeat(Kind k) { return k == Kind::Daily || k == Kind::Hourly; }

// Feeds SCOPED_TRACE, so a failing check names its template, e.g.
// "TClassicReportsFrm.frxDailyRpt". The holder's class name tells apart the same template name
// held by both holders.
QString Label(const Entry& e) {
  return QStringLiteral("%1.%2").arg(e.classic ? "TClassicReportsFrm" : "TReportsFrm", e.name);
}

// Both holders, made as the program makes them.
struct Holders {
  TReportsFrm current;
  TClassicReportsFrm classic;

  // Both holders derive from TTemplateHolder, so the tests reach either holder's data sets and
  // templates through this one reference.
  TTemplateHolder& Of(const Entry& e) { return e.classic ? static_cast<TTemplateHolder&>(classic) : current; }
  TfrxReport* Template(const Entry& e) { return Of(e).FindTemplate(QString::fromUtf8(e.name)); }
};

// dynamic_cast gives null both for a component that is not a memo and for a null component. The
// caption checks rely on this when FindObject finds nothing.
TfrxMemoView* Memo(TfrxComponent* c) { return dynamic_cast<TfrxMemoView*>(c); }

// The memos of a band, left to right.
std::vector<TfrxMemoView*> MemosOf(const TfrxReport& report, const char* bandName) {
  std::vector<TfrxMemoView*> out;
  auto* band = report.FindObject(QString::fromLatin1(bandName));
  // A template without that band yields an empty list rather than failing here.
  if (!band) return out;
  for (TfrxComponent* c : band->FindObjectsOfClass(QStringLiteral("TfrxMemoView"))) out.push_back(Memo(c));
  // Stable, so memos that share a Left keep the band's own order.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Left < b->Left; });
  return out;
}

// A memo stores its text as lines; joining them with newlines gives the text compared below.
QString TextOf(const TfrxMemoView* memo) { return memo->Lines().join(u'\n'); }

// "[QLab]" -> "QLab"; anything else -> empty.
QString VariableOf(const QString& text) {
  // The whole text must be one bracket pair with no brackets inside. "[QLab]" gives "QLab", while
  // "[A][B]" and "x [A]" give an empty string.
  static const QRegularExpression kOne(QStringLiteral("^\\[([^\\[\\]]+)\\]$"));
  const QRegularExpressionMatch m = kOne.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Layout coordinates are doubles, so cells count as aligned within 1e-6 rather than by equality.
bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

TEST(TemplateCatalogue, EveryTemplateLoadsWithThePageAndBandsItsBuilderLooksUp) {
  Holders h;
  // These counts equal the catalogue's rows per holder (27 current, 26 classic). A template added
  // to a holder without a catalogue row therefore fails here.
  EXPECT_EQ(h.current.Templates().size(), 27u);
  EXPECT_EQ(h.classic.Templates().size(), 26u);
  EXPECT_EQ(h.current.Caption(), "ReportsFrm");
  EXPECT_EQ(h.classic.Caption(), "ClassicReportsFrm");
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(Label(e).toStdString());
    TfrxReport* report = h.Template(e);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->Pages().size(), 1u);
    const TfrxReportPage* page = report->Pages().front();
    EXPECT_EQ(page->Name(), "Page1");
    EXPECT_EQ(page->Orientation,
              e.landscape ? TfrxPrinterOrientation::poLandscape : TfrxPrinterOrientation::poPortrait);
    // Orientation is a separate flag, so the paper stays 210 by 297 for landscape templates too.
    EXPECT_DOUBLE_EQ(page->PaperWidth, 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight, 297);
    EXPECT_DOUBLE_EQ(page->LeftMargin, e.left);
    EXPECT_DOUBLE_EQ(page->RightMargin, e.right);
    EXPECT_DOUBLE_EQ(page->TopMargin, e.top);
    EXPECT_DOUBLE_EQ(page->BottomMargin, e.bottom);

    // The master band runs on the holder's own data set of its kind.
    auto* master = dynamic_cast<TfrxMasterData*>(report->FindObject(QStringLiteral("MasterData")));
    ASSERT_NE(master, nullptr);
    // Hourly kinds use the hours data set and every other kind uses the daily one, the errors
    // chart included.
    TfrxUserDataSet* rows = IsHourly(e.kind) ? &h.Of(e).frxUserHoursDataSet : &h.Of(e).frxUserDailyDataSet;
    EXPECT_EQ(master->DataSet, rows);
    // Liquid templates list no data sets of their own, while the others list exactly the rows set
    // their master band uses.
    EXPECT_EQ(report->DataSets(), IsLiquid(e.kind) ? std::vector<TfrxUserDataSet*>{}
                                                   : std::vector<TfrxUserDataSet*>{rows});

    auto* footer = dynamic_cast<TfrxBand*>(report->FindObject(QStringLiteral("Footer1")));
    auto* summary = dynamic_cast<TfrxBand*>(report->FindObject(QStringLiteral("TRabReportSummary")));
    // The errors chart ends its checks here, before the band asserts that every other kind must
    // pass.
    if (e.kind == Kind::Errors) {
      // A chart of events: no totals, no summary.
      EXPECT_EQ(footer, nullptr);
      EXPECT_EQ(summary, nullptr);
      continue;
    }
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->Kind(), TfrxBandKind::Footer);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->Kind(), TfrxBandKind::ReportSummary);
    // Liquid templates keep an empty summary band and no Child3, so the heat caption checks below
    // do not apply.
    if (IsLiquid(e.kind)) {
      EXPECT_TRUE(summary->Objects().empty());
      EXPECT_EQ(report->FindObject(QStringLiteral("Child3")), nullptr);
      continue;
    }
    // Caption memos every heat template carries for its builder.
    for (const char* name : {"TimeWorkMemo", "TrabCaption", "TminCaption", "TmaxCaption", "T4Caption",
                             "T5Caption", "TnopowerCaption", "T5Lab", "TnopowerLab", "TprogCaptMemo"})
      EXPECT_NE(Memo(report->FindObject(QString::fromLatin1(name))), nullptr) << name;
    // Only a daily statement has the consumed heat between summary and readings.
    EXPECT_EQ(report->FindObject(QStringLiteral("Child3")) != nullptr, e.kind == Kind::Daily);
  }
}

TEST(TemplateCatalogue, TotalsRowHasItsCellUnderEveryColumnButTheErrorCodes) {
  Holders h;
  for (const Entry& e : kCatalogue) {
    if (!e.firstTotal) continue;
    SCOPED_TRACE(Label(e).toStdString());
    const TfrxReport& report = *h.Template(e);
    // Cells and totals are in left-to-right order, so the first cell is the date or hour column.
    const std::vector<TfrxMemoView*> cells = MemosOf(report, "MasterData");
    std::vector<TfrxMemoView*> totals = MemosOf(report, "Footer1");
    ASSERT_FALSE(cells.empty());
    // Captions over a group's averages stand apart.
    int captions = 0;
    // Captions are removed before matching, so they neither pair with a column nor count in the
    // final size check.
    std::erase_if(totals, [&](TfrxMemoView* m) {
      if (TextOf(m) != QStringLiteral("Средние значения")) return false;
      ++captions;
      return true;
    });
    // The conditional binds looser than ||, so classic or liquid templates expect no caption and
    // current heat templates expect exactly one.
    EXPECT_EQ(captions, e.classic || IsLiquid(e.kind) ? 0 : 1);

    std::size_t expected = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const QString var = VariableOf(TextOf(cells[i]));
      SCOPED_TRACE(var.toStdString());
      ASSERT_FALSE(var.isEmpty());
      const TfrxMemoView* under = nullptr;
      // A total belongs under a column only when both its Left and its Width match. If several
      // match, the last one found is kept.
      for (TfrxMemoView* t : totals)
        if (Near(t->Left, cells[i]->Left) && Near(t->Width, cells[i]->Width)) under = t;
      // The error-code column has no total, and it is not counted in expected.
      if (var == QLatin1String("ErrLab")) {
        EXPECT_EQ(under, nullptr);
        continue;
      }
      ++expected;
      ASSERT_NE(under, nullptr);
      if (i == 0) {
        EXPECT_EQ(TextOf(under), QString::fromUtf8(e.firstTotal));
        // The daily builder finds the first cell by name; the hourly one
        // never looks for it.
        EXPECT_EQ(under->Name() == QLatin1String("ItDate"), !IsHourly(e.kind));
      } else if (var == QLatin1String("TimeMinutLab")) {
        EXPECT_EQ(TextOf(under), "[ItTimeLab]");
      } else {
        // Every other column's total is its variable with an "It" prefix, e.g. [QLab] over
        // [ItQLab].
        EXPECT_EQ(TextOf(under), QStringLiteral("[It%1]").arg(var));
      }
    }
    // Every remaining footer memo must have paired with a column, so a stray total fails here.
    EXPECT_EQ(totals.size(), expected);
  }
}

TEST(TemplateCatalogue, ClassicAndLiquidHeadersEndInARowNumberingTheColumns) {
  Holders h;
  for (const Entry& e : kCatalogue) {
    if (e.kind == Kind::Errors) continue;
    SCOPED_TRACE(Label(e).toStdString());
    const TfrxReport& report = *h.Template(e);
    const std::vector<TfrxMemoView*> cells = MemosOf(report, "MasterData");
    std::vector<TfrxMemoView*> numbers;
    for (TfrxMemoView* m : MemosOf(report, "Header1"))
      if (!m->AllowExpressions) numbers.push_back(m);
    // Current-style heat headers carry no numbering row.
    if (!e.classic && !IsLiquid(e.kind)) {
      EXPECT_TRUE(numbers.empty());
      continue;
    }
    ASSERT_EQ(numbers.size(), cells.size());
    double bottom = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      EXPECT_EQ(TextOf(numbers[i]), QString::number(i + 1));
      EXPECT_TRUE(Near(numbers[i]->Left, cells[i]->Left) && Near(numbers[i]->Width, cells[i]->Width)) << i;
      // Tracks the lowest bottom edge among the numbers. The loop below then requires every header
      // memo to end at or above it.
      bottom = std::max(bottom, numbers[i]->Top + numbers[i]->Height);
    }
    // The numbers are the header's last row.
    for (TfrxMemoView* m : MemosOf(report, "Header1")) EXPECT_LE(m->Top + m->Height, bottom + 1e-6);
  }
}

// Expands every bracketed name the way the stored value event answers it;
// the memo then keeps its text as lines (an empty last line goes).
QString Answered(QString text, const QString& value) {
  // Each match runs from an opening bracket to the next closing one. "[A] / [B]" with "-----"
  // becomes "----- / -----".
  static const QRegularExpression kName(QStringLiteral("\\[[^\\]]+\\]"));
  TfrxMemoView memo;
  memo.SetText(text.replace(kName, value));
  return TextOf(&memo);
}

TEST(TemplateCatalogue, StoredEventsPrintFiveDashesAndTheDataSetsGiveTheirRows) {
  Holders h;
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(Label(e).toStdString());
    TfrxReport* report = h.Template(e);
    // No value event is set here, so each variable prints what the template's stored event gives
    // it.
    ASSERT_TRUE(report->PrepareReport());
    // Liquid templates are stored without events: their variables print nothing.
    const QString value = IsLiquid(e.kind) ? QString() : QStringLiteral("-----");
    const QString firstCell = MemosOf(*report, "MasterData").front()->Name();
    int rows = 0;
    for (const TfrxPreparedPage& page : report->PreparedPages().Pages()) {
      for (const TfrxPreparedObject& o : page.Objects) {
        // Every prepared object must come from a memo of the template; anything else fails here.
        const TfrxMemoView* memo = Memo(report->FindObject(o.Name));
        ASSERT_NE(memo, nullptr) << o.Name.toStdString();
        if (o.Name == firstCell) ++rows;
        // Memos without expressions and system memos are not answered by the value event, so their
        // prepared text is not compared.
        if (!memo->AllowExpressions || memo->InheritsFrom(QStringLiteral("TfrxSysMemoView"))) continue;
        EXPECT_EQ(o.Text, Answered(TextOf(memo), value)) << o.Name.toStdString();
      }
    }
    // Counting the first master cell gives the data sets' default row count: 24 for hourly kinds,
    // 31 for the others, errors included.
    EXPECT_EQ(rows, IsHourly(e.kind) ? 24 : 31);
  }
}

TEST(TemplateCatalogue, CurrentStyleSummaryStartsANewPageTheOthersFollowTheRows) {
  Holders h;
  // One row per data set keeps the rows short. The page on which the readings appear then shows
  // only whether the summary band starts a page.
  h.current.frxUserDailyDataSet.RangeEndCount = 1;
  h.current.frxUserHoursDataSet.RangeEndCount = 1;
  h.classic.frxUserDailyDataSet.RangeEndCount = 1;
  h.classic.frxUserHoursDataSet.RangeEndCount = 1;
  for (const Entry& e : kCatalogue) {
    if (e.kind == Kind::Errors) continue;
    SCOPED_TRACE(Label(e).toStdString());
    TfrxReport* report = h.Template(e);
    ASSERT_TRUE(report->PrepareReport());
    const auto& pages = report->PreparedPages().Pages();
    // The integrator readings follow the summary band at once.
    int readingsPage = -1;
    for (std::size_t i = 0; i < pages.size(); ++i)
      for (const TfrxPreparedObject& o : pages[i].Objects)
        if (o.Text == QStringLiteral("Показания интеграторов") && readingsPage < 0) readingsPage = int(i);
    // Current heat templates put the readings on the second page (index 1). Classic and liquid
    // templates keep them on the first page (index 0).
    EXPECT_EQ(readingsPage, !e.classic && IsHeat(e.kind) ? 1 : 0);
  }
}

// Covers only the current holder and skips the errors chart.
TEST(TemplateCatalogue, LiquidDailyRowsHideZeros) {
  Holders h;
  h.current.frxUserDailyDataSet.RangeEndCount = 1;
  h.current.frxUserHoursDataSet.RangeEndCount = 1;
  for (const Entry& e : kCatalogue) {
    if (e.classic || e.kind == Kind::Errors) continue;
    SCOPED_TRACE(Label(e).toStdString());
    TfrxReport* report = h.Template(e);
    // Every variable is answered with zero, so the last column's cell in the first row shows
    // whether zeros are hidden.
    report->OnNewGetValue = [](TfrxComponent*, const QString&, QVariant& value) { value = 0; };
    ASSERT_TRUE(report->PrepareReport());
    const QString cell = MemosOf(*report, "MasterData").back()->Name();
    const TfrxPreparedObject* row = nullptr;
    for (const TfrxPreparedObject& o : report->PreparedPages().Pages().front().Objects)
      if (o.Name == cell) row = &o;
    ASSERT_NE(row, nullptr);
    // Only liquid daily rows print an empty cell for zero. Hourly liquid rows and both heat kinds
    // print "0".
    EXPECT_EQ(row->Text, e.kind == Kind::LiquidDaily ? QString() : QStringLiteral("0"));
  }
}

TEST(TemplateCatalogue, ErrorsStatementHasNoColumnForTheCodesFiveSevenAndTwentyNine) {
  Holders h;
  const TfrxReport& report = *h.current.frxErrorsRpt;
  QStringList header, cells;
  for (TfrxMemoView* m : MemosOf(report, "Header1")) header << TextOf(m);
  for (TfrxMemoView* m : MemosOf(report, "MasterData")) cells << TextOf(m);
  QStringList codes, codeCells;
  // Codes 1 to 37 without 5, 7 and 29 give 34 code columns, each between the time column and the
  // description.
  for (int code = 1; code <= 37; ++code) {
    if (code == 5 || code == 7 || code == 29) continue;
    codes << QString::number(code);
    codeCells << QStringLiteral("[%1]").arg(code);
  }
  EXPECT_EQ(header, (QStringList{"Дата", "Время"} + codes + QStringList{"Описание ошибки"}));
  EXPECT_EQ(cells, (QStringList{"[DateLab]", "[TimeLab]"} + codeCells + QStringList{"[ErrorDescr]"}));
}

TEST(TemplateCatalogue, EveryBracketedNameIsOneItsBuilderAnswersOrOneKnownToPrintDashes) {
  Holders h;
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(Label(e).toStdString());
    const QStringList& answered = e.kind == Kind::Errors   ? templatetest::ErrorsBuilderNames()
                                  : IsHourly(e.kind) ? templatetest::HourlyBuilderNames()
                                                     : templatetest::DailyBuilderNames();
    const QStringList names = templatetest::BracketedNames(*h.Template(e));
    // Each template must use at least one bracketed name, so an empty extraction fails.
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names) {
      // A name passes if the kind's builder answers it, if it is listed among the unanswered
      // names, or, on the errors chart only, if it is an error-code name.
      const bool known = answered.contains(name) || templatetest::UnansweredNames().contains(name) ||
                         (e.kind == Kind::Errors && templatetest::IsErrorCodeName(name));
      EXPECT_TRUE(known) << name.toStdString();
    }
  }
}

TEST(TemplateCatalogue, VariableListingIsTheTemplatesOwn) {
  Holders h;
  // Holder class name, then template name, then that template's bracketed names.
  QJsonObject listing;
  for (const char* holder : {"TReportsFrm", "TClassicReportsFrm"}) {
    QJsonObject templates;
    const TTemplateHolder& from = QLatin1String(holder) == QLatin1String("TReportsFrm")
                                      ? static_cast<const TTemplateHolder&>(h.current)
                                      : h.classic;
    for (TfrxReport* report : from.Templates())
      templates.insert(report->Name(), QJsonArray::fromStringList(templatetest::BracketedNames(*report)));
    listing.insert(QLatin1String(holder), templates);
  }
  QFile file(templatetest::VariableListingPath());
  // With the variable set, the listing is rewritten and the test returns without comparing
  // anything.
  if (qEnvironmentVariableIsSet("KELVOR_REWRITE_TEMPLATE_NAMES")) {
    // One template per line.
    QByteArray text = "{";
    for (auto holder = listing.begin(); holder != listing.end(); ++holder) {
      text += holder == listing.begin() ? "\n" : ",\n";
      text += "  \"" + holder.key().toUtf8() + "\": {";
      const QJsonObject templates = holder.value().toObject();
      for (auto t = templates.begin(); t != templates.end(); ++t)
        text += (t == templates.begin() ? "\n    \"" : ",\n    \"") + t.key().toUtf8() +
                "\": " + QJsonDocument(t.value().toArray()).toJson(QJsonDocument::Compact);
      text += "\n  }";
    }
    text += "\n}\n";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
  for (auto holder = listing.begin(); holder != listing.end(); ++holder) {
    const QJsonObject now = holder.value().toObject();
    const QJsonObject before = stored.value(holder.key()).toObject();
    // Comparing keys catches templates that were added or removed since the stored listing.
    EXPECT_EQ(now.keys(), before.keys()) << holder.key().toStdString();
    auto text = [](const QJsonValue& v) {
      return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    };
    for (auto t = now.begin(); t != now.end(); ++t)
      EXPECT_EQ(text(t.value()), text(before.value(t.key())))
          << holder.key().toStdString() << "." << t.key().toStdString()
          << ": rewrite the listing with KELVOR_REWRITE_TEMPLATE_NAMES=1";
  }
}

// Answers like a builder: numbers in the rows, texts elsewhere.
void AnswerLikeABuilder(TfrxReport& report, const TfrxUserDataSet& rows) {
  // Only the new-style event answers after this, so values set by an older handler do not mix in.
  report.OnGetValue = nullptr;
  // Rows is captured by reference, so the data set must outlive preparation. Row numbers come from
  // RecNo, which counts from 0.
  report.OnNewGetValue = [&rows](TfrxComponent*, const QString& name, QVariant& value) {
    if (name.endsWith(QLatin1String("Title")))
      value = QStringLiteral("ВЕДОМОСТЬ УЧЁТА");
    else if (name == QLatin1String("DateLab"))
      value = QStringLiteral("%1.03.2024").arg(rows.RecNo() + 1, 2, 10, QLatin1Char('0'));
    else if (name == QLatin1String("HourLab"))
      value = rows.RecNo() + 1;
    else if (name == QLatin1String("AdrLab"))
      value = QStringLiteral("ул. Садовая, 5");
    else if (name == QLatin1String("ReportFooter"))
      value = QStringLiteral("Отчёт подготовлен программой KelvorM");
    else
      value = QStringLiteral("%1.%2").arg(1000 + rows.RecNo() * 7).arg(name.size() % 100, 2, 10, QLatin1Char('0'));
  };
}

TEST(TemplateCatalogue, FirstPageIsDrawnAndEveryPageKeepsWithinItsMargins) {
  const QString keep = qEnvironmentVariable("KELVOR_TEMPLATE_PNG_DIR");
  // Directory creation is only attempted when the variable is set; otherwise no images are
  // written.
  if (!keep.isEmpty()) QDir().mkpath(keep);
  Holders h;
  for (const Entry& e : kCatalogue) {
    SCOPED_TRACE(Label(e).toStdString());
    TfrxReport* report = h.Template(e);
    const TfrxReportPage& page = *report->Pages().front();
    AnswerLikeABuilder(*report, IsHourly(e.kind) ? h.Of(e).frxUserHoursDataSet : h.Of(e).frxUserDailyDataSet);
    ASSERT_TRUE(report->PrepareReport());
    const auto& pages = report->PreparedPages().Pages();
    ASSERT_FALSE(pages.empty());
    // Every object on every prepared page must lie within the first template page's margins, with
    // 1e-6 slack at each edge.
    for (const TfrxPreparedPage& p : pages)
      for (const TfrxPreparedObject& o : p.Objects) {
        EXPECT_GE(o.Rect.left(), page.LeftMargin - 1e-6) << o.Name.toStdString();
        EXPECT_LE(o.Rect.right(), page.PageWidth() - page.RightMargin + 1e-6) << o.Name.toStdString();
        EXPECT_GE(o.Rect.top(), page.TopMargin - 1e-6) << o.Name.toStdString();
        EXPECT_LE(o.Rect.bottom(), page.PageHeight() - page.BottomMargin + 1e-6) << o.Name.toStdString();
      }
    // Only the first page, drawn at 50, is measured. The saved images are drawn separately at 110.
    const QImage image = RenderPageImage(pages.front(), 50);
    // Runs only when a keep folder is set. Files are numbered from 1, e.g.
    // "classic-frxDailyRpt-1.png".
    for (std::size_t i = 0; !keep.isEmpty() && i < pages.size(); ++i)
      RenderPageImage(pages[i], 110).save(
          QStringLiteral("%1/%2-%3-%4.png").arg(keep, e.classic ? "classic" : "current", e.name).arg(i + 1));
    const double share = testsupport::InkShare(image);
    // Text and grid lines on a page that is still mostly paper.
    EXPECT_GT(share, 0.01);
    EXPECT_LT(share, 0.5);
  }
}

}  // namespace
