#include "platform/terminal_backend.h"

namespace platform {

std::unique_ptr<Backend> make_terminal_backend(std::string& why) {
  why = "the terminal interface is not built yet";
  return nullptr;
}

}  // namespace platform
