#pragma once
// Zip packages of the document exports (DOCX, ODS), written with libzip.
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

private:
  struct Part {
    QString name;
    QByteArray data;
    bool compress;
  };
  std::vector<Part> parts_;
};

}  // namespace platform::officeexport
