#pragma once
// Meters of every family the viewer tells apart, built in the test with
// known records (the data-file samples' values), and a text measure that
// gives every text its own width.

#include "meters/Qx61modif.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/Qx61normal.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Open.h"
#include "meters/lines/Rw58normal.h"
#include "tests/meters/SampleMeters.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace viewertest {

// The sum of the code points: texts of one length but other letters get
// other widths, so a column sized on the wrong sample shows.
inline int CodePointWidth(const QString& text) {
  int sum = 0;
  for (QChar c : text) sum += c.unicode();
  return sum;
}

// The nine characters c1..c9 of the version area (bytes 241-249).
inline void SetVersionText(QX61base& m, std::string_view text) {
  for (std::size_t i = 0; i < 9 && i < text.size(); ++i)
    m.Config.Bytes[241 + i] = std::uint8_t(text[i]);
}

struct MeterSpec {
  std::function<std::unique_ptr<QX61Normal>()> make;
  std::uint32_t model = 2;
  std::int32_t version = 0;
  bool regionM = false;
  std::uint32_t modified = 0;
  std::uint32_t dataSource = 0;
  std::uint32_t hasChannel3 = 0;
  std::uint8_t status = 0x10;
  std::string_view versionText = " 2    000";
};

template <class T>
std::unique_ptr<QX61Normal> Make() {
  return std::make_unique<T>();
}

// The meter with `hours`, `days` and `events` records in its own stores.
inline std::unique_ptr<QX61Normal> BuildMeter(const MeterSpec& s, std::uint32_t hours = 3,
                                              std::uint32_t days = 2, std::uint32_t events = 4) {
  std::unique_ptr<QX61Normal> m = s.make();
  samples::FillRecords(*m, hours, days, events);
  m->Model = s.model;
  m->Version = s.version;
  m->RegionCode = s.regionM ? 'M' : 0;
  m->Modified = s.modified;
  m->DataSource = s.dataSource;
  m->HasChannel3 = s.hasChannel3;
  m->StatusByte = s.status;
  m->SetDn(50);
  m->SetSerialNumber(4321);
  SetVersionText(*m, s.versionText);
  if (auto* line = dynamic_cast<QX613Base*>(m.get()))
    line->SetVariantFlag(std::span(m->Config.Bytes).subspan(240, 10), line->SchemeCode());
  return m;
}

}  // namespace viewertest
