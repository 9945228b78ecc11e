#pragma once
// The kind of system ZEL runs on, and the defaults that depend on it.
#include <cstdint>

namespace zel {

// 0 Win32s, 1 95 family, 2 NT 3.51, 3 current desktop, 4 anything else; 3 here.
std::uint8_t GetOsKind();
// Only a 95-family system from 4.10 on sets this; never here.
bool Win98OrLater();
// Default of the GUIStyle setting: 2 for kinds 1 and 3, else 1.
std::uint8_t DefaultGUIStyle(std::uint8_t kind);

}  // namespace zel
