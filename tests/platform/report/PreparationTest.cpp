// The order in which the engine calls the report's events while it prepares
// a report, and what handlers may change on the way.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/ReportObjects.h"
#include "tests/support/ScriptedDialogs.h"

#include <stdexcept>

using namespace platform;
using reporttest::Load;
using reporttest::Texts;

namespace {

// Notes every event; the first value event answers "<name>?", the second
// notes what it saw and answers the name itself.
struct Recorder {
  // One entry per event, in the order the engine calls them.
  QStringList log;

  void Install(TfrxReport& report) {
    report.OnBeginDoc = [this](TfrxComponent*) { log << QStringLiteral("begin"); };
    report.OnBeforePrint = [this](TfrxComponent* c) { log << QStringLiteral("print ") + c->Name(); };
    // OnGetValue runs first for each placeholder and answers "<name>?"; OnNewGetValue runs next,
    // sees that answer, and replaces it with the bare name, which is what gets printed.
    report.OnGetValue = [this](const QString& name, QVariant& value) {
      log << QStringLiteral("get ") + name;
      value = name + u'?';
    };
    report.OnNewGetValue = [this](TfrxComponent* sender, const QString& name, QVariant& value) {
      // The sender is the report itself, so the expected log reads "from TfrxReport".
      log << QStringLiteral("new %1 saw %2 from %3").arg(name, value.toString(), sender->ClassName());
      value = name;
    };
  }
};

// Every band kind on one page; the MasterData band names the data set "ds", which the test adds at
// run time, and the summary names "Kid" as its child band.
const char* kOnePage = R"({
  "name": "Order",
  "pages": [{"name": "Page1", "bands": [
    {"band": "ReportTitle", "name": "Title", "height": 10, "objects": [
      {"name": "A", "text": "[a1] and [a2]", "width": 50},
      {"name": "B", "text": "[b]", "left": 60, "width": 50}]},
    {"band": "Header", "name": "Head", "height": 5, "objects": [{"name": "H", "text": "Заголовок"}]},
    {"band": "MasterData", "name": "Rows", "dataset": "ds", "height": 5, "objects": [
      {"name": "R", "text": "[row]"}]},
    {"band": "Footer", "name": "Totals", "height": 5, "objects": [{"name": "F", "text": "[tot]"}]},
    {"band": "ReportSummary", "name": "Sum", "height": 5, "child": "Kid", "objects": [
      {"name": "S", "text": "[s]"}]},
    {"band": "Child", "name": "Kid", "height": 5, "objects": [{"name": "C", "text": "[c]"}]},
    {"band": "PageFooter", "name": "Foot", "height": 5, "objects": [
      {"name": "P", "text": "[PAGE#]", "width": 20}, {"name": "Q", "text": "[q]", "left": 30, "width": 20}]}
  ]}]})";

TEST(ReportPreparation, EventsFollowBandsObjectsAndPlaceholdersInOrder) {
  auto report = Load(kOnePage);
  ASSERT_TRUE(report);
  TfrxUserDataSet ds(QStringLiteral("ds"));
  // Two records make the MasterData band, its memo and its placeholder repeat twice.
  ds.RangeEndCount = 2;
  report->AddDataSet(&ds);
  Recorder rec;
  rec.Install(*report);

  ASSERT_TRUE(report->PrepareReport());

  // value(name) builds the two log lines each placeholder yields: OnGetValue, then OnNewGetValue
  // seeing "<name>?".
  auto value = [](const char* name) {
    return QStringList{QStringLiteral("get %1").arg(QLatin1String(name)),
                       QStringLiteral("new %1 saw %1? from TfrxReport").arg(QLatin1String(name))};
  };
  // Begin comes first, then the page, then each band in template order followed by its objects,
  // each object's placeholders left to right ("a1" before "a2").
  QStringList expected{QStringLiteral("begin"), QStringLiteral("print Page1"), QStringLiteral("print Title"),
                       QStringLiteral("print A")};
  expected << value("a1") << value("a2") << QStringLiteral("print B") << value("b");
  expected << QStringLiteral("print Head") << QStringLiteral("print H");
  for (int row = 0; row < 2; ++row) expected << QStringLiteral("print Rows") << QStringLiteral("print R") << value("row");
  expected << QStringLiteral("print Totals") << QStringLiteral("print F") << value("tot");
  expected << QStringLiteral("print Sum") << QStringLiteral("print S") << value("s");
  expected << QStringLiteral("print Kid") << QStringLiteral("print C") << value("c");
  // The page number is the engine's own: no value event for it.
  expected << QStringLiteral("print Foot") << QStringLiteral("print P") << QStringLiteral("print Q") << value("q");
  EXPECT_EQ(rec.log, expected);

  ASSERT_EQ(report->PreparedPages().Count(), 1);
  const TfrxPreparedPage& page = report->PreparedPages().Pages()[0];
  // The prepared text holds the handlers' answers with no trailing line break.
  EXPECT_EQ(Texts(page, "A"), QStringList{"a1 and a2"});
  EXPECT_EQ(Texts(page, "R"), (QStringList{"row", "row"}));
  EXPECT_EQ(Texts(page, "P"), QStringList{"1"});
  // The template keeps its placeholders for the next preparation.
  EXPECT_EQ(static_cast<TfrxMemoView*>(report->FindObject("A"))->Text(), "[a1] and [a2]\r\n");
}

