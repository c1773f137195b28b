#pragma once

#include <nlohmann/json.hpp>

namespace pf::merge {

// The merge game's `dump` section: board, piece, numbers, prices, bomb and the shown panels.
nlohmann::json MergeDump();

}  // namespace pf::merge
