/*
 * Keeps the installed queries in a function-local static and answers from them, falling back from
 * the work area to the screen to an empty rectangle.
 */
#include "engine/work_area.h"

#include <utility>

namespace zel {

namespace {
WorkAreaQueries& Queries() {
  static WorkAreaQueries queries;
  return queries;
}
}  // namespace

void SetWorkAreaQueries(WorkAreaQueries queries) { Queries() = std::move(queries); }

ScreenRect GetWorkArea() {
  const WorkAreaQueries& q = Queries();
  if (q.WorkArea) {
    if (auto area = q.WorkArea()) return *area;
  }
  return q.Screen ? q.Screen() : ScreenRect{};
}

}  // namespace zel
