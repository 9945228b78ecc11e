#pragma once
// The screen cursor table: the cursor the whole application shows, chosen by
// index. 0 is the ordinary pointer, kHourGlass the busy pointer; other
// indices are filled by the controls that use them.
#include <QCursor>

namespace zel::ui {

inline constexpr int kDefaultCursor = 0;
inline constexpr int kHourGlass = -11;

void RegisterCursor(int index, const QCursor& cursor);
// The registered cursor, or the ordinary pointer for an unknown index.
QCursor CursorAt(int index);

// Shows the cursor of `index` over every window of the application.
void SetScreenCursor(int index);
int ScreenCursor();

// Shows the ordinary pointer while it lives, then the former cursor again.
class NormalCursorWhile {
public:
  NormalCursorWhile();
  ~NormalCursorWhile();
  NormalCursorWhile(const NormalCursorWhile&) = delete;
  NormalCursorWhile& operator=(const NormalCursorWhile&) = delete;

private:
  int saved_;
};

}  // namespace zel::ui
