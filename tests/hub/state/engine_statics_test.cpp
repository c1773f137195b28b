// The hub's services and statics belong to one engine: the next engine starts with none of them.
#include <gtest/gtest.h>

#include <memory>

#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "platform/core/engine.h"

namespace pf::hub {
namespace {

class TwoEnginesInTurn : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }
    // Each engine has stored settings of its own (in memory), so anything the second one sees
    // of the first was kept outside the stored settings.
    void NextEngine() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(TwoEnginesInTurn, KeepNoStateOfEachOther) {
    int heardByFirst = 0;
    GM& first = GM::GetInstance();
    first.Init();
    first.AddDiamond(50, false);
    Language::GetInstance().Set(Language::JAPANESE);
    AudioManager::GetInstance().SetMusicSwitch(AudioManager::SWITCH_CLOSE);
    Configs::TPlayers.Put("1", {1, 1, 100, 5});
    GlobalEventHandle::GetDiamondHandle.Add([&](int, bool) { ++heardByFirst; });

    NextEngine();
    EXPECT_EQ(GM::GetInstance().Diamond(), 0) << "no cached balance, even before Init";
    EXPECT_EQ(Language::GetInstance().Id(), Language::ENGLISH);
    EXPECT_EQ(AudioManager::GetInstance().Switch_bg(), AudioManager::SWITCH_OPEN);
    EXPECT_TRUE(Configs::TPlayers.empty());
    GM::GetInstance().AddDiamond(5, true);
    EXPECT_EQ(heardByFirst, 0) << "the first engine's listeners are gone";

    int heardBySecond = 0;
    GlobalEventHandle::GetDiamondHandle.Add([&](int, bool) { ++heardBySecond; });
    GM::GetInstance().AddDiamond(5, true);
    EXPECT_EQ(heardBySecond, 1);
    EXPECT_EQ(GM::GetInstance().Diamond(), 10);
}

TEST_F(TwoEnginesInTurn, EachEngineHasItsOwnProfileWhileBothLive) {
    Engine* firstEngine = engine.get();
    GM& first = GM::GetInstance();
    first.AddDiamondBase(7);
    {
        Engine second;  // current while it lives
        EXPECT_NE(&GM::GetInstance(), &first);
        EXPECT_EQ(GM::GetInstance().Diamond(), 0);
    }
    EXPECT_EQ(firstEngine->context().Find<GM>(), &first);
    EXPECT_EQ(first.Diamond(), 7);
}

}  // namespace
}  // namespace pf::hub