// A small page: 65 mm high, 10 mm margins, a 5 mm page footer; the title and
// the header take 15 mm, so the first page has room for five 5 mm rows.
const char* kTwoPages = R"({
  "pages": [{"paper": [100, 65], "margins": [10, 10, 10, 10], "bands": [
    {"band": "ReportTitle", "name": "Title", "height": 10, "objects": [{"name": "T", "text": "Отчёт"}]},
    {"band": "Header", "name": "Head", "height": 5, "reprint": true, "objects": [{"name": "H", "text": "Дата"}]},
    {"band": "MasterData", "name": "Rows", "dataset": "ds", "height": 5, "objects": [{"name": "R", "text": "[row]"}]},
    {"band": "PageFooter", "name": "Foot", "height": 5, "objects": [{"name": "P", "text": "Стр. [PAGE#]"}]}
  ]}]})";

TEST(ReportPreparation, RowsThatDoNotFitGoToTheNextPageUnderTheReprintedHeader) {
  auto report = Load(kTwoPages);
  ASSERT_TRUE(report);
  TfrxUserDataSet ds(QStringLiteral("ds"));
  // Seven records: five fit on the first page, so two move to the second.
  ds.RangeEndCount = 7;
  report->AddDataSet(&ds);
  QStringList log;
  // Only bands are logged; the dynamic_cast filters out pages and memos.
  report->OnBeforePrint = [&](TfrxComponent* c) {
    if (dynamic_cast<TfrxBand*>(c)) log << c->Name();
  };
  report->OnGetValue = [&](const QString& name, QVariant& value) {
    if (name == QLatin1String("row")) {
      // The first record's RecNo is 0, as the expected "1" to "7" show, so the printed number is
      // RecNo() + 1.
      value = ds.RecNo() + 1;
      log << QStringLiteral("row %1").arg(ds.RecNo() + 1);
    }
  };

  ASSERT_TRUE(report->PrepareReport());
  const auto& pages = report->PreparedPages().Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Texts(pages[0], "H"), QStringList{"Дата"});
  EXPECT_EQ(Texts(pages[1], "H"), QStringList{"Дата"});
  EXPECT_EQ(Texts(pages[0], "R"), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Texts(pages[1], "R"), (QStringList{"6", "7"}));
  EXPECT_EQ(Texts(pages[0], "P"), QStringList{"Стр. 1"});
  EXPECT_EQ(Texts(pages[1], "P"), QStringList{"Стр. 2"});
  // The report title is printed on the first page only.
  EXPECT_TRUE(Texts(pages[1], "T").isEmpty());
  // Row 6 is expanded once, before it is found not to fit; the old page's
  // footer and the new page's header follow, then the row is placed.
  const QStringList expected{"Title", "Head", "Rows", "row 1", "Rows", "row 2", "Rows", "row 3",
                             "Rows",  "row 4", "Rows", "row 5", "Rows", "row 6", "Foot", "Head",
                             "Rows",  "row 7", "Foot"};
  EXPECT_EQ(log, expected);
  // The moved row sits right under the reprinted header.
  const TfrxPreparedObject* head = reporttest::Find(pages[1], "H");
  const TfrxPreparedObject* row = reporttest::Find(pages[1], "R");
  ASSERT_TRUE(head && row);
  // The second page starts at its 10 mm top margin with the header, and the row comes 5 mm lower,
  // right under the 5 mm header.
  EXPECT_DOUBLE_EQ(head->Rect.top(), 10);
  EXPECT_DOUBLE_EQ(row->Rect.top(), 15);
}

