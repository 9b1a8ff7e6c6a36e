#include "support/private_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

namespace bittiler::testing {

PrivateXvfb::PrivateXvfb(const char* screen) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // Xvfb writes the display's number to this descriptor once it takes clients.
    dup2(ready[1], 3);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // -noreset: the server would otherwise reset, refusing clients for a while, each time a
    // test's last client leaves.
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  if (pid_ < 0) {
    close(ready[0]);
    return;
  }
  std::string number;
  pollfd wait_for{ready[0], POLLIN, 0};
  std::array<char, 16> buffer{};
  while (poll(&wait_for, 1, 10000) == 1) {
    const ssize_t got = read(ready[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    number.append(buffer.data(), static_cast<std::size_t>(got));
    if (number.find('\n') != std::string::npos) break;
  }
  close(ready[0]);
  if (const std::size_t end = number.find('\n'); end != std::string::npos && end > 0) {
    display_ = ":" + number.substr(0, end);
  }
}

PrivateXvfb::~PrivateXvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace bittiler::testing
