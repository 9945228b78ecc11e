/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call made in the event loop through a self-pipe. The
 * handler only writes one byte to the pipe. A QSocketNotifier on the read end wakes the loop, and
 * Drain empties the pipe before calling the close callback. The pipe ends are file-level state
 * shared by the handler and the object.
 */
#include "app/startup/close_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace zel {

namespace {

int signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
  // errno is saved and restored because write may change it while the interrupted code still
  // relies on it.
  const int saved = errno;
  const char byte = 1;
  // The write end is non-blocking: when the pipe is full the byte is dropped, and the bytes
  // already waiting still wake the loop.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {
  // If the pipe cannot be made, no handler is installed and the signals keep their default action.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART restarts system calls that the signal interrupted instead of letting them fail with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

CloseOnSignals::~CloseOnSignals() {
  // Without a notifier the constructor installed nothing, so there is nothing to restore or close.
  if (!notifier_) return;
  for (int sig : kSignals) ::signal(sig, SIG_DFL);
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void CloseOnSignals::Drain() {
  char bytes[16];
  // The read end is non-blocking, so the loop ends with -1 once the pipe is empty instead of
  // waiting.
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  // Several signals that arrive before the loop runs produce one close call.
  close_();
}

}  // namespace zel
