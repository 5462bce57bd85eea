/*
 * Implements the host side of the transfer adapter's serial protocol. It sorts the adapter kind
 * from its version text and collects the version answer. It checks one-byte acknowledgements and
 * the catalogue size answer, and turns segment:address pairs into lengths, ranges and 6-byte range
 * requests written through WritePort. AdapterFrameReceiver builds the data answer from checksummed
 * frames into a caller's buffer: Begin must come before the chunks fed to Receive. The last
 * helpers make the progress and failure texts.
 */
#include "link/line/AdapterProtocol.h"

#include "link/line/COMwork.h"
#include "platform/Cp1251.h"
#include "platform/Format.h"

#include <algorithm>
#include <cstring>

namespace {

// Addresses inside a segment are 16-bit, so each segment spans 65536 bytes.
constexpr std::int64_t kSegmentSpan = 65536;
constexpr std::uint32_t kWindowLength = 128;
// Added to the end address when a 128-byte window runs into the next segment.
constexpr std::uint32_t kWindowWrapStart = 5;

std::int64_t Linear(std::uint8_t segment, std::uint16_t address) {
  // Example: segment 2, address 16 gives 2 * 65536 + 16 = 131088.
  return std::int64_t{segment} * kSegmentSpan + address;
}

}  // namespace

// ---------------------------------------------------------------- kinds

std::uint32_t AdapterKindFromVersion(const QString& versionText) {
  // Only the first six characters count; any other text, including an empty one, gives
  // kAdapterKindOther.
  return versionText.left(6) == QStringLiteral("PN7701") ? kAdapterKindPn7701 : kAdapterKindOther;
}

bool AdapterVersionBuffer::Append(std::span<const std::uint8_t> chunk) {
  // Bytes beyond the capacity are dropped, so fill_ never passes kCapacity.
  const std::size_t room = kCapacity - fill_;
  const std::size_t take = std::min(room, chunk.size());
  std::memcpy(bytes_.data() + fill_, chunk.data(), take);
  fill_ += take;
  // True only on the chunk that brings the fill exactly to the short or the long answer length; a
  // full buffer takes nothing and reports false.
  return take > 0 && (fill_ == kShortLength || fill_ == kLongLength);
}

QString AdapterVersionBuffer::Text() const { return platform::ReadCp1251Field(bytes_.data(), fill_); }

QString AdapterVersionLogLine(const QString& versionText) {
  // The adapter pads its text to the answer's length: the padding is no
  // part of what the log quotes.
  qsizetype end = versionText.size();
  while (end > 0 && (versionText[end - 1] == u' ' || versionText[end - 1] == u'\0')) --end;
  return QStringLiteral("Версия программы адаптера: \"") + versionText.left(end) + QLatin1Char('"');
}

// ---------------------------------------------------------------- answers

AdapterAnswer CheckAdapterAck(std::span<const std::uint8_t> chunk) {
  // The acknowledgement must arrive alone: two bytes, even if the first is right, are a size
  // error.
  if (chunk.size() != 1) return AdapterAnswer::SizeError;
  return chunk[0] == kAdapterAck ? AdapterAnswer::Ok : AdapterAnswer::AckError;
}

AdapterAnswer ParseCatalogSizeAnswer(std::span<const std::uint8_t> answer, std::uint32_t& size) {
  if (answer.size() != AdapterSizeAnswer::kLength) return AdapterAnswer::SizeError;
  if (answer[0] != kAdapterSizeLead) return AdapterAnswer::AckError;
  // Bytes 2 and 4 must be the bitwise complements of bytes 1 and 3. Example: 0x10, 0xEF, 0x02,
  // 0xFD passes and gives 16 + 2 * 256 = 528. On any failure `size` is left untouched.
  if ((answer[1] ^ 0xFF) != answer[2] || (answer[3] ^ 0xFF) != answer[4]) return AdapterAnswer::Corrupt;
  size = answer[1] + 256u * answer[3];
  return AdapterAnswer::Ok;
}

std::optional<AdapterAnswer> AdapterSizeAnswer::Append(std::span<const std::uint8_t> chunk, std::uint32_t& size) {
  // A chunk that would overrun the answer is refused whole, and nothing of it is copied.
  if (chunk.size() > kLength - fill_) return AdapterAnswer::SizeError;
  std::copy(chunk.begin(), chunk.end(), bytes_.begin() + fill_);
  fill_ += chunk.size();
  // Partial answers give no result yet; the caller keeps feeding chunks.
  if (fill_ < kLength) return std::nullopt;
  return ParseCatalogSizeAnswer(bytes_, size);
}

// ---------------------------------------------------------------- addresses

