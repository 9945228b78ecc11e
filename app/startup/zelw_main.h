#pragma once
// The windowed program's main sequence.
#include <cstdint>

namespace zel {

// The show command the program was started with: 1 normal, 2/6/7 minimized,
// 3 maximized. Normal here unless a test sets another.
void SetStartupShowCommandForTests(int command);

// Classifies the system; false when the user chose to end on an unsupported one.
bool CheckOs(std::uint8_t& osKind);

int ZelwMain(int argc, char** argv);

}  // namespace zel
