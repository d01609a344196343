// Landmarks: texts that stand on one screen each (a prompt, a title, a
// notice), by program, read from monkey/landmarks.txt. The screens whose
// landmarks the runs showed, and those never shown, measure the monkey's
// reach.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "monkey/run_plan.h"

namespace zolk::monkey {

using Landmarks = std::map<Program, std::vector<std::string>>;

// Lines "program: text"; blank lines and lines starting with '#' are
// comments. An empty error on success, else the faulty line.
Landmarks read_landmarks(std::string_view text, std::string& error);

// The landmarks of `program` a screen shows, by their index.
std::vector<std::size_t> landmarks_shown(const Landmarks& landmarks, Program program, std::string_view screen);

}  // namespace zolk::monkey
