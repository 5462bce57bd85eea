#pragma once
// The handful of Windows types and constants the program's message-driven
// code is written against. Values are the Windows ones, so message numbers
// and error codes keep the meaning the protocol code gives them.

#include <cstdint>

namespace platform {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A message target. 0 is "no window"; handles are never reused while the
// program runs, so a stale handle simply stops receiving.
using HWND = std::uint32_t;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr DWORD INFINITE = 0xFFFFFFFFu;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;
constexpr DWORD ERROR_IO_PENDING = 997;

}  // namespace platform
