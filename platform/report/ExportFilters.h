#pragma once
// Export filters: each writes prepared pages to a file of one format. A
// filter registers itself with the engine while it exists; the preview lists
// the registered filters in its export menu, and the statement windows turn
// their dialogs on and off. The document formats (DOCX, XLSX, ODS, RTF)
// derive from TfrxCustomExportFilter the same way as PDF and JPEG here.

#include "platform/DateTime.h"
#include "platform/report/PreparedPages.h"

#include <QString>

#include <vector>

namespace platform {

class TfrxCustomExportFilter {
public:
  TfrxCustomExportFilter();
  virtual ~TfrxCustomExportFilter();
  TfrxCustomExportFilter(const TfrxCustomExportFilter&) = delete;
  TfrxCustomExportFilter& operator=(const TfrxCustomExportFilter&) = delete;

  // The file written; with ShowDialog the save dialog proposes it.
  QString FileName;
  // Ask for the file name (and the open-after-export choice) in a save dialog.
  bool ShowDialog = true;
  // Ask before replacing an existing file.
  bool OverwritePrompt = false;
  // Open the written file in the program registered for its type.
  bool OpenAfterExport = false;
  // Kept as the templates store them; they change nothing here.
  bool ShowProgress = true;
  bool UseFileCache = true;
  bool DataOnly = false;

  // ".pdf", ".jpg" ...
  virtual QString DefaultExt() const = 0;
  // File type and mask for the save dialog: "Документ PDF (*.pdf)|*.pdf".
  virtual QString FilterDesc() const = 0;
  // The filter's own description: the file type of FilterDesc without its
  // mask ("Документ PDF"), as menus name the export.
  QString Description() const;

  // Writes the pages: the dialog when ShowDialog is set (cancelled: false),
  // the overwrite question, the file, then the open-after-export step. A
  // file that cannot be written is reported in an error box; false.
  bool Export(const TfrxPreparedPages& pages);

protected:
  // Writes the file; false when it could not be written.
  virtual bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) = 0;
  // The file the open-after-export step opens.
  virtual QString FirstFileName(const QString& fileName) const { return fileName; }
};

// The filters that exist now, in the order they were created.
std::vector<TfrxCustomExportFilter*> RegisteredExportFilters();

class TfrxPDFExport : public TfrxCustomExportFilter {
public:
  // Document information; an empty title takes the report's name.
  QString Title;
  QString Author;
  QString Subject;
  QString Creator;
  QString Producer;
  QString Keywords;
  // Kept as the templates store them; the writer always embeds its fonts
  // and writes the pages at this fixed quality.
  int Quality = 95;
  bool Background = false;
  bool Outline = false;

  QString DefaultExt() const override { return QStringLiteral(".pdf"); }
  QString FilterDesc() const override { return QStringLiteral("Документ PDF (*.pdf)|*.pdf"); }

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

class TfrxJPEGExport : public TfrxCustomExportFilter {
public:
  int Resolution = 96;     // dots per inch
  int JPEGQuality = 90;    // 0..100
  // One file per page ("name.jpg", "name.2.jpg" ...); off: every page in one
  // image, one below the other.
  bool SeparateFiles = true;

  QString DefaultExt() const override { return QStringLiteral(".jpg"); }
  QString FilterDesc() const override { return QStringLiteral("Рисунок JPEG (*.jpg)|*.jpg"); }

  // The file of page n (from 1) when pages are written separately.
  static QString PageFileName(const QString& fileName, int page);

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

// The document formats. Prepared pages hold boxes of text; these filters
// turn the boxes' edges into table grids (OfficeLayout.h), keep fonts, bold,
// alignment, frames, fills and <sub> subscripts, and never write pictures
// (prepared pages have none, so the stored "pictures as PNG" changes nothing).

// Word document: one table per block of touching rows, one section per page
// with its size, orientation and margins.
class TfrxDOCXExport : public TfrxCustomExportFilter {
public:
  QString DefaultExt() const override { return QStringLiteral(".docx"); }
  QString FilterDesc() const override {
    return QStringLiteral("Документ Microsoft Word (*.docx)|*.docx");
  }

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

// Rich text: laid out as the DOCX export, written in 7-bit RTF with every
// character outside ASCII as \uN followed by its Windows-1251 byte.
class TfrxRTFExport : public TfrxCustomExportFilter {
public:
  // The document's author field.
  QString Creator;
  // Rows as tall as their text needs instead of at least the report's
  // heights.
  bool AutoSize = false;

  QString DefaultExt() const override { return QStringLiteral(".rtf"); }
  QString FilterDesc() const override { return QStringLiteral("Документ RTF (*.rtf)|*.rtf"); }

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

// Excel workbook: one worksheet holding every page, one below the other with
// a page break between them; numbers as numeric cells.
class TfrxXLSXExport : public TfrxCustomExportFilter {
public:
  QString DefaultExt() const override { return QStringLiteral(".xlsx"); }
  QString FilterDesc() const override { return QStringLiteral("Книга Microsoft Excel (*.xlsx)|*.xlsx"); }

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

// OpenDocument spreadsheet: a sheet per page, or one for all.
class TfrxODSExport : public TfrxCustomExportFilter {
public:
  // The document's author fields.
  QString Creator;
  // The document's language ("en", "ru").
  QString Language;
  // The creation time written; 0: the time of the export.
  TDateTime CreationTime = 0;
  // Every page on one sheet, with page breaks between them.
  bool SingleSheet = false;
  // Cell fills written.
  bool Background = true;

  QString DefaultExt() const override { return QStringLiteral(".ods"); }
  QString FilterDesc() const override {
    return QStringLiteral("Электронная таблица OpenDocument (*.ods)|*.ods");
  }

protected:
  bool WritePages(const TfrxPreparedPages& pages, const QString& fileName) override;
};

// Rewrites the document information of a PDF document by appending an
// update (its own bytes stay as they are). False when it is not a PDF this
// can update.
struct PdfDocumentInfo {
  QString title, author, subject, creator, producer, keywords;
};
bool UpdatePdfDocumentInfo(QByteArray* document, const PdfDocumentInfo& info);

}  // namespace platform
