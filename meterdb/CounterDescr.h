#pragma once
// One meter's parameters as the meter database keeps them: the 108-byte
// "METER_DESCR" record and the text lines of "INFO_LIST".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

struct tagCOUNTER_DESCR {
  std::int32_t TYPE = 0;       // model code (MeterModel): 1 QX-61/1 ... 6 RW5802
  std::int32_t MODIF = 0;      // 1: modified firmware
  std::int32_t DY = 0;         // DN of channel 1, mm
  float Gmax = 0;              // largest flow of channel 1, m3/h
  QString ABONENT;             // subscriber number; 35 characters are stored
  std::int32_t BOUNDRATE = 0;  // reading speed, baud
  // The meter's text lines, the first being its address. Kept in "INFO_LIST";
  // the record's bytes 56-59 (a pointer in older files) are written as zero.
  QStringList INFOLINES;
  std::uint8_t AUTODETECTTYPE = 0;  // 1: the model is detected at each reading
  std::uint8_t MOSKOWVER = 0;       // 1: Moscow variant of the statistics records
  float Qtv = 0;                    // pipeline heat losses per year, Gcal
  float Gut = 0;                    // normative yearly leakage, t
  float Qotop = 0;                  // design heating load, Gcal/h
  float Qvent = 0;                  // design ventilation load, Gcal/h
  float Qgvs = 0;                   // design hot-water load, Gcal/h
  std::uint8_t CONTYPE = 0;         // 0 direct line, 1 telephone modem
  std::uint8_t ZAVIS_SYSTEM = 0;    // 1 dependent heating system
  std::uint8_t CHAN3OFF = 0;        // 1: channel 3 switched off
  std::uint8_t CHAN2OFF = 0;        // 1: channel 2 switched off
  QString PHONE;                    // number dialled by modem; 16 characters are stored
  std::uint8_t READPORT = 0;        // 0 the program's port, n "COM" n

  bool operator==(const tagCOUNTER_DESCR&) const = default;
};

constexpr std::size_t kCounterDescrSize = 108;
using CounterDescrBytes = std::array<std::uint8_t, kCounterDescrSize>;

// Little-endian, floats as IEEE single; texts in Windows-1251, cut to their
// fields (ABONENT keeps its terminating NUL). INFOLINES is not part of it.
CounterDescrBytes EncodeCounterDescr(const tagCOUNTER_DESCR& record);
// Sets every field but INFOLINES from the bytes.
void DecodeCounterDescr(const CounterDescrBytes& bytes, tagCOUNTER_DESCR* record);
// Whether a stored record's TYPE (its first four bytes) is a model the
// program knows, or 0, which a record given no model yet holds (a new one,
// one converted from the older list). Anything else is no record of ours.
bool StoresKnownModel(const QByteArray& record);

// The first line of the information list, the meter's address as the
// dialogs show it; empty when the list has none.
QString RecordInfoLine(const tagCOUNTER_DESCR& record);
// The address as a meter object keeps it and its statements print it: that
// line, or two blanks when it is empty.
QString RecordAddress(const tagCOUNTER_DESCR& record);

// "INFO_LIST": UTF-16LE, CR LF after every line, then a NUL character.
QByteArray EncodeInfoList(const QStringList& lines);
// Takes the text up to the first NUL (or the end) and splits it at CR LF, CR
// or LF; a final line break adds no empty line. Bytes after the NUL are left
// from an earlier, longer text.
QStringList DecodeInfoList(const QByteArray& bytes);
// Whether the text's NUL lies within the bytes.
bool InfoListEnds(const QByteArray& bytes);
// Of a text cut short (no NUL within the bytes): the lines a line break
// ends before the cut; the line the cut falls in is not one of them.
QStringList DecodeInfoListBeforeCut(const QByteArray& bytes);
