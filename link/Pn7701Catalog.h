#pragma once
// CatalogReader: reads the transfer adapter's version and catalogue over
// the serial line, each listed meter's parameter block and, where a
// statistics descriptor has no date, the first records of that area, and
// hands every finished entry to its owner as a QX61::RECORD_INFO.
//
// The owner (the reading window's adapter page) makes one reader per
// catalogue read, sets the callbacks and PortName, calls Open and waits for
// OnCatalogDone or OnFailed; Cancel ends a read. The reader must be
// destroyed before a meter object opens the port for an adapter read-out.
// Everything runs in the GUI thread.
//
// The pieces of the catalogue walk are plain functions below, so they can
// be tested and fuzzed without a line.

#include "link/line/AdapterProtocol.h"
#include "link/line/Pn7701CatalogRecord.h"

#include "common/OutTimer.h"
#include "common/Uses.h"
#include "common/TextColor.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "platform/Sync.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// ---------------------------------------------------------------- catalogue items

// Where the catalogue lies: segment and start address by adapter kind.
AdapterRange CatalogRange(std::uint32_t kind, std::uint32_t size);
// The largest catalogue that fits its segment on an adapter of `kind`.
std::uint32_t MaxCatalogSize(std::uint32_t kind);

enum class CatalogItemType {
  MeterEntry,         // 0xEB
  Descriptor,         // 0xB0 hourly, 0xBD daily, 0xBE events
  SkippedDescriptor,  // 0xBB, 0xBC on a kind-3 adapter
  EndOfEntry,         // 0xEE
  EndOfCatalogue,     // any other tag (also 0xBB, 0xBC on kinds 1 and 2)
  Truncated,          // the item runs past the catalogue's end
};

struct CatalogItem {
  CatalogItemType Type = CatalogItemType::EndOfCatalogue;
  std::size_t Length = 0;
  std::uint8_t Tag = 0;
};

constexpr std::uint8_t kCatalogMeterEntry = 0xEB;
constexpr std::uint8_t kCatalogHourly = 0xB0;
constexpr std::uint8_t kCatalogDaily = 0xBD;
constexpr std::uint8_t kCatalogEvents = 0xBE;
constexpr std::uint8_t kCatalogOther1 = 0xBB;
constexpr std::uint8_t kCatalogOther2 = 0xBC;
constexpr std::uint8_t kCatalogEndOfEntry = 0xEE;

// The item at `position` of a catalogue of an adapter of `kind`; an item
// that does not fit is Truncated, and `position` at or past the end too.
CatalogItem ClassifyCatalogItem(std::span<const std::uint8_t> catalogue, std::size_t position,
                                std::uint32_t kind);

// Type identifiers 0xE0-0xFF mark meters of the sibling series QX57.
bool IsQX57TypeId(std::uint32_t typeId);

// Clears `record` and fills it from a meter entry item (tag included) of an
// adapter of `kind`: serial number, reading time, source, type identifier
// and its model (kinds 2 and 3), parameter range and status byte.
void ReadMeterEntry(const std::uint8_t* item, std::uint32_t kind, QX61::RECORD_INFO& record);
// Model, Modified and RegionCode from a kind-2/3 type identifier.
void ApplyTypeIdentifier(std::uint8_t typeId, QX61::RECORD_INFO& record);

// The first-record date of a descriptor item; NullDate for none.
platform::TDateTime DescriptorDate(const std::uint8_t* item);
// Takes a descriptor item into its area of `record` (present, date, range).
void TakeDescriptor(const std::uint8_t* item, std::uint32_t kind, QX61::RECORD_INFO& record);
// Completes a descriptor item's date bytes from the 128-byte window of its
// area: the first of its four 32-byte records whose byte 9 is neither 0x00
// nor 0xFF gives day, month and year (bytes 9-11). False when none does.
bool CompleteDescriptorDate(std::uint8_t* item, std::span<const std::uint8_t> window);

// The meter's parameter block as the reader requests it: the range and
// length, after the repairs the adapter's known damages need, or a refusal.
struct ParamBlockPlan {
  bool Valid = false;
  AdapterRange Range;
  std::uint32_t Length = 0;
  bool EndSegmentRepaired = false;  // end segment below the start segment
  bool LengthRepaired = false;      // longer than kParamBlockMax
};
// Smallest block that holds the configuration and the current values.
constexpr std::uint32_t kParamBlockMin = 320;
// Kinds 2 and 3 store longer blocks only when damaged; they are cut to this.
constexpr std::uint32_t kParamBlockMax = 328;
// QX57 blocks are read but not decoded; they may not exceed a segment.
constexpr std::uint32_t kQX57ParamMax = 65536;
ParamBlockPlan PlanParamBlock(const QX61::RECORD_INFO& record, std::uint32_t kind);

// Decodes a parameter block (at least ConfigBlock::kSize bytes) into
// `record`: Config, channel codes, and what the firmware text tells. The
// log line of the firmware text, or empty when the text is not recognised.
QString DecodeParameterBlock(std::span<const std::uint8_t> block, std::uint32_t kind,
                             QX61::RECORD_INFO& record);

// ---------------------------------------------------------------- the reader

