/*
 * Keeps a list of every live export filter and runs the shared export path: an optional save
 * dialog with an open-after check box, the replace question, the write, an error box, and opening
 * the result. Subclasses supply WritePages, which Export calls once a file name is settled. PDF
 * goes through QPdfWriter, with its document information then added as an incremental update. JPEG
 * is written as one tall image or as one file per page.
 */
#include "platform/report/ExportFilters.h"

#include "platform/Dialogs.h"
#include "platform/File.h"
#include "platform/FileDialogs.h"
#include "platform/Shell.h"
#include "platform/report/ReportFolder.h"
#include "platform/report/ReportRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A function-local static exists before the first filter is constructed, whatever the order of
// static objects. It holds pointers without owning them: each filter adds itself in its
// constructor and removes itself in its destructor.
std::vector<TfrxCustomExportFilter*>& Registry() {
  static std::vector<TfrxCustomExportFilter*> filters;
  return filters;
}

// The largest side a JPEG image can have.
constexpr int kMaxJpegSide = 65500;

// QPageSize takes the short side then the long side, and orientation comes from the page: a page
// 297 mm wide and 210 mm high becomes size 210×297 in landscape. Margins are zero, so the drawing
// covers the whole sheet.
QPageLayout LayoutOf(const TfrxPreparedPage& page) {
  const double shortSide = std::min(page.Width, page.Height);
  const double longSide = std::max(page.Width, page.Height);
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  return QPageLayout(size, page.Width > page.Height ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF());
}

// A PDF text string: UTF-16BE with its byte-order mark, written in hex.
QByteArray PdfText(const QString& text) {
  QByteArray hex = "<FEFF";
  // Each UTF-16 code unit becomes four uppercase hex digits: "Я" (U+042F) gives <FEFF042F>. A
  // surrogate pair comes through as its two units.
  for (QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return hex + '>';
}

}  // namespace

// ---- Base filter ------------------------------------------------------------

TfrxCustomExportFilter::TfrxCustomExportFilter() { Registry().push_back(this); }

TfrxCustomExportFilter::~TfrxCustomExportFilter() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// A copy, so the caller's list does not change as filters come and go.
std::vector<TfrxCustomExportFilter*> RegisteredExportFilters() { return Registry(); }

// Takes the first '|' section of FilterDesc, trimmed, cut before its first '(' unless the '(' is
// at the start: "PDF (*.pdf)|*.pdf" gives "PDF".
QString TfrxCustomExportFilter::Description() const {
  QString text = FilterDesc().section(u'|', 0, 0).trimmed();
  const int bracket = int(text.indexOf(u'('));
  if (bracket > 0) text = text.left(bracket).trimmed();
  return text;
}

bool TfrxCustomExportFilter::Export(const TfrxPreparedPages& pages) {
  QString name = FileName;
  // With the dialog, its check-box state is kept in OpenAfterExport even on cancel, and the dialog
  // is asked to handle replacing. Without it, an existing file is confirmed here only when
  // OverwritePrompt is set.
  if (ShowDialog) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.fileName = FileName;
    request.folder = ReportFolder();
    request.filter = FilterDesc();
    request.defaultExt = DefaultExt();
    request.overwritePrompt = true;
    request.checkBoxText = QStringLiteral("Открыть после экспорта");
    request.checkBoxChecked = OpenAfterExport;
    const FileDialogResult answer = ExecuteFileDialog(request);
    OpenAfterExport = answer.checkBoxChecked;
    if (!answer.accepted) return false;
    name = answer.fileName;
  } else if (OverwritePrompt && QFileInfo::exists(name) && !ConfirmReplaceFile(name)) {
    return false;
  }
  // An empty name, from the dialog or from FileName, writes nothing.
  if (name.isEmpty()) return false;
  if (!WritePages(pages, name)) {
    MessageBox(QStringLiteral("Ошибка записи файла ") + name, QStringLiteral("Ошибка"),
               MB_OK | MB_ICONERROR);
    return false;
  }
  // Only a file that exists under FirstFileName's name is opened.
  const QString written = FirstFileName(name);
  if (OpenAfterExport && QFileInfo::exists(written)) ShellOpen(written);
  return true;
}

