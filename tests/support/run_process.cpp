/*
 * Runs a program as a child with standard input, output and error on pipes. One poll loop feeds
 * the input and drains both outputs until all three pipes are closed, then reaps the child. The
 * child gets the parent's environment plus the extra entries, and its standard output can go to a
 * file instead. The result holds the exit status, or the signal that ended the child.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace zel::testing {

namespace {
// Turns a failed call into an exception carrying the errno text.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps these descriptors out of the executed program, except the three that dup2
  // installs as 0, 1 and 2.
  Check(pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0, "pipe");
  std::vector<std::string> envStore;
  // The environment and arguments are copied before fork, so after fork the child only reads
  // arrays that are already built.
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& e : options.extraEnv) envStore.push_back(e);
  std::vector<char*> envp, args;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore(argv);
  for (auto& a : argStore) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    // SIG_IGN set by an earlier call in this process would survive execve, so the child puts back
    // the default.
    signal(SIGPIPE, SIG_DFL);
    dup2(in[0], 0);
    if (!options.outputFile.empty()) {
      int fd = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // 127 also marks an output file that could not be opened.
      if (fd < 0) _exit(127);
      dup2(fd, 1);
    } else {
      dup2(out[1], 1);
    }
    dup2(err[1], 2);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  // Closing the child's ends here lets out and err reach end of file once the child exits.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (options.closeStdoutEarly) {
    close(out[0]);
    out[0] = -1;
  }
  // Feed the input and drain both outputs together, so that no pipe fills up.
  ProcessResult result;
  std::size_t written = 0;
  int inFd = in[1];
  // Never block on the child's input: a child that is itself blocked writing
  // its output, which we would then not read, would wait for us forever.
  fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
  if (options.input.empty()) {
    close(inFd);
    inFd = -1;
  }
  // Writing to a child that has closed its input then fails with EPIPE instead of killing the
  // test.
  signal(SIGPIPE, SIG_IGN);
  while (inFd >= 0 || out[0] >= 0 || err[0] >= 0) {
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      Check(false, "poll");
    }
    // POLLERR and POLLHUP also lead to a write, whose failure then closes inFd instead of leaving
    // the loop to poll it forever.
    if (inFd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(inFd, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // EAGAIN and EINTR try again at the next poll. Any other error, or the last byte written,
      // closes the input.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == options.input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    for (int i = 1; i <= 2; ++i) {
      int& fd = i == 1 ? out[0] : err[0];
      if (fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buf[65536];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) (i == 1 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
        else {
          close(fd);
          fd = -1;
        }
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal keeps exitStatus at -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace zel::testing
