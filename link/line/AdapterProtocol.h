#pragma once
// What crosses the line between the program and the portable transfer
// adapter (PN7701, PN7801): one-byte commands, the six-byte memory-range
// request, summed data frames and their acknowledgements, the adapter kinds
// and the adapter's memory addressing. Shared by the catalogue reader and
// the meter objects' adapter read-out and erase; both drive the exchange in
// the GUI thread from the port's notifications.
//
// A memory read goes: WritePort(kAdapterMemoryRead); the answer is checked
// with CheckAdapterAck; on kAdapterAckOk the receiver is started with
// AdapterFrameReceiver::Begin and the range request is sent; every received
// chunk then goes to AdapterFrameReceiver::Receive, whose result says what
// to send next (kAdapterNextFrame, kAdapterRepeatFrame) or that the region
// is complete.

#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// ---------------------------------------------------------------- line

constexpr platform::DWORD kAdapterBaudRate = 28800;
// How long a version answer is waited for; an adapter without one is kind 1.
constexpr platform::DWORD kAdapterVersionWaitMs = 1000;

// ---------------------------------------------------------------- bytes

constexpr std::uint8_t kAdapterVersion = 0xAD;          // answer: 29 or 31 bytes of text (kinds 2, 3)
constexpr std::uint8_t kAdapterCatalogSize = 0xCA;      // answer: '5', L, ~L, H, ~H
constexpr std::uint8_t kAdapterMemoryRead = 0xDA;       // answer: '%', then the range request follows
constexpr std::uint8_t kAdapterNextFrame = 0x0B;        // after a good data frame
constexpr std::uint8_t kAdapterRepeatFrame = 0xEB;      // after a frame with a bad sum
constexpr std::uint8_t kAdapterErasePermission = 0x74;  // kind 3 only
constexpr std::uint8_t kAdapterErase = 0xEF;

constexpr std::uint8_t kAdapterAck = 0x25;          // '%'
constexpr std::uint8_t kAdapterSizeLead = 0x35;     // '5'
constexpr std::uint8_t kAdapterFrameData = 0xBA;    // a data frame
constexpr std::uint8_t kAdapterFrameEnd = 0xB0;     // lone end-of-transfer byte
constexpr std::uint8_t kAdapterEraseRefused = 0x59;  // 'Y': erase not possible now
constexpr std::uint8_t kAdapterEraseAllowed = 0x8B;
constexpr std::uint8_t kAdapterEraseStarted = 0x10;

// ---------------------------------------------------------------- kinds

// The kind is stored as DataSource in catalogue entries and meter objects.
constexpr std::uint32_t kAdapterKindNoVersion = 1;  // PN7701 that does not answer 0xAD
constexpr std::uint32_t kAdapterKindPn7701 = 2;
constexpr std::uint32_t kAdapterKindOther = 3;     // PN7801

// The longest parameter block of a catalogue entry the program takes: the
// kind-1 catalogue reader's buffer, which the meter object's read-out of the
// parameter segment must hold too.
constexpr std::uint32_t kKind1ParamBuffer = 496;

// The version answer's text decides between kinds 2 and 3.
std::uint32_t AdapterKindFromVersion(const QString& versionText);

// The version answer as it arrives: appended chunk by chunk into a 32-byte
// buffer; it is complete when exactly 29 or exactly 31 bytes have come.
// Bytes past the buffer are dropped, so an overlong answer never completes.
class AdapterVersionBuffer {
public:
  static constexpr std::size_t kCapacity = 32;
  static constexpr std::size_t kShortLength = 29;
  static constexpr std::size_t kLongLength = 31;

  void Clear() { fill_ = 0; }
  // True when this chunk completed the text.
  bool Append(std::span<const std::uint8_t> chunk);
  // The text received (Windows-1251), complete or not.
  QString Text() const;
  std::size_t Fill() const { return fill_; }

private:
  std::array<std::uint8_t, kCapacity> bytes_{};
  std::size_t fill_ = 0;
};

