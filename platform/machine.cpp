#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_print.h"
#include "platform/terminal_backend.h"

namespace platform {

bool no_colour_requested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

namespace {

bool read_script_text(const char* setting, std::string& text) {
  if (setting[0] != '@') {
    text = setting;
    return true;
  }
  std::ifstream file(setting + 1, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: ZOLK_KEYS: cannot read the key script file %s\n", program_name().c_str(), setting + 1);
    return false;
  }
  std::ostringstream all;
  all << file.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int start_machine(const MachineOptions& options) {
  ScriptedBackend::Options scripted;
  scripted.monochrome = no_colour_requested();
  scripted.command_line_trip = options.command_line_trip;
  scripted.colour_output = stdout_wants_colour();

  const char* setting = std::getenv("ZOLK_KEYS");
  if (setting != nullptr) {
    std::string text;
    if (!read_script_text(setting, text)) return 2;
    std::string error;
    auto script = parse_key_script(text, error);
    if (!script) {
      std::fprintf(stderr, "%s: ZOLK_KEYS: %s\n", program_name().c_str(), error.c_str());
      return 2;
    }
    install_backend(std::make_unique<ScriptedBackend>(std::move(*script), scripted));
    return 0;
  }
  if (options.command_line_trip) {
    install_backend(std::make_unique<ScriptedBackend>(KeyScript{}, scripted));
    return 0;
  }
  std::string why;
  auto terminal = make_terminal_backend(why);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", program_name().c_str(), why.c_str());
    return 2;
  }
  install_backend(std::move(terminal));
  return 0;
}

}  // namespace platform
