#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pf {

// The tools `pebblefort` runs itself, without a window: `solve [--levels]` and
// `tables [ASSETS]`. Answers the exit code when `args` (the command line after the program's
// name) names one of them, else nothing.
std::optional<int> RunTool(const std::vector<std::string>& args);

}  // namespace pf
