#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pf::hub {

// Every problem of the design tables now loaded: load errors aside, levels missing between 1 and
// the top (or needing less than the level before), task and achievement ids the code counts but
// the tables lack (and records nothing counts), broken or shrinking achievement chains, text
// keys used by the code or the tables but missing from the language table, empty language
// columns, sound names used but missing or naming no sound of the app, and records the games
// cannot use.
std::vector<std::string> FindTableProblems();

// `pebblefort tables`: loads every design table from `assetsPath` as the app does, prints each
// table's record count and then every problem found. Answers 0 when there is none, else 1. Runs
// its own engine, so it is called while no other engine is running.
int RunTablesTool(std::ostream& out, const std::string& assetsPath);

}  // namespace pf::hub
