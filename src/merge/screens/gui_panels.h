#pragma once

#include <nlohmann/json.hpp>

namespace pf::merge {

// Which of the merge game's panels and the mask are shown.
nlohmann::json ShownPanels();

// Puts the merge game's static state back to its start values (tests, benchmarks).
void ResetMergeStatics();

}  // namespace pf::merge
