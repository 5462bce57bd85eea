#pragma once
// Keeping the system and the display awake during long readings. Each
// thread's request is on or off and ends with the thread; one inhibitor is
// held while any thread's request is on.

namespace platform {

// Switches the calling thread's request.
void SetThreadKeepAwake(bool on);
// Whether any thread's request is on.
bool KeepAwakeActive();

// What keeps the system awake. Acquire and Release are called under a lock,
// alternately, from whichever thread changed the requests.
class KeepAwakeBackend {
public:
  virtual ~KeepAwakeBackend() = default;
  // False when the system refused; the next change of requests tries again.
  virtual bool Acquire() = 0;
  virtual void Release() = 0;
};

// Installs the backend the requests drive (not owned; null: none, and the
// requests change nothing). An inhibitor held by the previous one is
// released; the new one acquires at once when a request is on.
void SetKeepAwakeBackend(KeepAwakeBackend* backend);

// Installs systemd-logind's sleep and idle inhibitor when logind is reachable
// on the system bus; otherwise logs that readings will not keep the system
// awake and leaves the requests without effect. Once; later calls do nothing.
void LoadKeepAwakeService();

}  // namespace platform
