#include "platform/report/ZipWriter.h"

#include <QFile>

#include <zip.h>

namespace platform::officeexport {

void ZipWriter::Add(const QString& name, QByteArray data, bool compress) {
  parts_.push_back({name, std::move(data), compress});
}

bool ZipWriter::Write(const QString& fileName) const {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const Part& part : parts_) {
    // The data stay ours and alive until zip_close has read them.
    zip_source_t* source = zip_source_buffer(zip, part.data.constData(), zip_uint64_t(part.data.size()), 0);
    if (!source) {
      zip_discard(zip);
      return false;
    }
    const zip_int64_t index = zip_file_add(zip, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return false;
    }
    if (zip_set_file_compression(zip, zip_uint64_t(index), part.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
      zip_discard(zip);
      return false;
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return false;
  }
  return true;
}

}  // namespace platform::officeexport
