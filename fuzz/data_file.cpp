// The meter classes' data-file readers and block decoders on any bytes.
// The first byte chooses the class; the rest is the file, read the way the
// viewer hands it over (header by its signature, then the meter's read
// operation). A file that loads is saved, loaded and saved again, and the
// two saves must be equal. The same bytes then go through the class's
// block and image decoders. Message boxes are answered silently.
//
// The meter objects are made once per class and reused: a read takes every
// field it writes, and a fresh megabyte-sized object per run would leave
// little time for anything but clearing memory.

#include "platform/Dialogs.h"
#include "tests/meters/DataFileIo.h"
#include "tests/meters/SampleMeters.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

class SilentDialogs : public platform::DialogService {
public:
  int MessageBox(const platform::MessageBoxRequest& request) override {
    return platform::DismissAnswer(request.flags);
  }
};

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_data_file";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);  // meter objects own hidden windows
  static SilentDialogs dialogs;
  static QTemporaryDir folder;
  platform::SetDialogService(&dialogs);
  if (size < 1) return 0;
  const auto& families = samples::Families();
  const std::span<const std::uint8_t> content(data + 1, size - 1);

  const QString input = folder.filePath(QStringLiteral("input.QXR"));
  if (!datafileio::WriteAll(input, QByteArray(reinterpret_cast<const char*>(content.data()),
                                              qsizetype(content.size()))))
    return 0;
  struct Objects {
    std::unique_ptr<QX61Normal> loaded, again, decoded;
  };
  static std::vector<Objects> objects;
  if (objects.empty())
    for (const samples::Family& f : families) objects.push_back({f.make(), f.make(), f.make()});
  Objects& o = objects[data[0] % families.size()];
  if (datafileio::Load(*o.loaded, input)) {
    const QString first = folder.filePath(QStringLiteral("first.QXR"));
    const QString second = folder.filePath(QStringLiteral("second.QXR"));
    if (!datafileio::Save(*o.loaded, first) || !datafileio::Load(*o.again, first) ||
        !datafileio::Save(*o.again, second) ||
        datafileio::ReadAll(first) != datafileio::ReadAll(second))
      std::abort();  // what we wrote must read back as it was
  }
  o.decoded->ResetData();
  Decode(*o.decoded, content);
  return 0;
}
