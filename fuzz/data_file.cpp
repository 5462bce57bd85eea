// The data-file loader, the meter classes' data-file readers and their
// block decoders on any bytes. The rest after the first byte is the file:
//
// - The program's whole loader (signature, header checks, class choice,
//   size, the chosen object's read) takes it. A meter it makes is saved and
//   loaded again: a current-format file must come back as an object of the
//   same class, and both saves must be equal. An older-format file is
//   written in the current format, which need not load (the older header's
//   model is never checked) but must give the same save when it does.
// - The first byte chooses a class whose read takes the file the way the
//   viewer hands it over (header by its signature, then the meter's read
//   operation); what loads is saved, loaded and saved again, and the two
//   saves must be equal.
// - The same bytes then go through the class's block and image decoders.
//
// Message boxes are answered silently.
//
// The meter objects are made once per class and reused: a read takes every
// field it writes, and a fresh megabyte-sized object per run would leave
// little time for anything but clearing memory.

#include "fuzz/support/FuzzSupport.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"
#include "viewer/DataFileLoad.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <typeinfo>
#include <vector>

namespace {

void Decode(QX61Normal& meter, std::span<const std::uint8_t> bytes) {
  const bool filter = !bytes.empty() && (bytes[0] & 1);
  const TDateTime start = 44000.0, end = 46000.0;
  for (std::size_t at = 0; at < bytes.size(); at += 128) {
    const auto block = bytes.subspan(at, std::min<std::size_t>(128, bytes.size() - at));
    bool done = false;
    meter.DecodeHourBlock(block, done, end, start, filter);
    meter.DecodeDailyBlock(block, done, end, start, filter);
    meter.DecodeErrorBlock(block, done);
  }
  if (!meter.AllocateImage(std::uint32_t(bytes.size()))) return;
  std::copy(bytes.begin(), bytes.end(), meter.ImageBuffer.get());
  meter.ImageFill = std::uint32_t(bytes.size());
  // Segment lengths as an adapter might announce them, some beyond the image.
  for (std::size_t s = 0; s < meter.ImageSegmentSizes.size(); ++s)
    meter.ImageSegmentSizes[s] = std::uint32_t(bytes.size() * (s + 1) / 2);
  meter.DecodeHourImage();
  meter.DecodeDailyImage();
  meter.DecodeErrorImage();
}

// The loader on the file; what it makes must survive its own save.
void LoadWithTheLoader(const QString& input, const QString& first, const QString& second) {
  const LoadedDataFile loaded = LoadDataFileMeter(input);
  if (!loaded.Meter) return;
  if (!datafileio::Save(*loaded.Meter, first)) std::abort();
  const LoadedDataFile again = LoadDataFileMeter(first);
  if (!again.Meter) {
    if (loaded.CurrentFormat) std::abort();  // our own file refused
    return;
  }
  const QX61base& a = *loaded.Meter;
  const QX61base& b = *again.Meter;
  if (loaded.CurrentFormat && typeid(a) != typeid(b)) std::abort();
  if (!datafileio::Save(*again.Meter, second) ||
      datafileio::ReadAll(first) != datafileio::ReadAll(second))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::EnsureApplication();
  static fuzzsupport::SilentDialogs dialogs;
  static QTemporaryDir folder;
  platform::SetDialogService(&dialogs);
  if (size < 1) return 0;
  const auto& families = samples::Families();
  const std::span<const std::uint8_t> content(data + 1, size - 1);

  const QString input = folder.filePath(QStringLiteral("input.QXR"));
  if (!datafileio::WriteAll(input, QByteArray(reinterpret_cast<const char*>(content.data()),
                                              qsizetype(content.size()))))
    return 0;
  const QString first = folder.filePath(QStringLiteral("first.QXR"));
  const QString second = folder.filePath(QStringLiteral("second.QXR"));
  LoadWithTheLoader(input, first, second);

  struct Objects {
    std::unique_ptr<QX61Normal> loaded, again, decoded;
  };
  static std::vector<Objects> objects;
  if (objects.empty())
    for (const samples::Family& f : families) objects.push_back({f.make(), f.make(), f.make()});
  Objects& o = objects[data[0] % families.size()];
  if (datafileio::Load(*o.loaded, input)) {
    if (!datafileio::Save(*o.loaded, first) || !datafileio::Load(*o.again, first) ||
        !datafileio::Save(*o.again, second) ||
        datafileio::ReadAll(first) != datafileio::ReadAll(second))
      std::abort();  // what we wrote must read back as it was
  }
  o.decoded->ResetData();
  Decode(*o.decoded, content);
  return 0;
}