// "Версия программы адаптера: " with the text in ASCII quotation marks.
QString AdapterVersionLogLine(const QString& versionText);

// ---------------------------------------------------------------- answers

enum class AdapterAnswer {
  Ok,
  SizeError,  // an answer of the wrong length
  AckError,   // a wrong leading or acknowledgement byte
  Corrupt,    // the size answer's complements do not match
};

// The answer to 0xDA must be the single byte '%'.
AdapterAnswer CheckAdapterAck(std::span<const std::uint8_t> chunk);

// The whole answer to 0xCA, exactly 5 bytes. On Ok, `size` is the
// catalogue's length in bytes.
AdapterAnswer ParseCatalogSizeAnswer(std::span<const std::uint8_t> answer, std::uint32_t& size);

// The answer to 0xCA as it arrives: a busy machine or a USB adapter splits
// an answer at any byte, so chunks are gathered up to the answer's 5 bytes
// (or the answer time-out) before it is judged.
class AdapterSizeAnswer {
public:
  static constexpr std::size_t kLength = 5;

  void Clear() { fill_ = 0; }
  std::size_t Fill() const { return fill_; }
  // Nothing while the answer is incomplete; then the verdict of
  // ParseCatalogSizeAnswer. A chunk that carries the answer past its length
  // is a size error at once.
  std::optional<AdapterAnswer> Append(std::span<const std::uint8_t> chunk, std::uint32_t& size);

private:
  std::array<std::uint8_t, kLength> bytes_{};
  std::size_t fill_ = 0;
};

// ---------------------------------------------------------------- addresses

// A range of adapter memory: segment number and 16-bit address at each end.
// The end is exclusive. On kinds 1 and 2 the first 4 bytes of a segment are
// not data: a region crossing a segment boundary goes on at address 4.
struct AdapterRange {
  std::uint8_t StartSegment = 0;
  std::uint16_t Start = 0;
  std::uint8_t EndSegment = 0;
  std::uint16_t End = 0;

  friend bool operator==(const AdapterRange&, const AdapterRange&) = default;
};

// Bytes at the start of a segment that hold no data on kinds 1 and 2.
constexpr std::uint32_t kAdapterSegmentGap = 4;

// One-segment form: the end segment is the segment itself when the end lies
// after the start, else the next one.
AdapterRange OneSegmentRange(std::uint8_t segment, std::uint16_t start, std::uint16_t end);
// Length of the one-segment form: end − start, or end + 65536 − start − 4
// when the end is at or before the start.
std::uint32_t OneSegmentLength(std::uint16_t start, std::uint16_t end);
// Length of the two-segment form, less 4 bytes a crossed boundary on a kind-2
// adapter. Negative when the end lies before the start.
std::int64_t TwoSegmentLength(std::uint32_t kind, const AdapterRange& range);
// The length an area of a catalogue entry has on an adapter of `kind`: the
// one-segment form on kind 1, the two-segment form otherwise. Negative when
// the area's end lies before its start.
std::int64_t AdapterAreaLength(std::uint32_t kind, const AdapterRange& range);
// The position `length` data bytes after (segment, start) on an adapter of
// `kind`; nullopt when it lies beyond segment 255.
std::optional<AdapterRange> AdapterRangeOfLength(std::uint32_t kind, std::uint8_t segment,
                                                 std::uint16_t start, std::uint32_t length);

// The 128-byte window at (segment, start) that completes a statistics
// descriptor's date: end = start + 128, or, past 0xFFFF, start + 128 − 65536
// + 5 in the next segment (5, not the gap's 4: the window's own rule).
AdapterRange WindowRange(std::uint8_t segment, std::uint16_t start);

// The six bytes of a range request: start low, start high, start segment,
// end low, end high, end segment.
std::array<std::uint8_t, 6> RangeRequestBytes(const AdapterRange& range);
// Queue a range request (WritePort); true when queued.
bool SendRangeRequest(std::uint8_t startSegment, std::uint16_t start, std::uint8_t endSegment,
                      std::uint16_t end);