// ---- PDF --------------------------------------------------------------------

bool TfrxPDFExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  if (pages.Count() == 0) return false;
  // Pages are drawn at this many dots per inch; text and lines stay vectors.
  constexpr int kResolution = 1200;
  // An empty Title falls back to the report's name.
  const QString title = Title.isEmpty() ? pages.Name : Title;
  // Made in memory: the file gets the whole document or nothing.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setTitle(title);
    writer.setCreator(Creator);
    // The first page's layout is set before painting begins; later pages set theirs before
    // newPage, so each page keeps its own size and orientation.
    writer.setPageLayout(LayoutOf(pages.Pages().front()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    bool first = true;
    for (const TfrxPreparedPage& page : pages.Pages()) {
      if (!first) {
        writer.setPageLayout(LayoutOf(page));
        writer.newPage();
      }
      first = false;
      // Millimetres to dots: 1200 / 25.4 ≈ 47.24 dots per millimetre.
      DrawPreparedPage(painter, page, kResolution / 25.4);
    }
    // end() finishes the PDF into the buffer; only after that is the byte array complete for the
    // update.
    if (!painter.end()) return false;
  }
  // The file is written only when the update succeeds, and then with the whole buffer.
  return UpdatePdfDocumentInfo(&pdf, {title, Author, Subject, Creator, Producer, Keywords}) &&
         WriteWholeFile(fileName, pdf);
}

// Appends an incremental update: one new object holding the Info dictionary, a one-entry xref
// section for it, and a trailer that keeps the old Root, points Info at the new object and Prev at
// the previous xref. On any unreadable trailer it returns false with the document unchanged.
bool UpdatePdfDocumentInfo(QByteArray* document, const PdfDocumentInfo& info) {
  const QByteArray& pdf = *document;
  if (!pdf.startsWith("%PDF-")) return false;
  // The last trailer names the catalogue and the object count, the last
  // startxref the cross-reference table that the update points back to.
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
  // startxref must follow the last trailer; any other layout is rejected.
  if (trailerAt < 0 || startXrefAt < trailerAt) return false;
  const QByteArray trailer = pdf.mid(trailerAt, startXrefAt - trailerAt);
  static const QRegularExpression kSize(QStringLiteral("/Size\\s+(\\d+)"));
  static const QRegularExpression kRoot(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
  static const QRegularExpression kStartXref(QStringLiteral("startxref\\s+(\\d+)"));
  static const QRegularExpression kCreated(QStringLiteral("/CreationDate\\s*(\\([^)]*\\))"));
  const QString trailerText = QString::fromLatin1(trailer);
  const QRegularExpressionMatch size = kSize.match(trailerText);
  const QRegularExpressionMatch root = kRoot.match(trailerText);
  // Only the 40 bytes from the last startxref are searched for the previous xref offset.
  const QRegularExpressionMatch prev = kStartXref.match(QString::fromLatin1(pdf.mid(startXrefAt, 40)));
  if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch()) return false;
  bool ok = false;
  // The new object takes the number given by /Size, the first unused one: /Size 12 makes "12 0
  // obj" and a new /Size of 13.
  const long long objectNumber = size.captured(1).toLongLong(&ok);
  if (!ok || objectNumber <= 0) return false;

  QByteArray update = "\n";
  // The object's byte offset counts the leading newline already in update.
  const qsizetype objectAt = pdf.size() + update.size();
  update += QByteArray::number(objectNumber) + " 0 obj\n<<\n";
  auto field = [&](const char* key, const QString& value) {
    if (!value.isEmpty()) update += QByteArray("/") + key + ' ' + PdfText(value) + '\n';
  };
  field("Title", info.title);
  field("Author", info.author);
  field("Subject", info.subject);
  field("Keywords", info.keywords);
  field("Creator", info.creator);
  field("Producer", info.producer);
  // The CreationDate found in the first 4096 bytes is copied in, since the trailer's Info now
  // points at this new dictionary.
  const QRegularExpressionMatch created = kCreated.match(QString::fromLatin1(pdf.left(4096)));
  if (created.hasMatch()) update += "/CreationDate " + created.captured(1).toLatin1() + '\n';
  update += ">>\nendobj\n";
  const qsizetype xrefAt = pdf.size() + update.size();
  update += "xref\n" + QByteArray::number(objectNumber) + " 1\n";
  // Each xref entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit generation, a
  // space, 'n', a space and a newline.
  update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
  update += "trailer\n<<\n/Size " + QByteArray::number(objectNumber + 1) + "\n/Root " +
            root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(objectNumber) + " 0 R\n/Prev " +
            prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
  document->append(update);
  return true;
}

