/*
 * Takes the system kind from the os layer and derives the GUIStyle default.
 */
#include "engine/os_kind.h"

#include "os/fs_ops.h"

namespace zel {

std::uint8_t GetOsKind() { return os::SystemKind(); }

bool Win98OrLater() { return false; }

std::uint8_t DefaultGUIStyle(std::uint8_t kind) { return kind == 1 || kind == 3 ? 2 : 1; }

}  // namespace zel
