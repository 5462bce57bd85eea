#pragma once
// A strict reading of a meter database, written apart from the program's
// own walk of the directory, to judge what the program makes of a damaged
// file.
//
// It reads the header, the allocation tables and the directory by the
// published format and refuses the file at the first thing of the format's
// own that does not hold. Then each storage's sibling tree is walked from
// its own child link through left and right links, and an element belongs
// to every storage whose tree reaches it. What the database keeps decides
// the rest: "QXMETERS" stands in the root's tree, the meters in its tree,
// each meter's "METER_DESCR" and "INFO_LIST" in the meter's own tree. A meter
// is read whole when
// - "QXMETERS" stands once in the root's tree and the meter's name once in
//   "QXMETERS"'s tree (another tree reaching the meter too is a stray link
//   of that tree: a storage has no place below a meter),
// - its tree holds one record and one text at most, no other meter's tree
//   reaches them (the root's and "QXMETERS"' trees have no streams of a
//   meter: a link from there is the stray one),
// - every name on the way reads whole: up to its NUL, its length field
//   agreeing, or only zeros following the NUL (the field damaged, not the
//   name),
// - each of its streams' chains runs whole through as many sectors as its
//   size takes, touches no table, the mini stream's sectors (a large one)
//   or a sector another stream's chain runs through,
// - a small stream's mini stream is not in doubt: its chain holds the root
//   entry's size, and no large stream's chain runs into it (which of the
//   two is wrong there is no telling: the mini stream may have been read
//   from another stream's sectors).
// Its record is the stream's bytes: all 108 of them, or those a shorter
// stream holds, the rest zero. Its lines are those of its text up to the
// NUL; of a text cut by its size (no NUL within it, its chain going on)
// those a line break ends before the cut.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace strictdb {

struct Meter {
  QString name;        // as stored
  QByteArray record;   // the record stream's bytes, at most 108
  QStringList lines;   // of "INFO_LIST", none without one
};

namespace detail {

constexpr std::uint32_t kNoLink = 0xFFFFFFFFu;
constexpr std::uint32_t kEnd = 0xFFFFFFFEu;
constexpr int kRecordSize = 108;

inline std::uint32_t U32(const QByteArray& b, qsizetype at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

inline std::uint16_t U16(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// The lines of a meter's text, up to its NUL; `cut`: the text was cut
// short, and a line without its break is not whole.
inline QStringList Lines(const QByteArray& bytes, bool cut) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t c = U16(bytes, i);
    if (c == 0) break;
    text.append(QChar(c));
  }
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      line.append(text[i]);
      continue;
    }
    lines << line;
    line.clear();
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  if (!line.isEmpty() && !cut) lines << line;
  return lines;
}

inline bool TextEnds(const QByteArray& bytes) {
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == 0 && bytes[i + 1] == 0) return true;
  return false;
}

// Cut by its size: no NUL within the bytes while the chain goes on.
inline bool TextCut(const QByteArray& bytes, bool chain_carries_on) {
  return chain_carries_on && !TextEnds(bytes);
}

// The lines a meter's text of these bytes holds whole.
inline QStringList TextLines(const QByteArray& bytes, bool chain_carries_on) {
  return Lines(bytes, TextCut(bytes, chain_carries_on));
}

struct Entry {
  int type = 0;     // 1 storage, 2 stream, 5 root
  QString name;     // as read, up to its NUL
  bool name_ok = false;
  std::uint32_t left = kNoLink, right = kNoLink, child = kNoLink;
  std::uint32_t start = kEnd;
  std::uint64_t size = 0;
};

class Reader {
public:
  explicit Reader(const QByteArray& file) : f_(file) {}

  std::vector<Meter> Meters() {
    if (!Read()) return {};
    return MetersOfTheDirectory();
  }

  // The meters whose record or text is kept in the mini stream while it is
  // in doubt: what was read of them may be another stream's bytes.
  QStringList MetersInAMiniStreamInDoubt() {
    if (!Read() || !MiniStreamInDoubt()) return {};
    const Trees trees = TreesFromTheRoot();
    QStringList doubtful;
    for (const std::uint32_t meters : Named(trees.of.at(0), QStringLiteral("QXMETERS"))) {
      if (entries_[meters].type != 1) continue;
      for (const std::uint32_t m : trees.of.at(meters)) {
        if (entries_[m].type != 1 || !entries_[m].name_ok) continue;
        const std::vector<std::uint32_t>& own = trees.of.at(m);
        std::vector<std::uint32_t> streams = Named(own, QStringLiteral("METER_DESCR"));
        for (const std::uint32_t i : Named(own, QStringLiteral("INFO_LIST"))) streams.push_back(i);
        if (std::any_of(streams.begin(), streams.end(), [&](std::uint32_t i) {
              return entries_[i].type == 2 && entries_[i].size > 0 && Small(entries_[i]);
            }))
          doubtful << entries_[m].name;
      }
    }
    return doubtful;
  }

private:
  bool Read() {
    if (!ReadTables()) return false;
    ReadEntries();
    if (entries_.empty() || entries_[0].type != 5) return false;
    ReadMiniStream();
    MarkChains();
    return true;
  }

