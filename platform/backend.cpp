#include "platform/backend.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/scripted_backend.h"

namespace platform {

short Backend::wait_for_descriptor(int fd, short events, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    int left = -1;
    if (timeout_ms >= 0) {
      auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
      left = static_cast<int>(std::clamp<long long>(rest, 0, 1000 * 1000));
    }
    struct pollfd source {fd, events, 0};
    int ready = poll(&source, 1, left);
    if (ready > 0) return source.revents;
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
