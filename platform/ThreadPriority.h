#pragma once
// Scheduling priority of the calling thread, best effort: an unprivileged
// process on Linux may not raise it, and then the thread keeps the normal one.

namespace platform {

enum class ThreadPriority { Normal, AboveNormal, Highest };

bool SetCurrentThreadPriority(ThreadPriority priority);

}  // namespace platform
