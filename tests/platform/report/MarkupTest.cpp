// Caption markup: subscripts as the templates write them, well-formed or not.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportText.h"

#include <QFontInfo>

using namespace platform;
using namespace platform::reporttext;

namespace {

// "M_{1}" notation of the expected runs: text in braces after "_" is a
// subscript, after "^" a superscript; "|" separates lines.
QString Notation(const std::vector<std::vector<Run>>& lines) {
  QStringList out;
  for (const auto& line : lines) {
    QString s;
    for (const Run& r : line) {
      if (r.style.sub) s += QStringLiteral("_{%1}").arg(r.text);
      else if (r.style.sup) s += QStringLiteral("^{%1}").arg(r.text);
      else if (r.style.bold) s += QStringLiteral("*%1*").arg(r.text);
      else s += r.text;
    }
    out << s;
  }
  return out.join(u'|');
}

TEST(ReportMarkup, ReadsTheCaptionsAsTheTemplatesStoreThem) {
  struct Case {
    const char* text;
    const char* runs;
  };
  const Case cases[] = {
      {"M<sub>1</sub>", "M_{1}"},
      {"t<sub>1</sub>-t<sub>2</sub>", "t_{1}-t_{2}"},
      // Unclosed: the subscript runs to the end of its line only.
      {"M<sub>1", "M_{1}"},
      {"a<sub>b\nc", "a_{b}|c"},
      {"Под. труб.\nM<sub>1", "Под. труб.|M_{1}"},
      // A backslash where the slash belongs still closes the tag.
      {"T<sub>раб<\\sub>+", "T_{раб}+"},
      // Opened twice, never closed.
      {"Д<sub>у2<sub>=", "Д_{у2=}"},
      // A "<" that starts no tag is text.
      {"V<sub>гв</sub><40°C, м³", "V_{гв}<40°C, м³"},
      {"a < b > c", "a < b > c"},
      {"<", "<"},
      {"<>", "<>"},
      {"<subway>", "<subway>"},
      // A closing tag with nothing open is dropped.
      {"a</sub>b", "ab"},
      {"<SUB>x</Sub>", "_{x}"},
      {"m<sup>3</sup>", "m^{3}"},
      {"<b>Итого</b>", "*Итого*"},
      {"x<sub>", "x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Notation(ParseMarkup(QString::fromUtf8(c.text), true)), QString::fromUtf8(c.runs)) << c.text;
}

TEST(ReportMarkup, WithoutHtmlTheTextIsTakenAsItStands) {
  EXPECT_EQ(Notation(ParseMarkup(QStringLiteral("M<sub>1</sub>"), false)), "M<sub>1</sub>");
  EXPECT_EQ(PlainText(QStringLiteral("M<sub>1</sub> и M<sub>2"), true), "M1 и M2");
}

TEST(ReportMarkup, ArialIsDrawnWithItsMetricTwin) {
  EXPECT_EQ(SubstituteFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(SubstituteFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(SubstituteFamily("DejaVu Sans"), "DejaVu Sans");
  const QFont font = MakeFont(TfrxFont{}, Style{});
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
}

TEST(ReportMarkup, WrappingKeepsASubscriptWithItsLetter) {
  TfrxFont font;
  // Narrow enough for one "word" a line.
  const Layout layout = LayoutText(QStringLiteral("Масса M<sub>1</sub>"), true, font, true, 12);
  ASSERT_EQ(layout.lines.size(), 2u);
  ASSERT_EQ(layout.lines[1].runs.size(), 2u);
  EXPECT_EQ(layout.lines[1].runs[0].text, "M");
  EXPECT_EQ(layout.lines[1].runs[1].text, "1");
  EXPECT_GT(layout.lines[1].runs[1].shift, 0);
  EXPECT_LT(layout.lines[1].runs[1].font.pixelSize(), layout.lines[1].runs[0].font.pixelSize());
  // A word longer than the box is broken, never lost.
  const Layout broken = LayoutText(QStringLiteral("Теплосчётчик"), false, font, true, 6);
  QString joined;
  for (const LaidLine& line : broken.lines)
    for (const LaidRun& run : line.runs) joined += run.text;
  EXPECT_GT(broken.lines.size(), 1u);
  EXPECT_EQ(joined, "Теплосчётчик");
  EXPECT_TRUE(broken.brokenWords);
  EXPECT_FALSE(layout.brokenWords) << "wrapped between words only";
}

TEST(ReportMarkup, MalformedTagsDoNotBreakThePage) {
  auto report = reporttest::Load(R"({"pages": [{"bands": [
    {"band": "ReportTitle", "height": 40, "html": true, "objects": [
      {"name": "A", "text": "T<sub>раб<\\sub>+", "top": 0, "height": 5},
      {"name": "B", "text": "Д<sub>у2<sub>=", "top": 5, "height": 5},
      {"name": "C", "text": "V<sub>гв</sub><40°C, м³", "top": 10, "height": 5},
      {"name": "D", "text": "Под. труб.\nM<sub>1", "top": 15, "height": 10},
      {"name": "E", "text": "</sub>после<sub", "top": 25, "height": 5}]}]}]})");
  ASSERT_TRUE(report);
  ASSERT_TRUE(report->PrepareReport());
  QTemporaryDir dir;
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.FileName = dir.filePath(QStringLiteral("markup.pdf"));
  ASSERT_TRUE(report->Export(&pdf));
  const QString text = QString::fromUtf8(reporttest::Run("pdftotext", {pdf.FileName, "-"}));
  for (const char* expected : {"раб", "у2=", "<40°C, м³", "Под. труб.", "после<sub"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("<\\sub>")));
}

}  // namespace
