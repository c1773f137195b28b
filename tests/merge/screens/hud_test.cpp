// The head-up display in the running scene: the paid trash and hammer with their first-use
// pages, prices and the store for players short of coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/merge_scene_session.h"
#include "merge/screens/tutorial_gui.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"

namespace pf::merge {
namespace {

constexpr const char* kTrash = "Canvas/HUD/TrashButton";
constexpr const char* kHammer = "Canvas/HUD/HammerButton";

// With hintsSeen false the two first-use keys are not stored at all, and that is the state in
// which a first press opens its explaining page.
MergeSceneSession::Options Player(int coins, bool hintsSeen) {
    MergeSceneSession::Options o;
    o.ints = {{"TUTORIALSHOWN", 1}, {"SPECIALPOINTS", coins}};
    if (hintsSeen) o.strings = {{"fristUseDustbin", "true"}, {"fristUseShovel", "true"}};
    return o;
}

// Gives the pixels that TapScreen expects. It needs the scene's camera and grid, so a session must
// be running.
Vector3 TileScreen(int row, int column) {
    return Camera::main()->WorldToScreenPoint(
        GridRowsContainer::instance->At(row, column)->transform()->position());
}

// A reference that is unset or whose object is destroyed counts as not active, as does an object
// under a hidden parent.
bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The first press leaves 100 coins and the price of 20 alone. The second pays the price shown
// before it, so 100 - 20 = 80 coins remain, and only then does the price rise by 25 to 45.
TEST(HudTrash, TheFirstPressOnlyExplainsAndTheSecondTrashesThePieceForTwenty) {
    MergeSceneSession s(Player(100, false));
    s.PlayFromMenu();
    ASSERT_TRUE(Active(InGameGUI::instance->tip)) << "the hint points at the trash can";
    // This reference follows the die itself: it still holds after the first press and turns false
    // once the die is destroyed, which tells a replaced piece from one that merely changed its
    // value.
    Ref<Dice> before = DiceCompound::instance->pieceDices().front();

    ASSERT_TRUE(s.Click(kTrash));
    s.Frames(1);
    nlohmann::json m = s.Merge();
    EXPECT_TRUE(m["panels"]["tutorial"]);
    EXPECT_TRUE(m["panels"]["mask"]);
    EXPECT_TRUE(Active(TutorialGUI::instance->pager2));
    EXPECT_FALSE(Active(TutorialGUI::instance->pager1));
    EXPECT_FALSE(Active(InGameGUI::instance->tip));
    EXPECT_EQ(m["specialPoints"], 100);
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_TRUE(before) << "the piece is kept";
    EXPECT_EQ(s.TextAt("Canvas/Tutorial/Page2/Text"),
              "The trash can gives you a new piece.\nEvery use costs more coins.");

    s.TapScreen(540, 960);  // closes the page and the dimming
    s.Frames(1);
    ASSERT_FALSE(s.Panels()["tutorial"]);
    ASSERT_FALSE(s.Panels()["mask"]);

    ASSERT_TRUE(s.Click(kTrash));
    s.Frames(2);
    m = s.Merge();
    EXPECT_EQ(m["specialPoints"], 80);
    EXPECT_EQ(m["trashPrice"], 45);
    EXPECT_FALSE(before) << "the old piece is gone";
    EXPECT_EQ(m["piece"].size(), 1u) << "a single new die";
    EXPECT_EQ(s.TextAt("Canvas/HUD/TrashPrice"), "45");
    EXPECT_EQ(s.TextAt("Canvas/HUD/Coins"), "80");
    // Both presses have happened by now, so a count of one also shows that the first press deleted
    // nothing.
    EXPECT_EQ(s.Played("slide"), 1) << "the delete sound";
}

TEST(HudTrash, TooFewCoinsOpenTheStoreWhichPausesUntilItIsClosed) {
    // One coin short of the price of 20. The hints count as seen, so the press goes to the price
    // check and not to the explaining page.
    MergeSceneSession s(Player(19, true));
    s.PlayFromMenu();
    ASSERT_TRUE(s.Click(kTrash));
    s.Frames(25);
    nlohmann::json m = s.Merge();
    EXPECT_TRUE(m["panels"]["store"]);
    EXPECT_TRUE(m["panels"]["mask"]);
    EXPECT_TRUE(m["gamePaused"]);
    // Neither the coins nor the price have moved: a press that can't be paid costs nothing and
    // doesn't make the next one dearer.
    EXPECT_EQ(m["specialPoints"], 19);
    EXPECT_EQ(m["trashPrice"], 20);
    EXPECT_EQ(s.Played("error"), 1);

    ASSERT_TRUE(s.Click("Canvas/Store/CloseButton"));
    s.Frames(25);
    m = s.Merge();
    EXPECT_FALSE(m["panels"]["store"]);
    EXPECT_FALSE(m["panels"]["mask"]);
    EXPECT_FALSE(m["gamePaused"]);
}

// With a price step of 10 the trash still rises by 20 and the hammer by 10.
TEST(HudPrices, ASmallStepRaisesTheTrashByTwentyAndTheHammerByTheStep) {
    MergeSceneSession s(Player(500, true));
    s.PlayFromMenu();
    // The smaller step is set before the first use, so both rises of each price are made with it.
    GameManager::instance->trashPriceAdd = 10;
    std::vector<int> trash{s.Merge()["trashPrice"].get<int>()};
    for (int i = 0; i < 2; ++i) {
        s.Click(kTrash);
        s.Frames(2);
        trash.push_back(s.Merge()["trashPrice"]);
    }
    EXPECT_EQ(trash, (std::vector<int>{20, 40, 60}));

    // With alternating values no two equal dice stand side by side, so the row left at the end
    // shows exactly which two were smashed: columns 0 and 1 become 0 and 1, 2, 1 remain.
    s.SetBoard({"12121", ".....", ".....", ".....", "....."});
    std::vector<int> hammer{s.Merge()["HammerPrice"].get<int>()};
    for (int column = 0; column < 2; ++column) {
        // Each smash needs its own press on the button, then a frame, then a tap on the die; the
        // hammer doesn't stay armed for the second column.
        s.Click(kHammer);
        s.Frames(1);
        const Vector3 at = TileScreen(0, column);
        s.TapScreen(at.x, at.y);
        s.Frames(1);
        hammer.push_back(s.Merge()["HammerPrice"]);
        EXPECT_EQ(s.TextAt("Canvas/HUD/HammerPrice"), std::to_string(hammer.back()))
            << "the price text follows within a frame";
    }
    EXPECT_EQ(hammer, (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(s.Merge()["board"][0], nlohmann::json::array({0, 0, 1, 2, 1}));
    // Each use is paid at the price before its rise: 20 and 40 for the trash, 20 and 30 for the
    // hammer, which leaves 390. The last prices, 60 and 40, are shown but not paid.
    EXPECT_EQ(s.Merge()["specialPoints"], 500 - 20 - 40 - 20 - 30);
}

TEST(HudHammer, ExactlyThePriceArmsItAndOneCoinLessOpensTheStore) {
    {
        // The inner block ends this session before the next one starts, so the two engines and
        // their scene instances don't exist side by side.
        MergeSceneSession s(Player(19, true));
        s.PlayFromMenu();
        EXPECT_FALSE(Active(InGameGUI::instance->shovelTip)) << "the hammer was explained before";
        // A die has to be on the board, because on an empty one the press ends with the error
        // sound before any price matters.
        s.SetBoard({"1....", ".....", ".....", ".....", "....."});
        s.Click(kHammer);
        s.Frames(25);
        const nlohmann::json m = s.Merge();
        EXPECT_FALSE(m["useHammer"]);
        EXPECT_TRUE(m["panels"]["store"]);
        EXPECT_EQ(s.Played("error"), 1);
    }
    MergeSceneSession s(Player(20, true));
    s.PlayFromMenu();
    s.SetBoard({"1....", ".....", ".....", ".....", "....."});
    s.Click(kHammer);
    s.Frames(1);
    nlohmann::json m = s.Merge();
    // Being armed pauses the game but costs nothing yet; the coins are taken when a die is
    // smashed.
    EXPECT_TRUE(m["useHammer"]);
    EXPECT_TRUE(m["gamePaused"]);
    EXPECT_FALSE(m["panels"]["store"]);
    EXPECT_TRUE(Active(InGameGUI::instance->UIMask));
    // Only the die on the board is listed; those of the waiting piece are not among the hammer's
    // targets.
    EXPECT_EQ(InGameGUI::instance->allDice.size(), 1u);

    // A press on an empty tile disarms it without charging.
    const Vector3 empty = TileScreen(2, 2);
    s.TapScreen(empty.x, empty.y);
    s.Frames(1);
    m = s.Merge();
    EXPECT_FALSE(m["useHammer"]);
    EXPECT_FALSE(m["gamePaused"]);
    EXPECT_EQ(m["specialPoints"], 20);
    EXPECT_EQ(m["board"][0][0], 1);
    EXPECT_FALSE(Active(InGameGUI::instance->UIMask));
}

TEST(HudHammer, TheFirstPressShowsItsPageAndWithNoDiceOnlyTheWrongSoundPlays) {
    MergeSceneSession s(Player(100, false));
    s.PlayFromMenu();
    EXPECT_TRUE(Active(InGameGUI::instance->shovelTip)) << "the hint points at the new hammer";
    // The press on the empty board comes first on purpose of the order: it must not use up the
    // first-use page, which the same press still opens below once a die is there.
    s.Click(kHammer);
    s.Frames(1);
    EXPECT_FALSE(s.Panels()["tutorial"]) << "an empty board: nothing to explain yet";
    EXPECT_EQ(s.Played("error"), 1);

    s.SetBoard({"1....", ".....", ".....", ".....", "....."});
    s.Click(kHammer);
    s.Frames(1);
    const nlohmann::json m = s.Merge();
    EXPECT_TRUE(m["panels"]["tutorial"]);
    EXPECT_TRUE(m["panels"]["mask"]);
    EXPECT_TRUE(Active(TutorialGUI::instance->pager4));
    // The page takes the place of arming, so the player has to press again to use the hammer, and
    // no coins are gone.
    EXPECT_FALSE(m["useHammer"]);
    EXPECT_EQ(m["specialPoints"], 100);
    EXPECT_FALSE(Active(InGameGUI::instance->shovelTip));
    EXPECT_EQ(s.TextAt("Canvas/Tutorial/Page4/Text1"), "The hammer smashes one die.");
}

}  // namespace
}  // namespace pf::merge
