// The adapter's bytes without a line: range requests, lengths, answers and
// the frame receiver.

#include "link/line/AdapterProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds uppercase hex, two digits per byte with one space between bytes, so {0x04, 0x0E} gives
// "04 0E" and an empty vector gives an empty string.
std::string Hex(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t b : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// Copies a six-byte array into a vector so that it is formatted the same way as any other byte
// sequence.
std::string Hex(const std::array<std::uint8_t, 6>& bytes) { return Hex(Bytes(bytes.begin(), bytes.end())); }

// The expected bytes read as start (low byte first), start segment, end (low byte first), end
// segment, so AdapterRange{0x10, 0x0274, 0x12, 0x0100} gives "74 02 10 00 01 12". In the
// one-segment cases an end that is not after the start moves the end segment to the next one, as
// 0x11 becomes 0x12.
TEST(AdapterRanges, RequestBytes) {
  const struct {
    const char* what;
    AdapterRange range;
    const char* bytes;
  } cases[] = {
      {"catalogue of 300 bytes, kinds 1 and 2", OneSegmentRange(0x0E, 4, 304), "04 00 0E 30 01 0E"},
      {"catalogue of 300 bytes, kind 3", OneSegmentRange(0x1E, 0, 300), "00 00 1E 2C 01 1E"},
      {"one segment, end before the start: next segment", OneSegmentRange(0x11, 0xFF00, 0x0044),
       "00 FF 11 44 00 12"},
      {"one segment, end equal to the start: next segment", OneSegmentRange(0x05, 0x1000, 0x1000),
       "00 10 05 00 10 06"},
      {"window crossing a segment", WindowRange(3, 0xFFC0), "C0 FF 03 45 00 04"},
      {"window ending exactly at the segment's end", WindowRange(3, 0xFF80), "80 FF 03 05 00 04"},
      {"window inside a segment", WindowRange(5, 0x1000), "00 10 05 80 10 05"},
      {"explicit end segment", AdapterRange{0x10, 0x0274, 0x12, 0x0100}, "74 02 10 00 01 12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(RangeRequestBytes(c.range)), c.bytes) << c.what;
}

// The end is exclusive: 0x0004 to 0x0144 counts 320. Kind 2 skips the first 4 bytes of every
// segment it enters, so 0xFFF0 to 0x10000 counts 16 and 0x0004 to 0x0014 counts 16, 32 in all,
// while kind 3 counts the same span straight as 36.
TEST(AdapterRanges, Lengths) {
  const struct {
    const char* what;
    std::uint32_t kind;
    AdapterRange range;
    std::int64_t length;
  } cases[] = {
      {"kind 2 across a boundary: 16 + 16", 2, {0x0E, 0xFFF0, 0x0F, 0x0014}, 32},
      {"kind 3 across a boundary: no gap", 3, {0x0E, 0xFFF0, 0x0F, 0x0014}, 36},
      {"kind 2, two boundaries", 2, {0x0E, 0xFFF0, 0x10, 0x0014}, 16 + 65532 + 16},
      {"kind 2 inside a segment", 2, {0x10, 0x0004, 0x10, 0x0144}, 320},
      {"end before the start", 2, {0x10, 0x0200, 0x10, 0x0100}, -256},
      {"kind 1: one-segment form", 1, {0x10, 0x0100, 0, 0x0200}, 256},
      {"kind 1: end before the start runs on", 1, {0x11, 0xFF00, 0, 0x0044}, 320},
      {"kind 1: end at the start is a whole segment less the gap", 1, {0x11, 0x1000, 0, 0x1000}, 65532},
  };
  // The length is signed, so for kind 2 an end before the start in the same segment comes out
  // negative (-256) rather than wrapping. For kind 1 the end segment is ignored and such an end
  // runs into the next segment: 256 + 0x44 - 4 = 320.
  for (const auto& c : cases) EXPECT_EQ(AdapterAreaLength(c.kind, c.range), c.length) << c.what;
}

TEST(AdapterRanges, RangeOfLengthEndsWhereTheLengthRuleSaysSo) {
  // Computing an end from a length and the length from that end must agree.
  const struct {
    std::uint32_t kind;
    std::uint8_t segment;
    std::uint16_t start;
    std::uint32_t length;
    std::uint8_t endSegment;
    std::uint16_t end;
  } cases[] = {
      {2, 0x10, 0xFF00, 328, 0x11, 0x004C}, {3, 0x10, 0xFF00, 328, 0x11, 0x0048},
      {2, 0x10, 0x0004, 328, 0x10, 0x014C}, {2, 0x10, 0xFF00, 256, 0x11, 0x0004},
      {3, 0x10, 0xFF00, 256, 0x11, 0x0000}, {2, 0x10, 0x8000, 200000, 0x13, 0x8D4C},
  };
  // Worked case: kind 2 from 0x10:0x8000 for 200000 bytes takes 32768 to the first boundary and
  // 65532 from each of two more segments, leaving 36168, so it ends at 0x13:(0x0004 + 36168) =
  // 0x8D4C.
  for (const auto& c : cases) {
    const auto range = AdapterRangeOfLength(c.kind, c.segment, c.start, c.length);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->EndSegment, c.endSegment) << c.kind << ' ' << c.length;
    EXPECT_EQ(range->End, c.end) << c.kind << ' ' << c.length;
    // The computed end must give back the requested length, so the two functions must apply the
    // same gap rule.
    EXPECT_EQ(TwoSegmentLength(c.kind, *range), c.length);
  }
  // Segment 0xFF has no next segment, so a length that runs past its end yields no range.
  EXPECT_FALSE(AdapterRangeOfLength(3, 0xFF, 0xFFF0, 100).has_value());
}

// A size answer is 0x35, then the size's low byte and its complement, then the high byte and its
// complement: 0x2C, 0xD3, 0x01, 0xFE gives 0x012C = 300. A wrong complement is Corrupt, a wrong
// first byte is AckError and any length other than five is SizeError.
TEST(AdapterAnswers, CatalogueSize) {
  const struct {
    Bytes answer;
    AdapterAnswer result;
    std::uint32_t size;
  } cases[] = {
      {{0x35, 0x2C, 0xD3, 0x01, 0xFE}, AdapterAnswer::Ok, 300},
      {{0x35, 0x00, 0xFF, 0x00, 0xFF}, AdapterAnswer::Ok, 0},
      {{0x35, 0x2C, 0xD2, 0x01, 0xFE}, AdapterAnswer::Corrupt, 0},
      {{0x35, 0x2C, 0xD3, 0x01, 0xFF}, AdapterAnswer::Corrupt, 0},
      {{0x36, 0x2C, 0xD3, 0x01, 0xFE}, AdapterAnswer::AckError, 0},
      {{0x35, 0x2C}, AdapterAnswer::SizeError, 0},  // the first part of a split answer
      {{0x35, 0x2C, 0xD3, 0x01, 0xFE, 0x00}, AdapterAnswer::SizeError, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t size = 0;
    EXPECT_EQ(ParseCatalogSizeAnswer(c.answer, size), c.result) << Hex(c.answer);
    // The size is checked only on Ok, because these cases make no claim about what the parser
    // leaves in it on failure.
    if (c.result == AdapterAnswer::Ok) {
      EXPECT_EQ(size, c.size);
    }
  }
}

// An acknowledgement is exactly one 0x25 byte. A second byte is a size error and a different
// single byte is an acknowledgement error.
TEST(AdapterAnswers, Acknowledgement) {
  EXPECT_EQ(CheckAdapterAck(Bytes{0x25}), AdapterAnswer::Ok);
  EXPECT_EQ(CheckAdapterAck(Bytes{0x25, 0x25}), AdapterAnswer::SizeError);
  EXPECT_EQ(CheckAdapterAck(Bytes{0x35}), AdapterAnswer::AckError);
}

// Completion is judged only at the end of each chunk. With {20, 9, 2} the fill reaches 29 after
// the second chunk, while with {30, 2, 5} it goes 30, 32, 37 and never stops on 29 or 31, so it
// never completes.
TEST(AdapterAnswers, VersionCompletesAtExactly29Or31Bytes) {
  const struct {
    std::vector<int> chunks;
    int completesAt;  // chunk index, or -1
  } cases[] = {
      {{31}, 0}, {{10, 21}, 1}, {{29}, 0}, {{20, 9, 2}, 1}, {{30}, -1}, {{30, 2, 5}, -1}, {{40}, -1},
  };
  for (const auto& c : cases) {
    AdapterVersionBuffer buffer;
    int completed = -1;
    // Sixty-four bytes cover the largest sum of chunks here, 40.
    const Bytes text(64, 'P');
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      // Only the first chunk that completes the buffer is recorded. Later chunks are still
      // appended, so the capacity check after the loop also covers input past completion.
      if (buffer.Append(std::span(text.data() + at, static_cast<std::size_t>(c.chunks[i]))) && completed < 0)
        completed = static_cast<int>(i);
      at += static_cast<std::size_t>(c.chunks[i]);
    }
    EXPECT_EQ(completed, c.completesAt) << c.chunks.size() << " chunks, first " << c.chunks[0];
    EXPECT_LE(buffer.Fill(), AdapterVersionBuffer::kCapacity);
  }
}

// The full name followed by more text gives the PN7701 kind. Another model, or the name cut short,
// gives the other kind.
TEST(AdapterAnswers, KindFromVersionText) {
  EXPECT_EQ(AdapterKindFromVersion(QStringLiteral("PN7701 v2.07")), kAdapterKindPn7701);
  EXPECT_EQ(AdapterKindFromVersion(QStringLiteral("PN7801 1.12")), kAdapterKindOther);
  EXPECT_EQ(AdapterKindFromVersion(QStringLiteral("PN770")), kAdapterKindOther);
}

// ---------------------------------------------------------------- frames

Bytes Frame(const Bytes& data) {
  // A frame is the data marker, the data and a 16-bit sum with its low byte first, so 128 data
  // bytes make 131 frame bytes.
  Bytes frame(data.size() + 1, kAdapterFrameData);
  std::copy(data.begin(), data.end(), frame.begin() + 1);
  const std::uint16_t sum = AdapterFrameSum(data);
  frame.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(sum >> 8));
  return frame;
}

// Multiplying by 37 makes neighbouring bytes differ, so a shifted or dropped byte changes the
// comparison.
Bytes Pattern(std::size_t size, int seed = 1) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + seed);
  return bytes;
}

