// The prepared-report reader (".fp3") on any bytes: what it takes must be
// saved and read back as the same pages, and the second save must give the
// same bytes as the first.

#include "fuzz/support/FuzzSupport.h"
#include "platform/report/PreparedPages.h"

#include <cstddef>
#include <cstdint>

namespace {

void Breach(const char* what) { fuzzsupport::Breach("prepared report", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::TfrxPreparedPages loaded;
  if (!loaded.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
  const QByteArray saved = loaded.SaveToBytes();
  platform::TfrxPreparedPages again;
  QString why;
  if (!again.LoadFromBytes(saved, &why)) Breach("our own file was refused");
  if (!(again == loaded)) Breach("the pages read back differ from those saved");
  if (again.SaveToBytes() != saved) Breach("the second save differs from the first");
  return 0;
}