  qsizetype SectorAt(std::uint32_t s) const { return (qsizetype(s) + 1) * sector_; }
  bool WholeSector(std::uint32_t s) const { return s < sectors_ && SectorAt(s) + sector_ <= f_.size(); }
  // A sector of the format's own tables, each one sector used once.
  bool TakeTable(std::uint32_t s) {
    if (!WholeSector(s) || !tables_.insert(s).second) return false;
    return true;
  }

  bool ReadTables() {
    if (f_.size() < 512 || U32(f_, 0) != 0xE011CFD0u || U32(f_, 4) != 0xE11AB1A1u) return false;
    const std::uint16_t major = U16(f_, 26), shift = U16(f_, 30);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return false;
    if (U16(f_, 28) != 0xFFFE || U16(f_, 32) != 6 || U32(f_, 56) != 4096) return false;
    if (U32(f_, 34) != 0 || U16(f_, 38) != 0 || (major == 3 && U32(f_, 40) != 0)) return false;
    wide_ = major == 4;
    sector_ = qsizetype(1) << shift;
    if (f_.size() < sector_) return false;
    sectors_ = static_cast<std::uint64_t>((f_.size() - 1) / sector_);

    const std::uint32_t fat_count = U32(f_, 44);
    if (fat_count > sectors_) return false;
    std::vector<std::uint32_t> fat_sectors;
    for (int i = 0; i < 109 && fat_sectors.size() < fat_count; ++i) fat_sectors.push_back(U32(f_, 76 + 4 * i));
    const qsizetype per = sector_ / 4;
    for (std::uint32_t d = U32(f_, 68); fat_sectors.size() < fat_count; d = U32(f_, SectorAt(d) + sector_ - 4)) {
      if (!TakeTable(d)) return false;
      for (qsizetype i = 0; i + 1 < per && fat_sectors.size() < fat_count; ++i)
        fat_sectors.push_back(U32(f_, SectorAt(d) + 4 * i));
    }
    for (const std::uint32_t s : fat_sectors) {
      if (!TakeTable(s)) return false;
      for (qsizetype i = 0; i < per; ++i) fat_.push_back(U32(f_, SectorAt(s) + 4 * i));
    }
    for (std::uint32_t s = U32(f_, 48); s != kEnd; s = fat_[s]) {
      if (s >= fat_.size() || !TakeTable(s)) return false;
      directory_.push_back(s);
    }
    if (directory_.empty()) return false;
    for (std::uint32_t s = U32(f_, 60); s != kEnd; s = fat_[s]) {
      if (s >= fat_.size() || !TakeTable(s)) return false;
      for (qsizetype i = 0; i < per; ++i) mini_fat_.push_back(U32(f_, SectorAt(s) + 4 * i));
    }
    return true;
  }

  void ReadEntries() {
    for (const std::uint32_t s : directory_) {
      for (qsizetype at = SectorAt(s); at < SectorAt(s) + sector_; at += 128) {
        Entry e;
        int n = 0;
        while (n < 32 && U16(f_, at + 2 * n) != 0) e.name.append(QChar(U16(f_, at + 2 * n++)));
        bool zeros_after = true;
        for (qsizetype k = at + 2 * n; k < at + 64; ++k) zeros_after = zeros_after && f_[k] == 0;
        const std::uint16_t length = U16(f_, at + 64);
        const bool field_agrees = length == 2 * (n + 1);
        e.name_ok = n >= 1 && n <= 31 && (field_agrees || zeros_after);
        for (const QChar c : e.name)
          if (c == u'/' || c == u'\\' || c == u':' || c == u'!') e.name_ok = false;
        e.type = static_cast<std::uint8_t>(f_[at + 66]);
        e.left = U32(f_, at + 68);
        e.right = U32(f_, at + 72);
        e.child = U32(f_, at + 76);
        e.start = U32(f_, at + 116);
        e.size = U32(f_, at + 120);
        if (wide_) e.size |= std::uint64_t(U32(f_, at + 124)) << 32;
        entries_.push_back(e);
      }
    }
  }

