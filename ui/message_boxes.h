#pragma once
// The program's four message-box kinds. Without a display each box becomes
// one line on standard error and answers at once.
#include <functional>
#include <string>

namespace zel::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel };

// Shows a modal box titled "ZEL"; true when the user chose OK. Confirmation
// boxes always have OK and Cancel; the others have OK unless `buttons` says
// otherwise. Headless: "ZEL: <kind>: <text>" on standard error, OK for an
// OK-only box, Cancel (false) for a box with Cancel.
bool ShowMessageBox(MessageKind kind, const std::string& text,
                    MessageButtons buttons = MessageButtons::Ok);

// The one line written for a box when there is no display (without newline).
std::string HeadlessMessageLine(MessageKind kind, const std::string& text);

// Replaces the boxes, for tests; an empty function restores them.
using MessageBoxHandler = std::function<bool(MessageKind, const std::string&, MessageButtons)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace zel::ui