// "rows": 2 gives two instances of the band without a data set; only QLab is framed, and nothing
// answers Plain's placeholder.
const char* kRow = R"({
  "pages": [{"bands": [
    {"band": "MasterData", "name": "MasterData", "rows": 2, "height": 5, "objects": [
      {"name": "DateLab", "text": "[DateLab]", "width": 20},
      {"name": "QLab", "text": "[QLab]", "left": 20, "width": 20, "frame": "all"},
      {"name": "Plain", "text": "[nobody] answers", "left": 40, "width": 40}]}
  ]}]})";

TEST(ReportPreparation, HandlersChangeSiblingsOfTheSameBandInstance) {
  auto report = Load(kRow);
  ASSERT_TRUE(report);
  int row = 0;
  QStringList dateTextSeen;
  // OnNewGetValue counts band instances through DateLab, the first placeholder of each instance,
  // and uses the count to style the row.
  report->OnNewGetValue = [&](TfrxComponent*, const QString& name, QVariant& value) {
    if (name == QLatin1String("DateLab")) {
      ++row;
      value = row == 1 ? QStringLiteral("01.02.2024") : QStringLiteral("Итого");
      // The totals row is bold; a day row is not.
      auto* master = report->FindObject("MasterData");
      // The band's template memos are changed while DateLab is being expanded, so the bold font
      // reaches DateLab's own prepared copy as well as QLab's.
      for (TfrxComponent* c : master->FindObjectsOfClass("TfrxMemoView"))
        static_cast<TfrxMemoView*>(c)->Font().Bold = row == 2;
    }
    if (name == QLatin1String("QLab")) {
      auto* date = static_cast<TfrxMemoView*>(report->FindObject("DateLab"));
      dateTextSeen << date->Text();
      // Row 1 keeps its left line and row 2 loses it, so row 2's frame is ftAll minus ftLeft.
      static_cast<TfrxMemoView*>(report->FindObject("QLab"))->Frame().Set(ftLeft, row == 1);
      value = 12.5;
    }
  };

  ASSERT_TRUE(report->PrepareReport());
  const TfrxPreparedPage& page = report->PreparedPages().Pages()[0];
  // A memo expanded earlier in the band reads as its expanded text.
  EXPECT_EQ(dateTextSeen, (QStringList{"01.02.2024\r\n", "Итого\r\n"}));
  std::vector<const TfrxPreparedObject*> dates, values, plains;
  for (const auto& o : page.Objects) {
    if (o.Name == QLatin1String("DateLab")) dates.push_back(&o);
    if (o.Name == QLatin1String("QLab")) values.push_back(&o);
    if (o.Name == QLatin1String("Plain")) plains.push_back(&o);
  }
  ASSERT_EQ(dates.size(), 2u);
  ASSERT_EQ(values.size(), 2u);
  // The bold font set by DateLab's handler reaches DateLab itself and QLab.
  EXPECT_FALSE(dates[0]->Font.Bold);
  EXPECT_TRUE(dates[1]->Font.Bold);
  EXPECT_TRUE(values[1]->Font.Bold);
  EXPECT_EQ(values[0]->Frame.Typ, unsigned(ftAll));
  EXPECT_EQ(values[1]->Frame.Typ, unsigned(ftRight | ftTop | ftBottom));
  // The double 12.5 prints as "12.5".
  EXPECT_EQ(values[0]->Text, "12.5");
  // Nobody answers: the placeholder prints nothing.
  EXPECT_EQ(plains[0]->Text, " answers");
}

