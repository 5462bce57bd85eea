#pragma once
// Internal to the platform layer: the lock shared by every waitable object.

#include <condition_variable>
#include <mutex>

namespace platform::detail {
std::mutex& SyncMutex();
std::condition_variable& SyncCondition();
}  // namespace platform::detail
