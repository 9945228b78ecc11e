#pragma once
// Where the windowed program keeps its settings in the per-user hive. The
// settings remover knows these names too, and nothing else of the program.
namespace zel::os {

inline constexpr const char* kSettingsKey = "Software\\ZEL";
inline constexpr const char* kMainWindowKey = "Software\\ZEL\\MainWindow";
inline constexpr const char* kOptionsKey = "Software\\ZEL\\Options";

}  // namespace zel::os
