#pragma once

#include <nlohmann/json.hpp>

namespace pf::merge {

// Which of the merge game's panels and the mask are shown.
nlohmann::json ShownPanels();

}  // namespace pf::merge
