#pragma once
// The desktop work area, answered by the window layer once it exists.
#include <functional>
#include <optional>

namespace zel {

struct ScreenRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WorkAreaQueries {
  std::function<std::optional<ScreenRect>()> WorkArea;  // nullopt when the query fails
  std::function<ScreenRect()> Screen;                   // (0, 0, width, height)
};

// Installed by the window layer at start-up.
void SetWorkAreaQueries(WorkAreaQueries queries);

// The work area; the whole screen when that query fails; empty before the window layer is up.
ScreenRect GetWorkArea();

}  // namespace zel
