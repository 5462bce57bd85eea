// Start-up: the program against a bare Qt main window of the same size, each
// a whole process started with KELVOR_EXIT_AFTER_FIRST_PAINT, so that it
// ends right after its first paint. The two run in turns within one run (the
// machine's load falls on both alike); the figures are medians.
//
// Run by hand: build/bench/bench_StartupBench (under xvfb-run for the X
// platform; without a display the offscreen platform is used).
// Reported, per process: paint_ms (start to first paint), process_ms (start
// to the process's end), rss_mib (peak resident memory), and for the program
// the medians of its paint and process ratios to the bare window of the same
// turn. KELVOR_BENCH_BASELINE=path adds another build of the program to the
// turns ("baseline").

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
  double paint_s = 0;
  double process_s = 0;
  double rss_mib = 0;
};

std::vector<std::string> g_environment;

// The environment of both: ours, the exit switch, and settings folders of
// their own, so that neither touches the user's.
void PrepareEnvironment(const QString& home) {
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0) continue;
    g_environment.push_back(entry);
  }
  g_environment.push_back("KELVOR_EXIT_AFTER_FIRST_PAINT=1");
  g_environment.push_back("XDG_CONFIG_HOME=" + (home + QStringLiteral("/config")).toStdString());
  g_environment.push_back("XDG_DATA_HOME=" + (home + QStringLiteral("/data")).toStdString());
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    g_environment.push_back("QT_QPA_PLATFORM=offscreen");
}

std::optional<Start> StartOnce(const char* program) {
  std::vector<char*> env;
  for (std::string& e : g_environment) env.push_back(e.data());
  env.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  char* argv[] = {const_cast<char*>(program), nullptr};

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
  const Clock::time_point end = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

  const std::string::size_type at = text.find("first-paint-ns ");
  if (at == std::string::npos) return std::nullopt;
  const long long painted_ns = std::atoll(text.c_str() + at + 15);
  Start s;
  s.paint_s = (painted_ns - std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()) /
              1e9;
  s.process_s = std::chrono::duration<double>(end - start).count();
  s.rss_mib = usage.ru_maxrss / 1024.0;
  return s;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The processes of one pair, and another build of the program to compare
// with (KELVOR_BENCH_BASELINE=path), started in turns.
struct Contender {
  const char* name;
  const char* path;
  std::vector<Start> starts;
};

void BM_StartupAgainstBareWindow(benchmark::State& state) {
  std::vector<Contender> contenders{{"bare", KELVOR_BARE_WINDOW, {}}, {"program", KELVOR_PROGRAM, {}}};
  if (const char* baseline = std::getenv("KELVOR_BENCH_BASELINE")) contenders.push_back({"baseline", baseline, {}});
  // Once each before counting: the desktop's type registration of the
  // program's first start, and cold caches, are not start-up.
  for (const Contender& c : contenders)
    if (!StartOnce(c.path)) {
      state.SkipWithError("a process did not paint and end");
      return;
    }
  size_t turn = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < contenders.size(); ++i) {
      Contender& c = contenders[(turn + i) % contenders.size()];
      const std::optional<Start> s = StartOnce(c.path);
      if (!s) {
        state.SkipWithError("a process did not paint and end");
        return;
      }
      c.starts.push_back(*s);
    }
    ++turn;
    state.SetIterationTime(contenders[1].starts.back().paint_s);
  }
  const std::vector<Start>& bare = contenders[0].starts;
  for (const Contender& c : contenders) {
    std::vector<double> paint, process, rss, paint_ratio, process_ratio;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      paint.push_back(c.starts[i].paint_s);
      process.push_back(c.starts[i].process_s);
      rss.push_back(c.starts[i].rss_mib);
      paint_ratio.push_back(c.starts[i].paint_s / bare[i].paint_s);
      process_ratio.push_back(c.starts[i].process_s / bare[i].process_s);
    }
    const std::string name = c.name;
    state.counters[name + "_paint_ms"] = Median(paint) * 1000;
    state.counters[name + "_process_ms"] = Median(process) * 1000;
    state.counters[name + "_rss_mib"] = Median(rss);
    if (&c == &contenders[0]) continue;
    state.counters[name + "_paint_ratio"] = Median(paint_ratio);
    state.counters[name + "_process_ratio"] = Median(process_ratio);
  }
}
BENCHMARK(BM_StartupAgainstBareWindow)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  PrepareEnvironment(home.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
