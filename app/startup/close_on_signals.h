#pragma once
// SIGTERM, SIGINT and SIGHUP reach the event loop as a call of `close`, made
// from the loop and never from the signal handler.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zel {

class CloseOnSignals : public QObject {
  Q_OBJECT
public:
  explicit CloseOnSignals(std::function<void()> close);
  ~CloseOnSignals() override;  // the default handlers come back

private:
  void Drain();
  std::function<void()> close_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zel
