/*
 * Adapts a Qt widget, the ui font helpers and ui message boxes to the settings store's interfaces;
 * placement methods convert between QRect and WindowBounds field by field and read or set the
 * widget's geometry and window state.
 */
#include "app/window/qt_window_services.h"

#include <QWidget>

#include "ui/fonts.h"
#include "ui/message_boxes.h"

namespace zel {

namespace {
WindowBounds FromRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect ToRect(const WindowBounds& b) { return QRect(b.Left, b.Top, b.Width, b.Height); }
}  // namespace

bool QtWindowPlacement::IsMaximized() const { return window_.isMaximized(); }
bool QtWindowPlacement::IsMinimized() const { return window_.isMinimized(); }
// normalGeometry gives the restored rectangle even while the window is maximized or minimized.
WindowBounds QtWindowPlacement::NormalBounds() const { return FromRect(window_.normalGeometry()); }
void QtWindowPlacement::SetNormalBounds(const WindowBounds& bounds) {
  // Clearing both state flags first makes the rectangle the restored geometry rather than applying
  // it to a maximized or minimized window.
  window_.setWindowState(window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  window_.setGeometry(ToRect(bounds));
}
WindowBounds QtWindowPlacement::Bounds() const { return FromRect(window_.geometry()); }
void QtWindowPlacement::MoveAndResize(const WindowBounds& bounds) { window_.setGeometry(ToRect(bounds)); }
void QtWindowPlacement::Maximize() { window_.setWindowState(window_.windowState() | Qt::WindowMaximized); }

bool QtFontQueries::IsInstalled(std::string_view fontName) const { return ui::FontInstalled(fontName); }
std::string QtFontQueries::StandardListFontName() const { return ui::kStandardListFontFamily; }

void QtMessageBoxes::ShowError(const std::string& text) { ui::ShowMessageBox(ui::MessageKind::Error, text); }

}  // namespace zel
