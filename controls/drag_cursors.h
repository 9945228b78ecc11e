#pragma once
// The three drag-out cursors, in the screen cursor table at 1, 2 and 3.

namespace zel {

inline constexpr int IDC_CURSOR_FDRAG = 1;       // one sheet of paper
inline constexpr int IDC_CURSOR_MULTIFDRAG = 2;  // a stack of sheets
inline constexpr int IDC_CURSOR_CANTDROP = 3;    // a circle with a bar

// Puts the three cursors into the table (again).
void LoadDragCursors();

}  // namespace zel