// Feeds `bytes` in chunks of `chunk` bytes; the results of the chunks.
std::vector<FrameResult> Feed(AdapterFrameReceiver& receiver, const Bytes& bytes, std::size_t chunk) {
  std::vector<FrameResult> results;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    // The last chunk takes whatever is left, so it may be shorter than the others.
    const std::size_t n = std::min(chunk, bytes.size() - at);
    results.push_back(receiver.Receive(std::span(bytes.data() + at, n)).Result);
  }
  return results;
}

// Each frame holds at most 128 data bytes plus 3, so 300 bytes are expected as 131, 131 and 47.
// The end byte is then expected as 3, although one byte completes it. Running counts every
// accepted byte, 300 + 3 × 3 = 309, which must equal AdapterTransferTotal(300).
TEST(AdapterFrames, ThreeHundredBytesComeIn131And131And47ThenTheEndByte) {
  for (std::size_t chunk : {1u, 3u, 100u, 128u}) {
    SCOPED_TRACE(chunk);
    const Bytes data = Pattern(300);
    Bytes destination(300, 0);
    AdapterFrameReceiver receiver;
    receiver.Begin(destination);
    std::vector<std::uint32_t> lengths;
    for (std::size_t at = 0; at < 300; at += 128) {
      lengths.push_back(receiver.Expected());
      const Bytes frame = Frame(Bytes(data.begin() + at, data.begin() + std::min<std::size_t>(at + 128, 300)));
      const std::vector<FrameResult> results = Feed(receiver, frame, chunk);
      EXPECT_EQ(results.back(), FrameResult::GoodFrame);
      for (std::size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i], FrameResult::Incomplete);
    }
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{131, 131, 47}));
    EXPECT_EQ(receiver.Expected(), 3u);
    EXPECT_EQ(receiver.Receive(Bytes{kAdapterFrameEnd}).Result, FrameResult::Complete);
    EXPECT_EQ(destination, data);
    EXPECT_EQ(receiver.Running(), 309u);
    EXPECT_EQ(AdapterTransferTotal(300), 309u);
  }
}

