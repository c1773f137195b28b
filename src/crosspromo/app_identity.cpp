/*
 * Reads the package name and version from the current engine's settings on every call, handing
 * over the header's defaults as fallbacks, so an engine must be current.
 */
#include "crosspromo/app_identity.h"

#include "platform/app/app_settings.h"
#include "platform/core/engine.h"

namespace pf::crosspromo {

std::string ApplicationIdentifier() {
    return Engine::current().GetSystem<AppSettings>().GetString("app.packageName",
                                                                kDefaultPackageName);
}

std::string ApplicationVersion() {
    return Engine::current().GetSystem<AppSettings>().GetString("app.version", kDefaultAppVersion);
}

}  // namespace pf::crosspromo
