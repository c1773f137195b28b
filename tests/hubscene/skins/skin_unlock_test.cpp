// The unlock dialog and the page's choice for numbers that are no skin, or a skin without a price.
#include "hubscene/skins/skin_unlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/hub_test_support.h"
#include "hubscene/skins/skin_page.h"
#include "hubscene/skins/skin_templates.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

// Checks that the unlock dialog and the skins page refuse requests they cannot serve. The tests
// create both straight from their templates, without a hub scene, and call the click handlers
// directly. A refusal must leave the diamonds, the stored skin data and the skin in use as they
// were.
class SkinUnlockTest : public test::HubTest {
protected:
    // The balance is stored before GM::Init(), so that the 500 diamonds are there when GM loads.
    void SetUp() override {
        HubTest::SetUp();
        RegisterSkinTemplates(engine());
        PlayerPrefs::SetInt("LocalData_Diamond", 500);
        GM::GetInstance().Init();
    }
    static std::string SkinData() { return PlayerPrefs::GetString("LocalData_SkinData", "0,1"); }
};

TEST_F(SkinUnlockTest, ASkinWithoutAPriceOrANumberThatIsNoSkinIsNeitherSoldNorTried) {
    struct Case {
        const char* what;
        std::vector<int> prices;
        int skin;
    };
    // A skin's price sits at its number minus one, so {0} has none for skin 2. Skin 3 does have a
    // price in its list, so its refusal rests on the number alone.
    const Case cases[] = {
        {"a price list without skin 2", {0}, 2},
        {"skin 0", {0, 100}, 0},
        {"skin 3", {0, 100, 100}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* dialog = Instantiate(Skin::kUnlockTemplate);
        auto* unlock = dialog->GetComponent<SkinUnLock>();
        unlock->prices = c.prices;
        int unlocked = 0;
        unlock->SetOnUnlockSuccess([&](int) { ++unlocked; });
        unlock->Load(c.skin);
        LogCapture log;
        unlock->OnClickBuy();
        // Skin 2 is a real skin whose trial needs no price, so the trial button is pressed only
        // for 0 and 3.
        if (c.skin < 1 || c.skin > 2) unlock->OnClickVedio();
        EXPECT_EQ(unlocked, 0);
        EXPECT_EQ(GM::GetInstance().Diamond(), 500);
        EXPECT_EQ(SkinData(), "0,1");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "skins: skin")) << "the refusal is logged";
        DestroyImmediate(dialog);
    }
}

TEST_F(SkinUnlockTest, ThePageIgnoresANumberThatIsNoSkin) {
    GameObject* page = Instantiate("Prefabs/skin");
    auto* skins = page->GetComponent<Skin>();
    ASSERT_NE(skins, nullptr);
    int raised = 0;
    const Subscription counted(GlobalEventHandle::DoTransiformSkin, [&] { ++raised; });
    for (int id : {0, -1, 3}) skins->OnClickSkin(id);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 1);
    // A valid number raises the event once, which shows that the counter was listening.
    skins->OnClickSkin(1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace pf::hub
