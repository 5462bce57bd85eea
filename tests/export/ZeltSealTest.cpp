// The seal: what it digests, how, and what it does not cover.

#include "tests/export/ZeltFixture.h"

#include "common/Uses.h"

#include <functional>

using platform::XmlNode;
using namespace zelttest;

namespace {

// Adds nothing to ZeltTest; Export, Hash, seal_text and NewMeter come from the fixture.
class ZeltSealTest : public ZeltTest {};

TEST_F(ZeltSealTest, TheDigestIsOfTheCodePagesBytes) {
  const TDateTime now = Day(2024, 4, 2) + 0.5;
  platform::SetNowOverride(&now);
  platform::XmlDocument document;
  // Page("") is a page whose protocol holds no header or sums, so the seal text set below is the
  // only input.
  document.LoadFromBytes(Page(""), QStringLiteral("t"));
  ZeltExport run(meter, request);
  // FindProtocolNodes has to run before WriteSeal, which writes into the HashNode it locates.
  run.FindProtocolNodes(document);
  run.SealText = QStringLiteral(
      "<DATAFROM>01.03.2024</DATAFROM><DATATO>31.03.2024</DATATO><TYPE>QX-61</TYPE><SERIAL>1234</SERIAL>"
      "<RECORDS_SUM><Q>12.34</Q><T1>Итого</T1></RECORDS_SUM>");
  run.WriteSeal();
  // The same text's UTF-8 bytes would give e990a998...
  EXPECT_EQ(run.HashNode.FindChild(QStringLiteral("HASH")).Text(), QStringLiteral("5570609e44864565068a7af612e3d734"));
  EXPECT_EQ(run.HashNode.FindChild(QStringLiteral("VENDOR")).Text(), QStringLiteral("Келвор инжиниринг"));
  EXPECT_EQ(run.HashNode.FindChild(QStringLiteral("VENDOR_SOFT")).Text(), ReportFooterText(true));
  // WriteSeal leaves SealText ending with the request's seal constant.
  EXPECT_TRUE(run.SealText.endsWith(QStringLiteral("ABCDEFGHIJ01234567")));
}

// Four header elements as they stand, template attributes included; the
// sum without any blank or line end, in its tags too.
TEST_F(ZeltSealTest, TheSealedText) {
  // DATAFROM keeps its attributes, and its blank content is replaced by the first day; DATATO,
  // TYPE and SERIAL are added; blanks and line ends go from the sum, so the tag "<RECORDS_SUM
  // unit=" becomes "<RECORDS_SUMunit=", and the fields are filled from the sum labels.
  Export(kZeltCO,
         Page("<AV_HEADER><DATAFROM kind=\"d\" note=\"a b\"> </DATAFROM><CHANNELS><C/><C/></CHANNELS></AV_HEADER>"
              "<AV_DATA><RECORDS_SUM unit=\"Гкал\">\n  <Q/>\n  <T1>\t</T1>\n</RECORDS_SUM></AV_DATA>"));
  EXPECT_EQ(seal_text,
            QStringLiteral("<DATAFROM kind=\"d\" note=\"a b\">01.03.2024</DATAFROM><DATATO>03.03.2024</DATATO>"
                           "<TYPE>QX-61</TYPE><SERIAL>1234</SERIAL>"
                           "<RECORDS_SUMunit=\"Гкал\"><Q>ItQLab</Q><T1>ItT1Lab</T1><T2>ItT2Lab</T2>"
                           "<G1>ItM1Lab</G1><G2>ItM2Lab</G2><dGminus>ItMinusDMLab</dGminus>"
                           "<dGplus>ItPlusDMLab</dGplus><dVminus/><dVplus/><V1/><V2/><P1>ItP1KgfLab</P1>"
                           "<P2>ItP2KgfLab</P2><P3>ItP3KgfLab</P3><Tnar>ItTimeLab</Tnar></RECORDS_SUM>"
                           "ABCDEFGHIJ01234567"));
}

// A namespace declared on the page's root is not part of an element's
// markup: the sealed names stay plain (a reader that resolves namespaces
// must write them back without prefixes to check the seal).
TEST_F(ZeltSealTest, ANamespacedPageSealsPlainNames) {
  // The default namespace sits on html, and the sealed tags still appear with no prefix or xmlns
  // attribute.
  Export(kZeltCO, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><script id=\"AVProtocol\"><AV_PROTOCOL>" +
                      kTwoChannels + "</AV_PROTOCOL></script></head></html>");
  EXPECT_TRUE(seal_text.startsWith(QStringLiteral("<DATAFROM>01.03.2024</DATAFROM><DATATO>")))
      << seal_text.toStdString();
  EXPECT_TRUE(seal_text.contains(QStringLiteral("<RECORDS_SUM><Q>ItQLab</Q>"))) << seal_text.toStdString();
}

TEST_F(ZeltSealTest, WhatTheSealCovers) {
  const QByteArray page = Page(kTwoChannels + "<AV_DATA><RECORDS_SUM><Q/><T1/></RECORDS_SUM></AV_DATA>");
  Export(kZeltTE, page);
  // The hash of the unchanged export is the base every case is compared with.
  const QString base = Hash();
  ASSERT_EQ(base.size(), 32);

  using Change = std::function<QByteArray(CannedMeter&, ZeltExportRequest&)>;
  const struct {
    const char* what;
    Change change;
    bool changes_seal;
  } cases[] = {
      {"the last day", [&](CannedMeter&, ZeltExportRequest& r) { r.DateTo += 1; return page; }, true},
      {"the statement type", [&](CannedMeter&, ZeltExportRequest& r) { r.TypeItem = kZeltGVS; return page; }, true},
      {"the meter number", [&](CannedMeter& m, ZeltExportRequest&) { m.SetSerialNumber(4321); return page; }, true},
      {"a sum's text",
       [&](CannedMeter& m, ZeltExportRequest&) {
         // "70.1" differs from the default sum text, so the seal must change.
         m.FooterTexts[QStringLiteral("ItT1Lab")] = QStringLiteral("70.1");
         return page;
       },
       true},
      {"an attribute of DATAFROM",
       [](CannedMeter&, ZeltExportRequest&) {
         return Page("<AV_HEADER><DATAFROM a=\"1\"/><CHANNELS><C/><C/></CHANNELS></AV_HEADER>"
                     "<AV_DATA><RECORDS_SUM><Q/><T1/></RECORDS_SUM></AV_DATA>");
       },
       true},
      {"an attribute of TYPE",
       [](CannedMeter&, ZeltExportRequest&) {
         return Page("<AV_HEADER><TYPE a=\"1\"/><CHANNELS><C/><C/></CHANNELS></AV_HEADER>"
                     "<AV_DATA><RECORDS_SUM><Q/><T1/></RECORDS_SUM></AV_DATA>");
       },
       true},
      {"the customer", [&](CannedMeter&, ZeltExportRequest& r) { r.Customer = QStringLiteral("Другой"); return page; },
       false},
      {"the phone", [&](CannedMeter&, ZeltExportRequest& r) { r.Phone = QStringLiteral("123"); return page; }, false},
      {"the responsible person",
       [&](CannedMeter&, ZeltExportRequest& r) { r.Responsible = QStringLiteral("Петров"); return page; }, false},
      {"the address", [&](CannedMeter& m, ZeltExportRequest&) { m.Address = QStringLiteral("ул. Мира"); return page; },
       false},
      {"a day's texts",
       [&](CannedMeter& m, ZeltExportRequest&) {
         m.DayTexts[QStringLiteral("QLab")] = QStringLiteral("9.9");
         return page;
       },
       false},
      {"the counters",
       [&](CannedMeter& m, ZeltExportRequest&) {
         m.SummaryTexts[QStringLiteral("TrabLab")] = QStringLiteral("1.0");
         return page;
       },
       false},
      {"the readings",
       [&](CannedMeter& m, ZeltExportRequest&) {
         m.SummaryTexts[QStringLiteral("S1QLab")] = QStringLiteral("1.0");
         return page;
       },
       false},
      {"blanks in a sum's text",
       [&](CannedMeter& m, ZeltExportRequest&) {
         // With its space, tab, CR and LF removed this text is the default "ItT1Lab", so an
         // unchanged seal shows every such blank is stripped.
         m.FooterTexts[QStringLiteral("ItT1Lab")] = QStringLiteral(" It T1\tLab\r\n");
         return page;
       },
       false},
      {"the sum's layout in the template",
       [](CannedMeter&, ZeltExportRequest&) {
         return Page(kTwoChannels + "<AV_DATA>\n<RECORDS_SUM>\n\t<Q/>\n\t<T1> </T1>\n</RECORDS_SUM>\n</AV_DATA>");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh meter and a copy of the request, so changes from one case do
    // not carry into the next.
    NewMeter();
    ZeltExportRequest changed = request;
    const QByteArray changed_page = c.change(meter, changed);
    // Export reads the fixture's request, so the changed copy is swapped in for the export and
    // swapped back after, leaving the original for the next case.
    std::swap(request, changed);
    Export(request.TypeItem, changed_page);
    std::swap(request, changed);
    // Each case must move the hash exactly as changes_seal says: a change that should not move it
    // fails the test too.
    EXPECT_EQ(Hash() != base, c.changes_seal);
  }
}

}  // namespace
