#pragma once
// Prepared pages: what the engine made of a template, ready to draw, print,
// export or save. Every object is a framed text box at its place on the page
// (mm); texts are final (placeholders expanded), layout happens when drawn,
// so a saved and reopened report draws exactly the same.
//
// Prepared-report files (".fp3") are our own XML format. Files written by
// other report programs are refused.

#include "platform/report/ReportObjects.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

// No prepared report of the most pages a file may hold comes near this.
constexpr std::int64_t kMaxPreparedReportSize = 512 * 1024 * 1024;

struct TfrxPreparedObject {
  QString Name;  // the template view's name, for tests and searches
  QRectF Rect;   // mm on the page
  QString Text;  // lines separated by "\n"
  TfrxFont Font;
  TfrxHAlign HAlign = TfrxHAlign::haLeft;
  TfrxVAlign VAlign = TfrxVAlign::vaTop;
  bool WordWrap = true;
  bool AllowHTMLTags = false;
  double GapX = 0.5, GapY = 0.3;
  TfrxFrame Frame;
  QColor Fill;  // invalid: transparent

  bool operator==(const TfrxPreparedObject&) const = default;
};

struct TfrxPreparedPage {
  double Width = 210, Height = 297;  // mm, as the page lies
  bool Landscape = false;
  std::vector<TfrxPreparedObject> Objects;

  bool operator==(const TfrxPreparedPage&) const = default;
};

class TfrxPreparedPages {
public:
  const std::vector<TfrxPreparedPage>& Pages() const { return pages_; }
  std::vector<TfrxPreparedPage>& Pages() { return pages_; }
  int Count() const { return int(pages_.size()); }
  void Clear() { pages_.clear(); }

  // The document name the pages were prepared under.
  QString Name;

  // Our prepared-report format. Save: false when the file cannot be written.
  bool SaveToFile(const QString& fileName) const;
  QByteArray SaveToBytes() const;
  // Load: false, with the pages left as they were, when the file cannot be
  // read or is not a prepared report of this program; error (if given) then
  // says why, for the log. A file larger than `maxSize` is refused before
  // it is read.
  bool LoadFromFile(const QString& fileName, QString* error = nullptr,
                    std::int64_t maxSize = kMaxPreparedReportSize);
  bool LoadFromBytes(const QByteArray& bytes, QString* error = nullptr);

  bool operator==(const TfrxPreparedPages&) const = default;

private:
  std::vector<TfrxPreparedPage> pages_;
};

// File-type text of prepared reports for the file dialogs.
inline const QString kPreparedReportFilter = QStringLiteral("Файл отчёта (*.FP3)|*.FP3");
inline const QString kPreparedReportExt = QStringLiteral(".fp3");

}  // namespace platform