// HideZeros blanks integer and floating zero only; a text reading "0.000" is printed as it stands,
// and an empty value prints nothing either way.
TEST(ReportPreparation, HideZerosBlanksNumbersThatAreZeroOnly) {
  struct Case {
    const char* label;
    QVariant value;
    bool hideZeros;
    QString printed;
  };
  const Case cases[] = {
      {"integer zero", QVariant(0), true, ""},
      {"floating zero", QVariant(0.0), true, ""},
      {"zero kept without the option", QVariant(0), false, "0"},
      {"a text that reads zero is printed", QVariant(QStringLiteral("0.000")), true, "0.000"},
      {"a number other than zero", QVariant(2.25), true, "2.25"},
      {"an integer", QVariant(17), true, "17"},
      {"no value", QVariant(), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The two templates differ only in "hideZeros".
    auto report = Load(c.hideZeros ? R"({"pages": [{"bands": [{"band": "ReportTitle", "objects": [
        {"name": "M", "text": "[v]", "hideZeros": true}]}]}]})"
                                   : R"({"pages": [{"bands": [{"band": "ReportTitle", "objects": [
        {"name": "M", "text": "[v]"}]}]}]})");
    ASSERT_TRUE(report);
    // Every placeholder gets the case's value.
    report->OnGetValue = [&](const QString&, QVariant& value) { value = c.value; };
    ASSERT_TRUE(report->PrepareReport());
    EXPECT_EQ(Texts(report->PreparedPages().Pages()[0], "M"), QStringList{c.printed});
  }
}

TEST(ReportPreparation, StretchedRowGrowsToItsTallestCellAndPushesTheRest) {
  auto report = Load(R"({"pages": [{"bands": [
    {"band": "MasterData", "name": "Rows", "rows": 2, "height": 5, "stretched": true, "objects": [
      {"name": "Long", "text": "[text]", "width": 15, "stretch": "max", "frame": "all"},
      {"name": "Short", "text": "x", "left": 15, "width": 15, "stretch": "max", "frame": "all"}]}]}]})");
  ASSERT_TRUE(report);
  int calls = 0;
  // Only the first call, row 1's placeholder, gets the long text; the second row gets "1".
  report->OnGetValue = [&](const QString&, QVariant& value) {
    value = ++calls == 1 ? QStringLiteral("один два три четыре пять шесть") : QStringLiteral("1");
  };
  ASSERT_TRUE(report->PrepareReport());
  const auto& objects = report->PreparedPages().Pages()[0].Objects;
  // Two cells per row, in row order: Long and Short of row 1, then of row 2.
  ASSERT_EQ(objects.size(), 4u);
  // Row 1 wraps to several lines; both its cells take the new height.
  EXPECT_GT(objects[0].Rect.height(), 9.0);
  EXPECT_DOUBLE_EQ(objects[1].Rect.height(), objects[0].Rect.height());
  // Row 2 starts below the grown row and keeps the template height.
  EXPECT_DOUBLE_EQ(objects[2].Rect.top(), objects[0].Rect.bottom());
  EXPECT_DOUBLE_EQ(objects[2].Rect.height(), 5.0);
}

// A numbered table header: the captions reach down to the row of numbers,
// not over it, also when a caption's text makes the header grow.
TEST(ReportPreparation, CaptionsOfANumberedHeaderEndAboveItsNumbers) {
  // A short group caption, then one long enough to wrap in the 15 mm column and make the header
  // grow.
  for (const char* group : {"Масса", "Масса теплоносителя за сутки по подающему и обратному трубопроводу, т"}) {
    SCOPED_TRACE(group);
    // Two caption levels of 6 and 8 mm, and "numbered" adds a 4 mm row of column numbers; the
    // group caption stands over the M1 column.
    const QByteArray json = QStringLiteral(R"({"pages": [{"bands": [{"table": {
      "frame": "all", "valign": "center",
      "header": {"name": "Header1", "rowHeights": [6, 8], "numbered": true, "numberHeight": 4},
      "data": {"name": "MasterData", "rows": 1, "height": 5},
      "columns": [
        {"caption": "Дата", "captionName": "DateCaption", "var": "DateLab", "width": "20mm"},
        {"caption": "%1", "columns": [
          {"caption": "Под. труб.\nM<sub>1", "captionName": "M1CaptionMemo", "var": "M1Lab", "width": "15mm"}]}]}}]}]})")
                                .arg(QString::fromUtf8(group))
                                .toUtf8();
    auto report = Load(json.constData());
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->PrepareReport());
    const TfrxPreparedPage& page = report->PreparedPages().Pages()[0];
    // Matches the prepared text exactly; the caption keeps its markup in the prepared object.
    const auto find = [&](const QString& text) -> const TfrxPreparedObject* {
      for (const TfrxPreparedObject& o : page.Objects)
        if (o.Text == text) return &o;
      return nullptr;
    };
    const TfrxPreparedObject* date = find(QStringLiteral("Дата"));
    const TfrxPreparedObject* m1 = find(QStringLiteral("Под. труб.\nM<sub>1"));
    const TfrxPreparedObject* one = find(QStringLiteral("1"));
    const TfrxPreparedObject* two = find(QStringLiteral("2"));
    ASSERT_TRUE(date && m1 && one && two);
    // "Дата" spans both caption levels and ends at the top of its number "1"; the M1 caption, on
    // the second level, ends at the top of "2".
    EXPECT_DOUBLE_EQ(date->Rect.bottom(), one->Rect.top());
    EXPECT_DOUBLE_EQ(m1->Rect.bottom(), two->Rect.top());
    EXPECT_DOUBLE_EQ(one->Rect.height(), 4.0);
  }
}

