#pragma once
// What the export tests share: a canned meter whose every statement text is
// its own field name (so a text in the wrong place shows which field it came
// from), templates written into a temporary folder, and readers of the
// exported protocol.

#include "export/ZeltExport.h"
#include "platform/DateTime.h"
#include "platform/XmlDocument.h"
#include "tests/export/CannedMeter.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace zelttest {

inline TDateTime Day(int year, int month, int day) {
  TDateTime value = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, value));
  return value;
}

// Every text field of one kind filled with its own name.
inline CannedMeter::Texts NamedTexts(std::initializer_list<const char*> names) {
  CannedMeter::Texts texts;
  for (const char* name : names) texts[QString::fromLatin1(name)] = QString::fromLatin1(name);
  return texts;
}

inline void FillNamedTexts(CannedMeter& meter) {
  meter.DayTexts = NamedTexts({"QLab", "E2Lab", "T1Lab", "T2Lab", "T3Lab", "M1Lab", "M2Lab", "MinusDMLab",
                               "PlusDMLab", "V1Lab", "V2Lab", "MinusDVLab", "PlusDVLab", "M3Lab", "P1KgfLab",
                               "P2KgfLab", "P3KgfLab", "TimeLab", "ErrorMarks"});
  meter.FooterTexts = NamedTexts({"ItQLab", "ItE2Lab", "ItT1Lab", "ItT2Lab", "ItT3Lab", "ItM1Lab", "ItM2Lab",
                                  "ItMinusDMLab", "ItPlusDMLab", "ItV1Lab", "ItV2Lab", "ItMinusDVLab",
                                  "ItPlusDVLab", "ItM3Lab", "ItP1KgfLab", "ItP2KgfLab", "ItP3KgfLab", "ItTimeLab"});
  meter.SummaryTexts = NamedTexts({"S1QLab", "S2QLab", "S1E2Lab", "S2E2Lab", "S1M1Lab", "S2M1Lab", "S1M2Lab",
                                   "S2M2Lab", "S1V1Lab", "S2V1Lab", "S1V2Lab", "S2V2Lab", "S1M3Lab", "S2M3Lab",
                                   "S1TnarLab", "S2TnarLab", "TrabLab", "TminLab", "TmaxLab", "T4Lab", "T5Lab"});
  meter.SummaryTexts[QStringLiteral("DSQLab")] = QStringLiteral("12.5");
  meter.SummaryPeriodHeat = 12.345f;
}

// A page whose head holds the protocol's script; `protocol` is the content
// of AV_PROTOCOL.
inline QByteArray Page(const QByteArray& protocol) {
  return "<html>\n<head>\n<title>t</title>\n<script type=\"text/xml\" id=\"AVProtocol\"><AV_PROTOCOL>" + protocol +
         "</AV_PROTOCOL></script>\n</head>\n<body><p>x</p></body>\n</html>\n";
}

inline const QByteArray kTwoChannels = "<AV_HEADER><CHANNELS><C/><C/></CHANNELS></AV_HEADER>";

inline QStringList Names(const platform::XmlNode& node) {
  QStringList names;
  for (const platform::XmlNode& child : node.ChildElements()) names << child.Name();
  return names;
}

inline QString SourceFile(const QString& relative) {
  return QStringLiteral(KELVOR_SOURCE_DIR "/") + relative;
}

class ZeltTest : public ::testing::Test {
protected:
  ZeltTest() {
    request.DateFrom = Day(2024, 3, 1);
    request.DateTo = Day(2024, 3, 3);
    request.TemplateFolder = dir.path();
    request.SealConstant = QStringLiteral("ABCDEFGHIJ01234567");
    FillNamedTexts(meter);
  }

  // A fresh meter in the same place (meter objects cannot be copied).
  void NewMeter() {
    slot_.emplace();
    FillNamedTexts(meter);
  }

  void WriteTemplate(int type, const QByteArray& bytes) {
    QFile file(dir.filePath(ZeltStatementTypes()[type].TemplateFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  // Builds the statement of `type` from `page` and loads the result into `out`.
  QByteArray Export(int type, const QByteArray& page) {
    WriteTemplate(type, page);
    request.TypeItem = type;
    ZeltExport run(meter, request);
    const QByteArray bytes = run.BuildStatement();
    seal_text = run.SealText;
    out.LoadFromBytes(bytes, QStringLiteral("exported"));
    return bytes;
  }

  platform::XmlNode Protocol() const {
    for (const platform::XmlNode& child : out.DocumentElement().ChildNodeAt(0).ChildElements())
      if (child.Attribute(QStringLiteral("id")) == QLatin1String("AVProtocol"))
        return child.FindChild(QStringLiteral("AV_PROTOCOL"));
    ADD_FAILURE() << "no protocol";
    return {};
  }
  platform::XmlNode Header() const { return Protocol().FindChild(QStringLiteral("AV_HEADER")); }
  platform::XmlNode Data(const char* name) const {
    return Protocol().FindChild(QStringLiteral("AV_DATA")).FindChild(QString::fromLatin1(name));
  }
  QString Hash() const {
    return Protocol().FindChild(QStringLiteral("AV_HASH")).FindChild(QStringLiteral("HASH")).Text();
  }

  QTemporaryDir dir;
  std::optional<CannedMeter> slot_{std::in_place};
  CannedMeter& meter = *slot_;
  ZeltExportRequest request;
  platform::XmlDocument out;
  QString seal_text;
};

}  // namespace zelttest