AdapterRange OneSegmentRange(std::uint8_t segment, std::uint16_t start, std::uint16_t end) {
  // An end at or below the start means the range wraps into the following segment.
  const std::uint8_t endSegment = end > start ? segment : static_cast<std::uint8_t>(segment + 1);
  return AdapterRange{segment, start, endSegment, end};
}

std::uint32_t OneSegmentLength(std::uint16_t start, std::uint16_t end) {
  if (end > start) return std::uint32_t{end} - start;
  // Wrapped case: for example, start 0xFF00 and end 0x0100 give 256 + 65536 - 65280 = 512 bytes,
  // minus the gap reserved at the next segment's start.
  return static_cast<std::uint32_t>(std::int64_t{end} + kSegmentSpan - start - kAdapterSegmentGap);
}

std::int64_t TwoSegmentLength(std::uint32_t kind, const AdapterRange& range) {
  std::int64_t length = Linear(range.EndSegment, range.End) - Linear(range.StartSegment, range.Start);
  if (kind == kAdapterKindPn7701)
    length -= std::int64_t{kAdapterSegmentGap} * (std::int64_t{range.EndSegment} - range.StartSegment);
  return length;
}

std::int64_t AdapterAreaLength(std::uint32_t kind, const AdapterRange& range) {
  // An adapter without a version is measured within one segment, wrapping at most once.
  if (kind == kAdapterKindNoVersion) return OneSegmentLength(range.Start, range.End);
  return TwoSegmentLength(kind, range);
}

std::optional<AdapterRange> AdapterRangeOfLength(std::uint32_t kind, std::uint8_t segment,
                                                 std::uint16_t start, std::uint32_t length) {
  // Every kind except kAdapterKindOther skips the gap after a boundary, so each later segment
  // holds 65536 minus the gap bytes.
  const bool gap = kind != kAdapterKindOther;
  std::int64_t seg = segment;
  std::int64_t address = start;
  std::int64_t left = length;
  // Step a segment at a time; a region that ends exactly at a boundary ends
  // at the data start of the next segment.
  while (address + left >= kSegmentSpan) {
    // Example: segment 1, start 65000, length 1000. 536 bytes fill segment 1, and the remaining
    // 464 start at the gap in segment 2.
    left -= kSegmentSpan - address;
    ++seg;
    address = gap ? kAdapterSegmentGap : 0;
  }
  address += left;
  // A region running past segment 255 cannot be addressed and yields no range.
  if (seg > 0xFF) return std::nullopt;
  return AdapterRange{segment, start, static_cast<std::uint8_t>(seg), static_cast<std::uint16_t>(address)};
}

AdapterRange WindowRange(std::uint8_t segment, std::uint16_t start) {
  const std::uint32_t end = std::uint32_t{start} + kWindowLength;
  // Example: start 0xFFC0 ends at 65600, which wraps to segment + 1 at 65600 - 65536 + 5 = 69.
  if (end <= 0xFFFF) return AdapterRange{segment, start, segment, static_cast<std::uint16_t>(end)};
  return AdapterRange{segment, start, static_cast<std::uint8_t>(segment + 1),
                      static_cast<std::uint16_t>(end - kSegmentSpan + kWindowWrapStart)};
}

std::array<std::uint8_t, 6> RangeRequestBytes(const AdapterRange& range) {
  // The order is start low byte, start high byte, start segment, then the same three for the end.
  return {static_cast<std::uint8_t>(range.Start & 0xFF), static_cast<std::uint8_t>(range.Start >> 8),
          range.StartSegment,
          static_cast<std::uint8_t>(range.End & 0xFF), static_cast<std::uint8_t>(range.End >> 8),
          range.EndSegment};
}

bool SendRangeRequest(std::uint8_t startSegment, std::uint16_t start, std::uint8_t endSegment,
                      std::uint16_t end) {
  const auto bytes = RangeRequestBytes(AdapterRange{startSegment, start, endSegment, end});
  // Succeeds only as far as WritePort reports.
  return WritePort(bytes.data(), bytes.size());
}

bool SendRangeRequestOneSegment(std::uint8_t segment, std::uint16_t start, std::uint16_t end) {
  const auto bytes = RangeRequestBytes(OneSegmentRange(segment, start, end));
  return WritePort(bytes.data(), bytes.size());
}

bool SendAdapterCommand(std::uint8_t command) { return WritePort(&command, 1); }

// ---------------------------------------------------------------- frames

std::uint16_t AdapterFrameSum(std::span<const std::uint8_t> data) {
  std::uint16_t sum = 0;
  // The sum wraps modulo 65536, matching the two-byte sum the frame carries.
  for (std::uint8_t b : data) sum = static_cast<std::uint16_t>(sum + b);
  return sum;
}

