#pragma once

#include <iosfwd>

namespace pf::puzzle {

// `pebblefort solve`: reads boards in the level notation from `in`, one per line, each
// optionally prefixed by a name and '|', and writes one JSON line per input line to `out`:
//   {"name":…, "moves":n|null, "first":{"block":i,"from":"…","to":"…"}|null, "boards":n}
// or {"name":…, "error":"…"} for a malformed line or a board that cannot occur in play.
// With `builtInLevels` it ignores `in` and solves the twenty built-in levels instead.
// Returns the process exit code.
int RunSolveTool(std::istream& in, std::ostream& out, bool builtInLevels);

}  // namespace pf::puzzle
