#include "platform/desktop/desktop_backend.h"

#include "platform/log/log.h"

namespace pf {

int RunDesktop(Engine& /*engine*/, const DesktopOptions& /*options*/) {
    Log::Error("this build has no desktop window yet; run with --headless");
    return 2;
}

}  // namespace pf