TEST(ReportPreparation, AHandlerThatThrowsEndsThePreparationWithAnErrorBox) {
  auto report = Load(kRow);
  ASSERT_TRUE(report);
  report->OnGetValue = [](const QString&, QVariant&) { throw std::runtime_error("сбой"); };
  // The message box shows the exception text with a period appended.
  testsupport::Dialogs().Expect("KelvorM", "сбой.");
  EXPECT_FALSE(report->PrepareReport());
  // No pages are kept after the failure.
  EXPECT_EQ(report->PreparedPages().Count(), 0);
  // The template's texts are back in place.
  EXPECT_EQ(static_cast<TfrxMemoView*>(report->FindObject("DateLab"))->Text(), "[DateLab]\r\n");
}

TEST(ReportPreparation, OpenEndedDataSetStopsWhenItSaysSo) {
  auto report = Load(kRow);
  ASSERT_TRUE(report);
  TfrxUserDataSet ds(QStringLiteral("ds"));
  ds.RangeEnd = TfrxRangeEnd::reLast;
  // With reLast the data set is open-ended; OnCheckEOF reports the end once RecNo reaches 3, after
  // records 0, 1 and 2.
  ds.OnCheckEOF = [&](bool& eof) { eof = ds.RecNo() >= 3; };
  // Attached directly to the band, the data set decides the row count instead of the template's
  // "rows": 2.
  static_cast<TfrxMasterData*>(report->FindObject("MasterData"))->DataSet = &ds;
  ASSERT_TRUE(report->PrepareReport());
  EXPECT_EQ(Texts(report->PreparedPages().Pages()[0], "Plain").size(), 3);
}

TEST(ReportObjects, FindsObjectsByNameAndClass) {
  auto report = Load(kOnePage);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->FindObject("Rows")->ClassName(), "TfrxMasterData");
  EXPECT_TRUE(report->FindObject("Rows")->InheritsFrom("TfrxBand"));
  // An unknown name gives null.
  EXPECT_EQ(report->FindObject("missing"), nullptr);
  QStringList memos;
  for (TfrxComponent* c : report->FindObject("Title")->FindObjectsOfClass("TfrxMemoView")) memos << c->Name();
  EXPECT_EQ(memos, (QStringList{"A", "B"}));
  // kOnePage has seven bands: Title, Head, Rows, Totals, Sum, Kid and Foot.
  EXPECT_EQ(report->FindObjectsOfClass("TfrxBand").size(), 7u);
}

TEST(ReportObjects, MemoTextReadsLikeAStringList) {
  struct Case {
    QString set;
    QStringList lines;
    QString text;
  };
  // Lines split on "\n" or "\r\n"; Text ends every line with CRLF, so a single trailing CRLF adds
  // no empty line, an empty middle line is kept, and empty text has no lines.
  const Case cases[] = {
      {"Итого", {"Итого"}, "Итого\r\n"},
      {"Итого\r\n", {"Итого"}, "Итого\r\n"},
      {"a\nb", {"a", "b"}, "a\r\nb\r\n"},
      {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    TfrxMemoView memo;
    memo.SetText(c.set);
    EXPECT_EQ(memo.Lines(), c.lines) << c.set.toStdString();
    EXPECT_EQ(memo.Text(), c.text) << c.set.toStdString();
  }
}

}  // namespace
