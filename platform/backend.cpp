#include "platform/backend.h"

#include "platform/scripted_backend.h"

namespace platform {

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