void AdapterFrameReceiver::Begin(std::span<std::uint8_t> destination) {
  destination_ = destination;
  stored_ = 0;
  frame_fill_ = 0;
  last_ = false;
  // Each receive begins with a fresh frame sized for the data still owed.
  expected_ = FrameLength();
}

std::uint32_t AdapterFrameReceiver::FrameLength() const {
  const std::uint32_t left = Requested() - stored_;
  // A frame is the lead byte, up to kAdapterFrameDataMax data bytes and a low/high sum. With
  // nothing left to receive it is 3 bytes.
  return std::min<std::uint32_t>(left, kAdapterFrameDataMax) + 3;
}

FrameStep AdapterFrameReceiver::Receive(std::span<const std::uint8_t> chunk) {
  FrameStep step;
  if (chunk.empty()) return step;
  if (frame_fill_ == 0 && !last_) {
    // The frame is pre-filled with 0xFF so that a lone end byte is judged against known bytes.
    frame_.fill(0xFF);
    if (chunk[0] == kAdapterFrameEnd) {
      // The end byte carries nothing; whatever came with it is not stored.
      last_ = true;
    } else if (chunk[0] != kAdapterFrameData) {
      step.Result = FrameResult::AckError;
      return step;
    }
  }
  if (!last_) {
    // A chunk must not run past the current frame; bytes of the next frame in the same chunk count
    // as a size error.
    if (frame_fill_ + chunk.size() > expected_) {
      // More than the frame may hold: the adapter answers another request
      // than ours. Never stored past the frame.
      step.Result = FrameResult::SizeError;
      return step;
    }
    std::memcpy(frame_.data() + frame_fill_, chunk.data(), chunk.size());
    frame_fill_ += static_cast<std::uint32_t>(chunk.size());
    // running_ counts every received frame byte and gives back those of a rejected frame.
    running_ += static_cast<std::uint32_t>(chunk.size());
    step.Appended = true;
  }
  if (frame_fill_ != expected_ && !last_) return step;

  // Judge the frame over the data length it should have; a lone end byte
  // while data are still expected is a frame of 0xFF bytes and fails.
  const std::uint32_t n = expected_ - 3;
  const std::uint16_t sum = static_cast<std::uint16_t>(frame_[1 + n] | (frame_[2 + n] << 8));
  // An end byte is accepted only when no data are owed (n is 0).
  const bool ok = last_ ? n == 0 : AdapterFrameSum(std::span(frame_.data() + 1, n)) == sum;
  if (!ok) {
    // The bad frame is discarded whole, and the next chunk must start a new frame with its lead
    // byte.
    running_ -= frame_fill_;
    frame_fill_ = 0;
    last_ = false;
    step.Result = FrameResult::BadSum;
    return step;
  }
  // Only the data bytes reach the destination; the lead and sum bytes stay in frame_.
  if (n > 0) std::memcpy(destination_.data() + stored_, frame_.data() + 1, n);
  stored_ += n;
  frame_fill_ = 0;
  expected_ = FrameLength();
  if (last_) {
    last_ = false;
    step.Result = FrameResult::Complete;
  } else {
    step.Result = FrameResult::GoodFrame;
  }
  return step;
}

// ---------------------------------------------------------------- texts

QString AdapterProgressText(std::uint32_t received, std::uint32_t total) {
  // Either count at zero gives an empty text, so nothing is shown before the first byte or the
  // size is known.
  if (received == 0 || total == 0) return QString();
  return QStringLiteral("Байт ") + platform::IntToStr(received) + QStringLiteral(" из ") +
         platform::IntToStr(total);
}

// Adds 3 bytes for each 128-byte block plus one. Example: 528 gives 528 + 3 * 5 = 543.
std::uint32_t AdapterTransferTotal(std::uint32_t size) { return size + 3 * (size / 128 + 1); }

AdapterFailureText AdapterAnswerFailure(AdapterAnswer answer) {
  const QString protocolCaption = QStringLiteral("Ошибка протокола");
  switch (answer) {
    case AdapterAnswer::SizeError:
      return {QStringLiteral("Нарушение протокола обмена. Неверный размер полученного блока"),
              QStringLiteral("Нарушение протокола обмена.\nНеверный размер полученного блока"), protocolCaption};
    case AdapterAnswer::AckError:
      return {QStringLiteral("Неверное значение байта подтверждения"),
              QStringLiteral("Нарушение протокола обмена.\nНеверное значение байта подтверждения"),
              protocolCaption};
    case AdapterAnswer::Corrupt:
    // Corrupt data and Ok fall through to the corrupted-data texts with the read-failure caption.
    // Only size and acknowledgement errors get the protocol caption.
    case AdapterAnswer::Ok:
      break;
  }
  return {QStringLiteral("Получены сбойные данные"), QStringLiteral("Получены сбойные данные"),
          QStringLiteral("Сбой чтения")};
}