// After each rejected frame the running count, the stored count and the frame fill must all be
// back where they were, so the same frame can be sent again from a clean state.
TEST(AdapterFrames, RejectedFramesAreAskedAgainAndNotCounted) {
  const Bytes data = Pattern(200, 5);
  Bytes destination(200, 0);
  AdapterFrameReceiver receiver;
  receiver.SetRunning(1000);  // carried over from an earlier read
  receiver.Begin(destination);
  Bytes bad = Frame(Bytes(data.begin(), data.begin() + 128));
  // Index 129 is the sum's low byte, just after the marker and 128 data bytes.
  bad[129] ^= 0x01;
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(Feed(receiver, bad, 64).back(), FrameResult::BadSum);
    EXPECT_EQ(receiver.Running(), 1000u);
    EXPECT_EQ(receiver.Stored(), 0u);
    EXPECT_EQ(receiver.FrameFill(), 0u);
  }
  EXPECT_EQ(Feed(receiver, Frame(Bytes(data.begin(), data.begin() + 128)), 131).back(), FrameResult::GoodFrame);
  // Only the accepted frame of 131 bytes is added to the 1000 carried in.
  EXPECT_EQ(receiver.Running(), 1131u);
  // An end byte while 72 bytes are still expected fails like a frame of 0xFF.
  EXPECT_EQ(receiver.Receive(Bytes{kAdapterFrameEnd}).Result, FrameResult::BadSum);
  EXPECT_EQ(receiver.Running(), 1131u);
  EXPECT_EQ(Feed(receiver, Frame(Bytes(data.begin() + 128, data.end())), 131).back(), FrameResult::GoodFrame);
  // Bytes after the end byte do not stop the read from completing.
  EXPECT_EQ(receiver.Receive(Bytes{kAdapterFrameEnd, 0x12, 0x34}).Result, FrameResult::Complete);
  EXPECT_EQ(destination, data);
}

