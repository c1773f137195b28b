/*
 * Opens the rating page address held by the component.
 */
#include "merge/screens/rate_manager.h"

#include "platform/app/application.h"

namespace pf::merge {

void RateManager::rateGame() {
    Application::OpenURL(iOSAppStoreUrl);
}

}  // namespace pf::merge
