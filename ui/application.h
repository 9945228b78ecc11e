#pragma once
// The application object with the hooks a form toolkit gives: an idle handler
// run when the event loop has nothing to do, a hint handler for status-line
// texts, and an error handler for exceptions that reach the event loop.
#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace zel::ui {

// "<the error's text>。", the form every error reaches the user in.
std::string ErrorMessageText(const std::exception& error);
// An error box with that text and one OK button.
void ShowErrorMessage(const std::exception& error);

class Application : public QApplication {
  Q_OBJECT
public:
  Application(int& argc, char** argv);
  ~Application() override;

  static Application* Instance();

  void SetTitle(const QString& title);
  QString Title() const { return title_; }

  // Called at each idle moment until replaced or removed; a handler that
  // should run once removes itself.
  void SetIdleHandler(std::function<void()> handler);
  void RemoveIdleHandler() { SetIdleHandler({}); }

  void SetHintHandler(std::function<void(const QString&)> handler) { hintHandler_ = std::move(handler); }
  // Passes a hint (a status-line text) to the hint handler.
  void ShowHint(const QString& hint);

  // Without a handler, errors are shown by ShowErrorMessage.
  void SetErrorHandler(std::function<void(const std::exception&)> handler) { errorHandler_ = std::move(handler); }
  void HandleError(const std::exception& error);

  bool notify(QObject* receiver, QEvent* event) override;

private:
  void ScheduleIdle();

  QString title_;
  std::function<void()> idleHandler_;
  bool idleScheduled_ = false;
  std::function<void(const QString&)> hintHandler_;
  std::function<void(const std::exception&)> errorHandler_;
};

}  // namespace zel::ui