class CatalogReader {
public:
  using TNotifyEvent = std::function<void()>;
  using TLineEvent = std::function<void(const QString& text, TextColor colour, bool visible)>;
  using TProgressEvent = std::function<void(int position)>;
  using TLogLineEvent = std::function<void(const QString& text)>;
  using TProgressRangeEvent = std::function<void(int minimum, int maximum)>;
  using TEntryEvent = std::function<void(std::uint32_t serialNumber, const QX61::RECORD_INFO& record)>;

  enum class State {
    Idle,
    VersionAnswer,
    SizeAnswer,
    CatalogueAck,
    CatalogueFrames,
    EntryAck,
    ParamFrames,
    WindowAck,
    WindowFrames,
  };

  CatalogReader();
  virtual ~CatalogReader();
  CatalogReader(const CatalogReader&) = delete;
  CatalogReader& operator=(const CatalogReader&) = delete;

  // Starts a catalogue read. False when the port cannot be started or a
  // command cannot be written; the failure has been reported and the
  // reader is idle.
  bool Open();
  // Ends a read at the user's request ("Операция отменена").
  void Cancel();
  // Ends any exchange: closes the port, stops the time-out, frees buffers.
  void Reset();
  // Reset, then OnFailed.
  void Abort();

  virtual void OnTimeoutTick(TOutTimer* sender);
  virtual platform::LRESULT WndProc(platform::UINT msg, platform::WPARAM wparam, platform::LPARAM lparam);

  QString PortName;
  // How Open waits for the version answer (true: it came); a test puts its
  // own wait here to have the answer come after the wait.
  std::function<bool(platform::Waitable& event, platform::DWORD timeout_ms)> VersionWait = WaitWithMessages;

  TNotifyEvent OnAnimateStop;
  TNotifyEvent OnAnimatePlay;
  TLineEvent OnMessageLine;
  TLineEvent OnStatusInfo;
  TProgressEvent OnProgress;
  TLogLineEvent OnLogLine;
  TProgressRangeEvent OnProgressRange;
  TEntryEvent OnEntry;
  TNotifyEvent OnFailed;
  TNotifyEvent OnCatalogDone;
  TNotifyEvent OnCatalogStart;

  State CurrentState() const { return state_; }
  // The kind the chunks are handled as: 1 until a version answer came.
  std::uint32_t AdapterKind() const { return has_version_ ? adapter_kind_ : kAdapterKindNoVersion; }
  const QString& VersionText() const { return version_text_; }
  platform::DWORD Deadline() const { return deadline_; }

private:
  // Skipped: an entry whose parameter block cannot be read is left out.
  enum class WalkResult { Paused, Ended, Stopped, Skipped };

  void HandleChunk(std::span<const std::uint8_t> chunk);
  // Takes a complete version answer: text, kind, log line.
  void AcceptVersion();
  // A version answer that came after its wait, ahead of the size answer, is
  // taken as the version; what follows it in the chunk is left over.
  std::span<const std::uint8_t> TakeLateVersion(std::span<const std::uint8_t> chunk);
  void HandleSizeAnswer(std::span<const std::uint8_t> chunk);
  // The answer to 0xDA; false when the read has failed.
  bool AckOk(std::span<const std::uint8_t> chunk);
  // Frames of the current memory read; true when the region is complete.
  bool ReceiveFrames(std::span<const std::uint8_t> chunk);
  void AfterCatalogue();
  void AfterParamBlock();
  void AfterWindow();
  // The catalogue has been read: OnCatalogDone, then Reset.
  void EndCatalogue();
  WalkResult Walk();
  // `position`: the entry's place in the catalogue, for the log.
  WalkResult StartEntry(const std::uint8_t* item, std::size_t position);
  void RequestParamBlock();

  bool Send(std::uint8_t command);
  bool SendRange(const AdapterRange& range);
  void StartDeadline();
  void ShowProgress();
  void SetProgressMaximum(std::uint32_t maximum);
  void FailAnswer(AdapterAnswer answer);
  void FailCorrupt(const QString& reason);
  void FailNoMemory(const QString& text);
  void MessageLine(const QString& text, TextColor colour = clBlack, bool visible = true);
  void StatusInfo(const QString& text, TextColor colour, bool visible);
  void LogLine(const QString& text);
  void FreeBuffers();

  platform::Event version_event_{false};
  platform::HiddenWindow window_;
  std::unique_ptr<TOutTimer> timer_;
  platform::DWORD deadline_ = 0;
  State state_ = State::Idle;

  QString version_text_;
  bool has_version_ = false;  // a version answer came (kinds 2 and 3)
  std::uint32_t adapter_kind_ = kAdapterKindPn7701;
  AdapterVersionBuffer version_buffer_;
  AdapterSizeAnswer size_answer_;
  AdapterFrameReceiver receiver_;
  std::uint32_t progress_max_ = 0;

  std::unique_ptr<std::uint8_t[]> catalogue_;
  std::uint32_t catalogue_size_ = 0;
  std::size_t position_ = 0;
  bool walk_started_ = false;
  bool skipping_ = false;  // the current entry is left out, up to its end item
  std::unique_ptr<std::uint8_t[]> param_buffer_;  // kinds 2 and 3
  std::array<std::uint8_t, kKind1ParamBuffer> kind1_params_{};
  std::array<std::uint8_t, 128> window_buffer_{};
  std::size_t descriptor_ = 0;  // catalogue offset of the descriptor awaiting its window
  bool descriptor_pending_ = false;

  QX61::RECORD_INFO work_;
  ParamBlockPlan plan_;

  // Lets a wait or a callback find out whether the reader still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
