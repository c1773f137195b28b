#include "tools.h"

#include <iostream>

#include "hub/state/tables_tool.h"
#include "puzzle/solve_tool.h"

namespace pf {

std::optional<int> RunTool(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "solve") {
        const bool levels = args.size() > 1 && args[1] == "--levels";
        return puzzle::RunSolveTool(std::cin, std::cout, levels);
    }
    if (!args.empty() && args[0] == "tables") {
        // An assets folder may follow; without one the app's own is checked.
        return hub::RunTablesTool(std::cout, args.size() > 1 ? args[1] : "");
    }
    return std::nullopt;
}

}  // namespace pf
