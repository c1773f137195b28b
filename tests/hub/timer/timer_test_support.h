#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/state/configs.h"
#include "hub/state/gm.h"
#include "hub/state/hub_test_support.h"
#include "hub/timer/ads_util.h"
#include "hub/ui/toast_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/javabridge/java_bridge.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub::test {

// A hub engine with the profile started, a toast layer on a canvas and the two advertising
// texts in the language table.
class TimerTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        Configs::TLanguages.Put("TXT_NO_50013", {"TXT_NO_50013", "", "", "not yet"});
        Configs::TLanguages.Put("TXT_NO_50014", {"TXT_NO_50014", "", "", "no video"});
        GM::GetInstance().Init();
        GameObject* canvas = ui::CreateCanvas(engine(), "Canvas");
        AddToastManager(canvas->transform());
    }

    // Runs frames for `seconds` of game time (and of the virtual wall clock).
    void RunSeconds(float seconds) {
        engine().StepFrames(static_cast<int>(seconds * engine().targetFrameRate()) + 1);
    }

    std::vector<std::string> Toasts() const { return ToastManager::instance->texts(); }

    // The helper classes of both networks on the Java path; each answers its loaded checks
    // with the given values.
    void UseJavaNetworks(bool firstReward, bool firstInsert, bool secondReward, bool secondInsert) {
        AdsUtil::SetPath(AdsPath::Java);
        RegisterHelper(AdsUtil::kFirstNetworkClass, firstReward, firstInsert);
        RegisterHelper(AdsUtil::kSecondNetworkClass, secondReward, secondInsert);
    }

    // The recorded calls, each as "Class.member" without the package.
    static std::vector<std::string> RecordedCalls() {
        std::vector<std::string> calls;
        for (const auto& call : java::CurrentBridge().calls()) {
            const std::string name = call.className.substr(call.className.rfind('.') + 1);
            calls.push_back(name + "." + call.member);
        }
        return calls;
    }

private:
    static void RegisterHelper(const char* helper, bool reward, bool insert) {
        const std::string name = AdsUtil::JavaClassName(helper);
        java::JavaBridge::DesktopClass definition;
        definition.staticMethods["getInstance"] = [name](java::JavaBridge& bridge,
                                                         const java::JavaArgs&) {
            return java::JavaValue(bridge.MakeObject(name));
        };
        definition.methods["isRewardVedioAdLoaded"] = [reward](java::JavaBridge&, java::JavaObject,
                                                               const java::JavaArgs&) {
            return java::JavaValue(reward);
        };
        definition.methods["isInsertAdLoaded"] = [insert](java::JavaBridge&, java::JavaObject,
                                                          const java::JavaArgs&) {
            return java::JavaValue(insert);
        };
        for (const char* method :
             {"showRewardVideoAds", "loadRewardVedioAds", "showInsertAds", "loadInsertAds"}) {
            definition.methods[method] = [](java::JavaBridge&, java::JavaObject,
                                            const java::JavaArgs&) { return java::JavaValue(); };
        }
        java::CurrentBridge().RegisterClass(name, std::move(definition));
    }
};

}  // namespace pf::hub::test