bool SendRangeRequestOneSegment(std::uint8_t segment, std::uint16_t start, std::uint16_t end);
// Queue a one-byte command; true when queued.
bool SendAdapterCommand(std::uint8_t command);

// ---------------------------------------------------------------- frames

constexpr std::size_t kAdapterFrameDataMax = 128;
constexpr std::size_t kAdapterFrameSize = kAdapterFrameDataMax + 3;  // marker, data, sum

// The arithmetic sum of the data bytes, 16 bits.
std::uint16_t AdapterFrameSum(std::span<const std::uint8_t> data);

enum class FrameResult {
  Incomplete,  // wait for more bytes
  GoodFrame,   // stored; send kAdapterNextFrame
  Complete,    // the end byte after all expected bytes: the region is in
  BadSum,      // rejected; send kAdapterRepeatFrame
  AckError,    // a frame starting with neither 0xBA nor 0xB0
  SizeError,   // more bytes than the frame may have (nothing past it is stored)
};

struct FrameStep {
  FrameResult Result = FrameResult::Incomplete;
  bool Appended = false;  // bytes were added to the running count: refresh the progress
};

// Receives the data frames of one memory read into a destination of the
// requested length. The running byte count (frame bytes on the line,
// markers and sums included, rejected frames taken back) carries over from
// read to read; its owner sets it.
class AdapterFrameReceiver {
public:
  // After the '%' of a memory read: the region's bytes go to `destination`,
  // whose size is the requested length.
  void Begin(std::span<std::uint8_t> destination);
  FrameStep Receive(std::span<const std::uint8_t> chunk);

  // Length of the next data frame: min(requested − stored, 128) + 3.
  std::uint32_t FrameLength() const;
  std::uint32_t Requested() const { return static_cast<std::uint32_t>(destination_.size()); }
  std::uint32_t Stored() const { return stored_; }
  std::uint32_t FrameFill() const { return frame_fill_; }
  std::uint32_t Expected() const { return expected_; }
  std::uint32_t Running() const { return running_; }
  void SetRunning(std::uint32_t running) { running_ = running; }

private:
  std::array<std::uint8_t, kAdapterFrameSize> frame_{};
  std::span<std::uint8_t> destination_;
  std::uint32_t stored_ = 0;
  std::uint32_t frame_fill_ = 0;
  std::uint32_t expected_ = 3;
  std::uint32_t running_ = 0;
  bool last_ = false;
};

// ---------------------------------------------------------------- texts

// "Байт %d из %d"; empty while either figure is 0.
QString AdapterProgressText(std::uint32_t received, std::uint32_t total);
// Expected line bytes of a memory read of `size` data bytes: the data plus
// 3 bytes for each frame and for the end byte.
std::uint32_t AdapterTransferTotal(std::uint32_t size);

// Protocol failures: the log line, then the box with its caption (error icon).
struct AdapterFailureText {
  QString Log;
  QString Box;
  QString Caption;
};
AdapterFailureText AdapterAnswerFailure(AdapterAnswer answer);
// No answer before the deadline: the box (caption "Сообщение") and the log line.
inline const QString kAdapterSilentBox =
    QStringLiteral("Истек период ожидания ответа на запрос.\nАдаптер не отвечает.");
inline const QString kAdapterSilentCaption = QStringLiteral("Сообщение");
inline const QString kAdapterSilentLog = QStringLiteral("Адаптер не отвечает");
inline const QString kAdapterSumErrorLog = QStringLiteral("Ошибка контрольной суммы. Повторяем запрос.");
// System-error boxes of failed port reads and writes (code 995 is ignored).
inline const QString kPortReadErrorText = QStringLiteral("Произошла ошибка при чтении из порта");
inline const QString kPortWriteErrorText = QStringLiteral("Произошла ошибка при записи в порт");
