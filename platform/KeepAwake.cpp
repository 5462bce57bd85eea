#include "platform/KeepAwake.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<int> g_requests{0};

// The calling thread's request; withdrawn when the thread ends.
struct ThreadRequest {
  bool on = false;
  void Set(bool value) {
    if (value == on) return;
    on = value;
    g_requests += value ? 1 : -1;
  }
  ~ThreadRequest() { Set(false); }
};

thread_local ThreadRequest t_request;

}  // namespace

void SetThreadKeepAwake(bool on) { t_request.Set(on); }

bool KeepAwakeActive() { return g_requests.load() > 0; }

}  // namespace platform
