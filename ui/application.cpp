#include "ui/application.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include "ui/message_boxes.h"

namespace zel::ui {

std::string ErrorMessageText(const std::exception& error) { return std::string(error.what()) + "。"; }

void ShowErrorMessage(const std::exception& error) {
  ShowMessageBox(MessageKind::Error, ErrorMessageText(error));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The loop is idle when it is about to wait for the next event.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
          &Application::ScheduleIdle);
}

Application::~Application() = default;

Application* Application::Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

void Application::SetTitle(const QString& title) {
  title_ = title;
  setApplicationDisplayName(title);
}

void Application::SetIdleHandler(std::function<void()> handler) {
  idleHandler_ = std::move(handler);
  ScheduleIdle();
}

void Application::ScheduleIdle() {
  if (!idleHandler_ || idleScheduled_) return;
  idleScheduled_ = true;
  // A zero timer fires once the pending events are processed; it also runs
  // the handler outside the dispatcher's signal, where a handler may open a box.
  QTimer::singleShot(0, this, [this] {
    idleScheduled_ = false;
    if (auto handler = idleHandler_) {
      try {
        handler();
      } catch (const std::exception& error) {
        HandleError(error);
      }
    }
  });
}

void Application::ShowHint(const QString& hint) {
  if (hintHandler_) hintHandler_(hint);
}

void Application::HandleError(const std::exception& error) {
  if (errorHandler_)
    errorHandler_(error);
  else
    ShowErrorMessage(error);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    HandleError(error);
    return true;
  }
}

}  // namespace zel::ui
