// ShowMeterData on a full meter of the largest class: a QX-61/3A with 2,048
// hourly and 2,048 daily records and 16,384 events, the viewer shown on the
// offscreen platform. The target is below 300 ms a fill.

#include "bench/OffscreenMain.h"
#include "meters/CurrentMeter.h"
#include "meters/lines/QX613Open.h"
#include "viewer/forms/SementsView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QX61base> FullMeter() {
  auto m = std::make_unique<QX613Open>();
  m->Model = 4;
  m->Version = 4;
  m->RegionCode = 'M';
  m->StatusByte = 0x54;  // scheme 3: the extra and the dT columns
  const char version[] = " 451   04";
  for (int i = 0; i < 9; ++i) m->Config.Bytes[241 + i] = std::uint8_t(version[i]);
  m->SetVariantFlag(std::span(m->Config.Bytes).subspan(240, 10), m->SchemeCode());
  m->SetDn(50);
  for (std::uint32_t r = 0; r < QX61base::MaxHourRecords; ++r) {
    ModifM02ExtRecord& h = m->HourMRecords[r];
    h.DateTime = 44000.0 + (r + 1) / 24.0;
    h.Pipe1 = 100.0f + r;
    h.Pipe2 = 90.0f + r;
    h.T1 = 70.25f;
    h.T2 = 50.5f;
    h.Heat = 1234.567f + r;
    h.P3 = 0.6f;
    h.DtRaw = std::uint16_t(1975);
  }
  for (std::uint32_t r = 0; r < QX61base::MaxDayRecords; ++r) {
    m->DayMRecords[r] = m->HourMRecords[r];
    m->DayMRecords[r].DateTime = 43000.0 + r;
  }
  for (std::uint32_t r = 0; r < QX61base::MaxEventRecords; ++r) {
    m->EventLog[r].DateTime = 43000.25 + r / 8.0;
    m->EventLog[r].Code = (r % 2 ? 0x80u : 0u) | 0x11u;
  }
  m->HourCount = QX61base::MaxHourRecords;
  m->DayCount = QX61base::MaxDayRecords;
  m->EventCount = QX61base::MaxEventRecords;
  return m;
}

void BM_ShowMeterDataFullQX613A(benchmark::State& state) {
  QWidget window;
  window.resize(1200, 800);
  auto* viewer = new TSegViewFrm(&window);
  window.show();
  viewer->show();
  std::unique_ptr<QX61base> meter = FullMeter();
  if (!CurrentMeter.Replace(meter)) {
    state.SkipWithError("the current meter is busy");
    return;
  }
  for (auto _ : state) {
    viewer->ShowMeterData();
    QApplication::processEvents();  // the views lay the new rows out
  }
  state.counters["cells"] = double(viewer->HourGrid->RowCount() * viewer->HourGrid->ColCount() +
                                   viewer->SutkiGrid->RowCount() * viewer->SutkiGrid->ColCount() +
                                   viewer->ErrorsGrid->RowCount() * viewer->ErrorsGrid->ColCount());
  (void)CurrentMeter.Clear();
}
BENCHMARK(BM_ShowMeterDataFullQX613A)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsample::RunBenchmarks(argc, argv); }
