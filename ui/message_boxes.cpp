/*
 * Shows the program's message boxes through one entry point. That entry point first hands the call
 * to a test handler if one is set. Without a display or application it falls back to a line on
 * standard error, and otherwise it runs a modal QMessageBox. Each kind maps to a word for the
 * error line and to an icon for the box.
 */
#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "ui/cursors.h"
#include "ui/headless.h"

namespace zel::ui {

namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

const char* KindWord(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return "warning";
    case MessageKind::Error: return "error";
    case MessageKind::Information: return "information";
    case MessageKind::Confirmation: return "confirmation";
  }
  return "message";
}

QMessageBox::Icon KindIcon(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

std::string HeadlessMessageLine(MessageKind kind, const std::string& text) {
  std::string line = std::string("ZEL: ") + KindWord(kind) + ": ";
  // A message about a file puts a line break between path and text; one line here.
  for (char c : text) line += (c == '\r' || c == '\n') ? ' ' : c;
  return line;
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

bool ShowMessageBox(MessageKind kind, const std::string& text, MessageButtons buttons) {
  // Forcing OkCancel here means the test handler and the headless path both see a Confirmation as
  // a two-button box.
  if (kind == MessageKind::Confirmation) buttons = MessageButtons::OkCancel;
  if (Handler()) return Handler()(kind, text, buttons);
  if (IsHeadless() || QApplication::instance() == nullptr) {
    std::fprintf(stderr, "%s\n", HeadlessMessageLine(kind, text).c_str());
    std::fflush(stderr);
    // Headless, an OK-only box answers true and any box with Cancel answers false, so a
    // confirmation is declined.
    return buttons == MessageButtons::Ok;
  }
  NormalCursorWhile normal;  // a box is answered with the ordinary pointer
  QMessageBox box(KindIcon(kind), QStringLiteral("ZEL"), QString::fromStdString(text),
                  buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

}  // namespace zel::ui
