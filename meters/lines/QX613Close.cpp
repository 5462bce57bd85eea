#include "meters/lines/QX613Close.h"

namespace {

// Where the closed schemes put the supply and the return pipe. Pipe1 and
// Pipe2 are the record's M1 and M2; the swapped codes measure the supply
// on the second channel.
enum class PipeOrder {
  Straight,          // supply M1, return M2
  Swapped,           // supply M2, return M1
  SwappedWithSecond  // Swapped with a second channel; else supply M1, no return
};

struct ClosedSchemeRow {
  std::uint8_t Code;
  PipeOrder Order;
};

// Heat schemes 8 (0x00, 0x01, 0x40), 7 (0x02, 0x03), 4 (0x28, 0x29),
// 5 (0x68) and 6 (0x69).
const ClosedSchemeRow kClosedSchemes[] = {
    {0x00, PipeOrder::Straight}, {0x01, PipeOrder::SwappedWithSecond},
    {0x02, PipeOrder::Straight}, {0x03, PipeOrder::SwappedWithSecond},
    {0x28, PipeOrder::Straight}, {0x29, PipeOrder::Swapped},
    {0x40, PipeOrder::Straight}, {0x68, PipeOrder::Straight},
    {0x69, PipeOrder::Straight},
};

bool IsOneChannelCode(std::uint8_t code) { return code == 0x01 || code == 0x03; }

}  // namespace

bool QX613Close::IsOneChannel() const {
  const std::uint8_t code = SchemeCode();
  if (IsOneChannelCode(code)) return !HasSecondChannel();
  return code == 0x68 || code == 0x69;
}

bool QX613Close::HasSecondChannel() const {
  if (Config.VersionChar(3) == '6') return true;
  return !(Version >= 4 && IsOneChannelCode(SchemeCode()));
}

bool QX613Close::IsOpenSystem() const { return false; }
bool QX613Close::IsClosedSystem() const { return true; }

QX613Close::Pipes QX613Close::SelectPipes(const ModifM02ExtRecord& record) const {
  const std::uint8_t code = SchemeCode();
  for (const ClosedSchemeRow& row : kClosedSchemes) {
    if (row.Code != code) continue;
    switch (row.Order) {
      case PipeOrder::Straight: return {record.Pipe1, record.Pipe2};
      case PipeOrder::Swapped: return {record.Pipe2, record.Pipe1};
      case PipeOrder::SwappedWithSecond:
        if (HasSecondChannel()) return {record.Pipe2, record.Pipe1};
        return {record.Pipe1, 0.0f};
    }
  }
  return {0.0f, 0.0f};
}

float QX613Close::SelectHourChannel1(ModifM02ExtRecord record) const { return SelectPipes(record).Supply; }
float QX613Close::SelectHourChannel2(ModifM02ExtRecord record) const { return SelectPipes(record).Return; }
float QX613Close::SelectDayChannel1(ModifM02ExtRecord record) const { return SelectPipes(record).Supply; }
float QX613Close::SelectDayChannel2(ModifM02ExtRecord record) const { return SelectPipes(record).Return; }
