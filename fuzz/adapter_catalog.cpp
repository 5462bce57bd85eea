// The transfer adapter's catalogue walk and frame receiver on any bytes.
// Byte 0 picks the adapter kind (1-3) and how the rest is cut into chunks;
// the rest is walked as a catalogue, with the bytes behind each item standing
// in for its parameter block and window, and then fed to a frame receiver.

#include "common/MeterEncodings.h"
#include "link/Pn7701Catalog.h"
#include "link/line/AdapterProtocol.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint32_t kind = 1u + data[0] % 3u;
  const std::size_t chunk = 1u + (data[0] >> 2) % 128u;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);

  // The walk, as the reader takes the items.
  std::vector<std::uint8_t> catalogue(rest.begin(), rest.end());
  QX61::RECORD_INFO record;
  std::size_t position = 0;
  for (;;) {
    const CatalogItem item = ClassifyCatalogItem(catalogue, position, kind);
    if (item.Type == CatalogItemType::Truncated || item.Type == CatalogItemType::EndOfCatalogue) break;
    std::uint8_t* bytes = catalogue.data() + position;
    position += item.Length;
    const std::span<const std::uint8_t> behind(catalogue.data() + position, catalogue.size() - position);
    if (item.Type == CatalogItemType::MeterEntry) {
      ReadMeterEntry(bytes, kind, record);
      const ParamBlockPlan plan = PlanParamBlock(record, kind);
      if (plan.Valid && plan.Length <= behind.size()) DecodeParameterBlock(behind.first(plan.Length), kind, record);
    } else if (item.Type == CatalogItemType::Descriptor) {
      std::array<std::uint8_t, 128> window;
      window.fill(0xFF);
      std::copy_n(behind.begin(), std::min(behind.size(), window.size()), window.begin());
      if (DescriptorDate(bytes) == NullDate) CompleteDescriptorDate(bytes, window);
      TakeDescriptor(bytes, kind, record);
    }
  }

  // The same bytes as frames of a read of up to 1000 bytes.
  std::vector<std::uint8_t> destination(rest[0] * 4u);
  AdapterFrameReceiver receiver;
  receiver.Begin(destination);
  for (std::size_t at = 0; at < rest.size(); at += chunk) {
    const FrameStep step = receiver.Receive(rest.subspan(at, std::min(chunk, rest.size() - at)));
    if (step.Result == FrameResult::Complete) receiver.Begin(destination);
    if (step.Result == FrameResult::AckError || step.Result == FrameResult::SizeError) break;
  }

  AdapterVersionBuffer version;
  for (std::size_t at = 0; at < rest.size(); at += chunk)
    version.Append(rest.subspan(at, std::min(chunk, rest.size() - at)));
  return 0;
}
