#pragma once

namespace pf {

// Replaces this process by the full app (install_layout.h) with the same arguments, environment
// and standard streams, so that whoever started `pebblefort` keeps timing, signalling and
// waiting for the same process. Answers only when that cannot be done, after saying why on
// stderr: the exit code to end with.
int ExecFullApp(char** argv);

}  // namespace pf
