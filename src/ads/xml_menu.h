#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ads {

// The start scene's splash controller: once its scene starts it waits, shows the big in-house
// advertisement until it is closed, then the app-open advertisement when one is loaded, and then
// takes the splash cover down and has the advertising manager greet the player.
class XMLMenu : public Component {
public:
    static inline Ref<XMLMenu> instance;
    // Where the sequence is: "waiting", "bigAd", "openAd", "bonus", "done".
    static inline std::string sequenceStep = "waiting";

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The live menu's splash cover, or null.
    static Ref<GameObject> Splash();

    // Scene settings.
    Ref<GameObject> splashimage;
    Ref<GameObject> loadingimage;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartUpSequence();
};

}  // namespace pf::ads