// Twenty bytes fit in one frame, so 20 + 3 = 23 bytes are expected, and an end byte in their place
// stores nothing.
TEST(AdapterFrames, EndByteWith20BytesExpectedIsABadFrame) {
  Bytes destination(20, 0);
  AdapterFrameReceiver receiver;
  receiver.Begin(destination);
  EXPECT_EQ(receiver.Expected(), 23u);
  EXPECT_EQ(receiver.Receive(Bytes{kAdapterFrameEnd}).Result, FrameResult::BadSum);
  EXPECT_EQ(receiver.Stored(), 0u);
}

// The first case starts with 0x25 instead of the data marker. The others send more data than the
// region still has room for, in one chunk, across chunks, or as a whole extra frame after the
// region is full.
TEST(AdapterFrames, WhatTheReceiverRefuses) {
  const struct {
    const char* what;
    std::size_t requested;
    std::vector<Bytes> chunks;
    FrameResult last;
  } cases[] = {
      {"a frame beginning with another byte", 10, {{0x25, 1, 2}}, FrameResult::AckError},
      {"a frame longer than asked in one chunk", 10, {Frame(Pattern(12))}, FrameResult::SizeError},
      {"a frame growing past its length", 10, {{kAdapterFrameData, 1, 2, 3}, Pattern(12)}, FrameResult::SizeError},
      {"data after every byte has come", 4, {Frame(Pattern(4)), Frame(Pattern(1))}, FrameResult::SizeError},
  };
  for (const auto& c : cases) {
    Bytes destination(c.requested + 16, 0xAA);  // guard bytes past the requested length
    AdapterFrameReceiver receiver;
    // Only the first `requested` bytes are handed over, and the guard bytes after them must still
    // be 0xAA whatever the outcome.
    receiver.Begin(std::span(destination.data(), c.requested));
    FrameResult result = FrameResult::Incomplete;
    for (const Bytes& chunk : c.chunks) result = receiver.Receive(chunk).Result;
    EXPECT_EQ(result, c.last) << c.what;
    for (std::size_t i = c.requested; i < destination.size(); ++i) ASSERT_EQ(destination[i], 0xAA) << c.what;
  }
}

// An empty region expects no frame, only the 3 counted for the end byte.
TEST(AdapterFrames, EmptyRegionEndsWithTheEndByteAlone) {
  AdapterFrameReceiver receiver;
  receiver.Begin({});
  EXPECT_EQ(receiver.Expected(), 3u);
  EXPECT_EQ(receiver.Receive(Bytes{kAdapterFrameEnd}).Result, FrameResult::Complete);
}

// A zero for either the current count or the total gives an empty text; otherwise both numbers
// appear in it.
TEST(AdapterTexts, ProgressText) {
  EXPECT_EQ(AdapterProgressText(0, 309), QString());
  EXPECT_EQ(AdapterProgressText(131, 0), QString());
  EXPECT_EQ(AdapterProgressText(131, 309), QStringLiteral("Байт 131 из 309"));
}

}  // namespace
