/*
 * Keeps the installed backend in a function-local static that backend() fills on first use, and
 * supplies the default descriptor wait, a poll() loop that fixes its deadline once and works out
 * the remaining time again on each pass of a limited wait.
 */
#include "platform/backend.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/scripted_backend.h"

namespace platform {

int poll_timeout_until(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 1000));
}

short Backend::wait_for_descriptor(int fd, short events, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    const int left = timeout_ms < 0 ? -1 : poll_timeout_until(deadline);
    struct pollfd source {fd, events, 0};
    int ready = poll(&source, 1, left);
    if (ready > 0) return source.revents;
    // A zero from poll ends the wait only when the timeout was itself 0: a 2,000,000 ms wait is
    // polled in slices of at most 1,000,000.
    if (ready == 0 && left == 0) return 0;
    if (ready < 0 && errno != EINTR) return POLLERR;
  }
}

namespace {
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> installed;
  return installed;
}
}  // namespace

Backend& backend() {
  auto& installed = current();
  if (!installed) installed = std::make_unique<ScriptedBackend>(KeyScript{}, ScriptedBackend::Options{});
  return *installed;
}

void install_backend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }

}  // namespace platform
