/*
 * Collects named parts in memory and builds a zip archive from them into a libzip buffer source,
 * which is then read back as bytes. Parts go into the archive in the order they were added, each
 * deflated or stored. Package returns an empty array on any failure, which Write treats as failure
 * before writing the file whole.
 */
#include "platform/report/ZipWriter.h"

#include "platform/File.h"

#include <zip.h>

namespace platform::officeexport {

namespace {

// The archive libzip wrote into a buffer source, read back whole.
bool ReadSource(zip_source_t* source, QByteArray* bytes) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The size must be known up front to size the target; otherwise the read fails.
  if (zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return false;
  if (zip_source_open(source) != 0) return false;
  bytes->resize(qsizetype(stat.size));
  // The whole archive is read in one call, and a short read counts as failure.
  const zip_int64_t read = zip_source_read(source, bytes->data(), stat.size);
  zip_source_close(source);
  return read == zip_int64_t(stat.size);
}

}  // namespace

void ZipWriter::Add(const QString& name, QByteArray data, bool compress) {
  parts_.push_back({name, std::move(data), compress});
}

bool ZipWriter::Write(const QString& fileName) const {
  const QByteArray package = Package();
  return !package.isEmpty() && WriteWholeFile(fileName, package);
}

QByteArray ZipWriter::Package() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!buffer) return QByteArray();
  // If opening fails, the archive never took the buffer, so it is freed here.
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (!zip) {
    zip_source_free(buffer);
    return QByteArray();
  }
  // Kept past zip_close, which frees the archive's hold on it, to read the archive back.
  zip_source_keep(buffer);
  QByteArray package;
  bool ok = true;
  for (const Part& part : parts_) {
    // The data stay ours and alive until zip_close has read them.
    zip_source_t* source = zip_source_buffer(zip, part.data.constData(), zip_uint64_t(part.data.size()), 0);
    const zip_int64_t index = source ? zip_file_add(zip, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    // A source the archive did not accept is still ours to free.
    if (index < 0) {
      if (source) zip_source_free(source);
      ok = false;
      break;
    }
    if (zip_set_file_compression(zip, zip_uint64_t(index), part.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
      ok = false;
      break;
    }
  }
  if (ok && zip_close(zip) != 0) ok = false;
  // On failure the archive is dropped unwritten; after a successful zip_close it is already gone.
  if (!ok) zip_discard(zip);
  if (ok) ok = ReadSource(buffer, &package);
  // Releases the reference taken by zip_source_keep.
  zip_source_free(buffer);
  return ok ? package : QByteArray();
}

}  // namespace platform::officeexport