// ---- JPEG -------------------------------------------------------------------

QString TfrxJPEGExport::PageFileName(const QString& fileName, int page) {
  // Page 1 keeps the name. Later pages put their number before the extension: "a.jpg" at page 3
  // gives "a.3.jpg", and "a" gives "a.3".
  if (page <= 1) return fileName;
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  if (suffix.isEmpty()) return fileName + u'.' + QString::number(page);
  const QString base = fileName.left(fileName.size() - suffix.size() - 1);
  return base + u'.' + QString::number(page) + u'.' + suffix;
}

bool TfrxJPEGExport::WritePages(const TfrxPreparedPages& pages, const QString& fileName) {
  if (pages.Count() == 0 || Resolution <= 0) return false;
  const int quality = std::clamp(JPEGQuality, 0, 100);
  auto encode = [&](const QImage& image, QByteArray* jpeg) {
    QBuffer buffer(jpeg);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image);
  };
  if (SeparateFiles) {
    // Every page is written before any takes its name, so that a failure
    // leaves all the old files.
    std::vector<File> files(std::size_t(pages.Count()));
    for (int i = 0; i < pages.Count(); ++i) {
      const TfrxPreparedPage& page = pages.Pages()[i];
      // A page that RasterSizeFits rejects ends the export before anything is rendered.
      if (!RasterSizeFits(page.Width, page.Height, Resolution)) return false;
      const QImage image = RenderPageImage(page, Resolution, QImage::Format_RGB888);
      // A page too large for JPEG's side limit fails the whole export.
      if (image.isNull() || image.width() > kMaxJpegSide || image.height() > kMaxJpegSide) return false;
      QByteArray jpeg;
      if (!encode(image, &jpeg)) return false;
      // Page numbers in the names are one-based, so the first page keeps fileName.
      if (!files[i].Create(PageFileName(fileName, i + 1)) || !files[i].WriteAll(jpeg)) return false;
    }
    // Files are closed only after every page has been encoded and written.
    for (File& file : files)
      if (!file.Close()) return false;
    return true;
  }
  // Pages are stacked top to bottom in one image as wide as the widest page. At 96 dpi, two
  // 210×297 mm pages give 3.7795 px/mm, a width of 794 and heights of 1123 each, 2246 in all.
  const double pxPerMm = Resolution / 25.4;
  double width = 0, height = 0;
  for (const TfrxPreparedPage& page : pages.Pages()) {
    width = std::max(width, std::round(page.Width * pxPerMm));
    // Each height is rounded per page, the same rounding the drawing loop uses for y, so pages
    // meet without gaps.
    height += std::round(page.Height * pxPerMm);
  }
  if (width > kMaxJpegSide || height > kMaxJpegSide) return false;
  // The pixel size is turned back into millimetres for RasterSizeFits.
  if (!RasterSizeFits(width / pxPerMm, height / pxPerMm, Resolution)) return false;
  QImage image(int(width), int(height), QImage::Format_RGB888);
  if (image.isNull()) return false;
  // Dots per inch to dots per metre: 96 gives lround(3779.53) = 3780.
  image.setDotsPerMeterX(int(std::lround(Resolution / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(Resolution / 0.0254)));
  // Pages narrower than the widest leave white to their right.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    double y = 0;
    for (const TfrxPreparedPage& page : pages.Pages()) {
      // save and restore undo the translation, so each page starts from the origin shifted only by
      // its own y.
      painter.save();
      painter.translate(0, y);
      DrawPreparedPage(painter, page, pxPerMm);
      painter.restore();
      y += std::round(page.Height * pxPerMm);
    }
  }
  QByteArray jpeg;
  return encode(image, &jpeg) && WriteWholeFile(fileName, jpeg);
}

}  // namespace platform
