#pragma once
// Zip packages of the document exports (DOCX, ODS), made with libzip in
// memory and written through platform::File.
// Parts are collected in memory and written in the order added, which ODF
// needs for its uncompressed "mimetype" part.

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::officeexport {

class ZipWriter {
public:
  void Add(const QString& name, QByteArray data, bool compress = true);
  // Writes the package (replacing the file); false when it cannot be written.
  bool Write(const QString& fileName) const;
  // The package's bytes; empty when it cannot be made.
  QByteArray Package() const;

private:
  struct Part {
    QString name;
    QByteArray data;
    bool compress;
  };
  std::vector<Part> parts_;
};

}  // namespace platform::officeexport