  // The root entry's stream, whole or not at all; a last sector the file
  // cuts short may still hold the rest of it.
  void ReadMiniStream() {
    const Entry& root = entries_[0];
    if (root.size == 0) {
      mini_ok_ = true;
      return;
    }
    if (root.size > static_cast<std::uint64_t>(f_.size())) return;
    const std::uint64_t needed = (root.size + sector_ - 1) / sector_;
    std::uint32_t s = root.start;
    for (std::uint64_t k = 0; k < needed; ++k, s = fat_[s]) {
      const qsizetype n = static_cast<qsizetype>(std::min<std::uint64_t>(sector_, root.size - k * sector_));
      if (s >= fat_.size() || s >= sectors_ || SectorAt(s) + n > f_.size() || tables_.contains(s) ||
          mini_sectors_.contains(s))
        return;
      mini_sectors_.emplace(s, static_cast<std::uint32_t>(k));
      mini_stream_.append(f_.constData() + SectorAt(s), n);
    }
    mini_ok_ = true;
  }

  bool MiniStreamInDoubt() const { return !mini_ok_ || mini_run_into_; }

  bool Small(const Entry& e) const { return e.size < 4096; }
  std::uint64_t MiniCount() const {
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(mini_stream_.size()) / 64, mini_fat_.size());
  }
  std::uint64_t Count() const { return std::min<std::uint64_t>(sectors_, fat_.size()); }

  // Every stream entry's chain, wherever the entry stands, as far as it
  // goes toward its size: which sectors it runs through.
  void MarkChains() {
    for (std::uint32_t i = 1; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.type != 2 || e.size == 0) continue;
      const bool small = Small(e);
      const std::uint64_t unit = small ? 64 : static_cast<std::uint64_t>(sector_);
      const std::uint64_t needed = (std::min<std::uint64_t>(e.size, f_.size()) + unit - 1) / unit;
      std::set<std::uint32_t> seen;
      std::uint32_t s = e.start;
      for (std::uint64_t k = 0; k < needed && seen.insert(s).second; ++k) {
        if (small) {
          if (s >= mini_fat_.size()) break;
          ++mini_used_[s];
          s = mini_fat_[s];
        } else {
          if (s >= fat_.size() || s >= sectors_) break;
          ++used_[s];
          if (const auto in_mini = mini_sectors_.find(s); in_mini != mini_sectors_.end()) {
            spoiled_.insert(in_mini->second);  // the small streams kept in that sector
            // A size past the file is no stream's: it says nothing of the mini stream.
            if (e.size <= static_cast<std::uint64_t>(f_.size())) mini_run_into_ = true;
          }
          if (tables_.contains(s) || mini_sectors_.contains(s)) break;
          s = fat_[s];
        }
      }
    }
  }

  static int Uses(const std::map<std::uint32_t, int>& used, std::uint32_t s) {
    const auto it = used.find(s);
    return it == used.end() ? 0 : it->second;
  }

  // A stream's bytes when its chain is whole and its own; whether the chain
  // goes on past them.
  std::optional<QByteArray> StreamBytes(const Entry& e, bool* carries_on) const {
    *carries_on = false;
    if (e.size == 0) return QByteArray();
    if (e.size > static_cast<std::uint64_t>(f_.size())) return std::nullopt;
    const bool small = Small(e);
    if (small && MiniStreamInDoubt()) return std::nullopt;
    const std::uint64_t unit = small ? 64 : static_cast<std::uint64_t>(sector_);
    const std::uint64_t needed = (e.size + unit - 1) / unit;
    QByteArray bytes;
    std::set<std::uint32_t> seen;
    std::uint32_t s = e.start;
    for (std::uint64_t k = 0; k < needed; ++k) {
      const qsizetype n = static_cast<qsizetype>(std::min<std::uint64_t>(unit, e.size - bytes.size()));
      if (!seen.insert(s).second) return std::nullopt;
      if (small) {
        if (s >= MiniCount() || Uses(mini_used_, s) != 1 || spoiled_.contains(s * 64 / sector_)) return std::nullopt;
        bytes.append(mini_stream_.constData() + qsizetype(s) * 64, n);
        s = mini_fat_[s];
      } else {
        if (s >= Count() || tables_.contains(s) || mini_sectors_.contains(s) || Uses(used_, s) != 1)
          return std::nullopt;
        if (SectorAt(s) + n > f_.size()) return std::nullopt;
        bytes.append(f_.constData() + SectorAt(s), n);
        s = fat_[s];
      }
    }
    *carries_on = small ? s < MiniCount() : s < Count();
    return bytes;
  }

  // The elements a storage's own sibling tree holds: from its child link
  // through left and right links, each once; a link out of the directory,
  // to the root or to an entry of no element is followed no further.
  std::vector<std::uint32_t> Tree(std::uint32_t storage) const {
    std::vector<std::uint32_t> tree;
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> pending{entries_[storage].child};
    while (!pending.empty()) {
      const std::uint32_t i = pending.back();
      pending.pop_back();
      if (i == 0 || i >= entries_.size() || (entries_[i].type != 1 && entries_[i].type != 2)) continue;
      if (!seen.insert(i).second) continue;
      tree.push_back(i);
      pending.push_back(entries_[i].left);
      pending.push_back(entries_[i].right);
    }
    return tree;
  }

  // The entries of `tree` whose names read whole as `name`, in any letter case.
  std::vector<std::uint32_t> Named(const std::vector<std::uint32_t>& tree, const QString& name) const {
    std::vector<std::uint32_t> found;
    for (const std::uint32_t i : tree)
      if (entries_[i].name_ok && entries_[i].name.compare(name, Qt::CaseInsensitive) == 0) found.push_back(i);
    return found;
  }

  // Every storage the trees reach from the root with its tree, and the
  // trees that hold each entry.
  struct Trees {
    std::map<std::uint32_t, std::vector<std::uint32_t>> of;
    std::map<std::uint32_t, std::vector<std::uint32_t>> held_by;
  };
  Trees TreesFromTheRoot() const {
    Trees trees;
    std::vector<std::uint32_t> storages{0};
    std::set<std::uint32_t> known{0};
    for (size_t k = 0; k < storages.size(); ++k) {
      const std::uint32_t s = storages[k];
      trees.of[s] = Tree(s);
      for (const std::uint32_t i : trees.of[s]) {
        trees.held_by[i].push_back(s);
        if (entries_[i].type == 1 && known.insert(i).second) storages.push_back(i);
      }
    }
    return trees;
  }

  std::vector<Meter> MetersOfTheDirectory() const {
    Trees found = TreesFromTheRoot();
    std::map<std::uint32_t, std::vector<std::uint32_t>>& trees = found.of;
    const std::map<std::uint32_t, std::vector<std::uint32_t>>& held_by = found.held_by;
    const std::vector<std::uint32_t> top = Named(trees[0], QStringLiteral("QXMETERS"));
    if (top.size() != 1 || entries_[top[0]].type != 1) return {};
    const std::uint32_t meters_storage = top[0];
    const std::vector<std::uint32_t>& meters = trees[meters_storage];

    std::vector<Meter> whole;
    for (const std::uint32_t m : meters) {
      const Entry& meter = entries_[m];
      if (meter.type != 1 || !meter.name_ok || Named(meters, meter.name).size() != 1) continue;
      const std::vector<std::uint32_t>& own = trees[m];
      const std::vector<std::uint32_t> records = Named(own, QStringLiteral("METER_DESCR"));
      const std::vector<std::uint32_t> texts = Named(own, QStringLiteral("INFO_LIST"));
      if (records.size() != 1 || texts.size() > 1) continue;
      // No other meter's tree reaches them.
      auto own_only = [&](std::uint32_t i) {
        if (entries_[i].type != 2) return false;
        for (const std::uint32_t by : held_by.at(i))
          if (by != m && by != 0 && by != meters_storage) return false;
        return true;
      };
      if (!own_only(records[0]) || (!texts.empty() && !own_only(texts[0]))) continue;
      bool carries_on = false;
      const std::optional<QByteArray> record = StreamBytes(entries_[records[0]], &carries_on);
      if (!record) continue;
      Meter read{meter.name, record->left(kRecordSize), {}};
      if (!texts.empty()) {
        const std::optional<QByteArray> text = StreamBytes(entries_[texts[0]], &carries_on);
        if (!text) continue;
        read.lines = TextLines(*text, carries_on);
      }
      whole.push_back(read);
    }
    return whole;
  }

  const QByteArray& f_;
  bool wide_ = false;
  qsizetype sector_ = 512;
  std::uint64_t sectors_ = 0;  // after the header, the last one perhaps short
  std::vector<std::uint32_t> fat_, mini_fat_, directory_;
  std::set<std::uint32_t> tables_;
  std::map<std::uint32_t, std::uint32_t> mini_sectors_;  // file sector -> place along the mini stream
  QByteArray mini_stream_;
  bool mini_ok_ = false;
  bool mini_run_into_ = false;  // a large stream's chain runs into the mini stream
  std::vector<Entry> entries_;
  std::map<std::uint32_t, int> used_, mini_used_;  // chains through a sector, a mini sector
  std::set<std::uint64_t> spoiled_;                // places along the mini stream a large chain runs into
};

}  // namespace detail

using detail::TextCut;
using detail::TextLines;

// The meters the strict reading holds whole; none for a file the format
// refuses.
inline std::vector<Meter> WholeMeters(const QByteArray& file) { return detail::Reader(file).Meters(); }

// The meters (their names as stored) whose record or text lies in a mini
// stream in doubt, wherever the trees place them.
inline QStringList MetersInAMiniStreamInDoubt(const QByteArray& file) {
  return detail::Reader(file).MetersInAMiniStreamInDoubt();
}

}  // namespace strictdb
