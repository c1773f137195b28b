// The bomb skill on the board's scene: dragged from its button over a row and released.
#include <gtest/gtest.h>

#include "merge/board/board_session.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/screens/merge_scene_session.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

BoardSession::Options HintSeen() {
    // With this flag stored the first drag moves the bomb. Without it that drag is spent on the
    // explanation, as FirstBombTest shows.
    BoardSession::Options o;
    o.strings = {{"first_use_explode", "true"}};
    return o;
}

class BombTest : public BoardGameTest {
protected:
    // Options are a parameter so that a derived fixture can start with the hint unseen.
    explicit BombTest(BoardSession::Options options = HintSeen())
        : BoardGameTest(std::move(options)) {}
    void Charge(int charges) {
        // Written directly, so a test needs no chain of 7s to earn its charge.
        GameManager::instance->skillCount = charges;
        s.Frames(2);  // the skill button shows
    }
    int Explosions() {
        int n = 0;
        // Explosions stand at the root of the scene, so children need not be searched.
        for (GameObject* root : s.engine().roots()) n += root->name == "Explosion" ? 1 : 0;
        return n;
    }
};

TEST(BombArea, TheOpenBoxAroundTheBoardDecidesWhetherAReleaseExplodes) {
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{0, 1, true},   {2.99f, 3.99f, true}, {-2.99f, -1.99f, true}, {3, 0, false},
                 {-3, 0, false}, {0, 4, false},        {0, -2, false},         {5, 1, false}};
    // The box runs from -3 to 3 in x and from -2 to 4 in y, with the edges themselves outside:
    // (2.99, 3.99) explodes, while (3, 0) and (0, 4) do not.
    for (const Case& c : cases) {
        EXPECT_EQ(InsideBombArea({c.x, c.y, 0}), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(BombTest, ReleasedOverARowItBlowsUpEveryDieOfTheRowForTheirValues) {
    // Row 2 holds four dice and a gap at column 1. Their values 3 + 5 + 5 + 1 give the score of 14
    // expected below, and the gap shows that an empty tile gets no explosion.
    s.SetBoard({"12121", "21212", "3.551", ".....", "....."});
    Charge(2);
    s.DragBombTo(s.TileWorld(2, 2));
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"][2], nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(m["board"][1], nlohmann::json::array({2, 1, 2, 1, 2})) << "other rows stay";
    EXPECT_EQ(m["score"], 14);
    EXPECT_EQ(m["secondaryScore"], 0) << "a bomb is no merge";
    EXPECT_EQ(m["skillCount"], 1);
    EXPECT_EQ(Explosions(), 4) << "one explosion per die, none on the empty tile";
    EXPECT_EQ(s.Played("explode"), 1);
    EXPECT_TRUE(s.objects().skill->activeSelf()) << "one charge is left";
    // The tiles of the blasted row have to be back at full size, the empty one included.
    for (int c = 0; c < 5; ++c) {
        EXPECT_FLOAT_EQ(s.Tile(2, c)->transform()->localScale().x, 1.0f);
    }
    // The bomb is back at its home.
    EXPECT_EQ(m["skillScreen"],
              nlohmann::json::array({ExplodeSkill::instance->skillButtonStartPosition.x,
                                     ExplodeSkill::instance->skillButtonStartPosition.y}));
    // 150 frames are 2.5 seconds at 60 frames a second, past the two seconds an explosion lasts.
    s.Frames(150);
    EXPECT_EQ(Explosions(), 0) << "explosions go after two seconds";

    // The last charge goes to row 0, whose dice are worth 1 + 2 + 1 + 2 + 1 = 7. Releasing over
    // column 4 clears the whole row just as the middle column did before.
    s.DragBombTo(s.TileWorld(0, 4));
    m = s.Merge();
    EXPECT_EQ(m["board"][0], nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(m["score"], 14 + 7);
    EXPECT_EQ(m["skillCount"], 0);
    // The button follows skillCount from frame to frame, so it needs one more frame to hide.
    s.Frames(1);
    EXPECT_FALSE(s.objects().skill->activeSelf()) << "the button hides with the last charge";
}

TEST_F(BombTest, ReleasedOffTheBoardItGoesHomeAndKeepsItsCharge) {
    s.SetBoard({".....", ".....", "3.551", ".....", "....."});
    Charge(1);
    // Here x is within the bomb area, but y = -2.5 lies below its lower edge at -2, so the release
    // is refused.
    s.DragBombTo({-2.5f, -2.5f, 0});
    // Gives the bomb time to travel back before its position is compared with its home.
    s.Frames(30);
    const nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"][2], nlohmann::json::array({3, 0, 5, 5, 1}));
    EXPECT_EQ(m["skillCount"], 1);
    EXPECT_EQ(m["score"], 0);
    const Vector3 at = s.objects().bomb->transform()->position();
    const Vector3 home = s.objects().bomb->homeWorld();
    EXPECT_NEAR(at.x, home.x, 1e-3);
    EXPECT_NEAR(at.y, home.y, 1e-3);
}

TEST_F(BombTest, ReleasedWhileAMergeIsStillResolvingItGoesHomeWithoutExploding) {
    // A long snake of ones: its dice slide hop by hop into the top right corner for many frames.
    s.SetBoard({"....1", ".....", "....1", "....1", "11111"});
    // Eight ones, three down the right column and five along the bottom, wait for the ninth on (0,
    // 4). All nine are connected, so they merge into one 2 and score 9 x 1 = 9.
    s.SetBoard({".....", "....1", "....1", "....1", "11111"});
    Charge(1);
    s.SetPiece({1});
    // With false the call returns while the merge is still running, which the assertion after it
    // confirms.
    s.DragFirstDieTo(s.TileWorld(0, 4), false);
    ASSERT_TRUE(s.objects().merger->resolving);
    const Vector3 home = s.objects().bomb->skillButtonStartPosition;
    const Vector3 row = s.Screen(s.TileWorld(2, 2));
    s.Pointer("down", home.x, home.y);
    s.Frames(1);
    s.Pointer("move", row.x, row.y - s.objects().bomb->dragUpperOffset);
    s.Frames(8);
    // The bomb must be ready for release here. Otherwise the refusal could come from canRelease
    // and would prove nothing about the running merge.
    ASSERT_TRUE(s.objects().bomb->canRelease);
    ASSERT_TRUE(s.objects().merger->resolving);
    s.Pointer("up", row.x, row.y);
    s.Frames(1);
    EXPECT_EQ(s.Merge()["skillCount"], 1);
    // The merge has to finish undisturbed: the refused bomb must not take dice out of it or change
    // its score.
    ASSERT_TRUE(s.WaitResolved());
    const nlohmann::json m = s.Merge();
    EXPECT_EQ(m["board"][0][4], 2);
    EXPECT_EQ(m["score"], 9);
    EXPECT_EQ(m["skillCount"], 1);
    EXPECT_EQ(Explosions(), 0);
}

TEST_F(BombTest, OnlyTheRowUnderTheBombIsLiftedAboveTheDimming) {
    // Row 4 has dice too, so the row the bomb passes over first has something to lift and to put
    // back.
    s.SetBoard({".....", ".....", "3.551", ".....", "24.6."});
    Charge(1);
    const Vector3 home = s.objects().bomb->skillButtonStartPosition;
    s.Pointer("down", home.x, home.y);
    s.Frames(1);
    // On its way up to row 2 the bomb passes over row 4 first.
    for (int row : {4, 2}) {
        const Vector3 over = s.Screen(s.TileWorld(row, 2));
        s.Pointer("move", over.x, over.y - s.objects().bomb->dragUpperOffset);
        s.Frames(8);
    }
    ASSERT_TRUE(s.objects().bomb->canRelease);
    // Row 2 is under the bomb now and must be lifted. Row 4 was under it a moment ago, so order 1
    // there shows that a row is put back as soon as the bomb moves on, before any release.
    for (int r : {2, 4}) {
        for (int c = 0; c < 5; ++c) {
            Dice* die = GridRowsContainer::instance->At(r, c)->placedDice.get();
            if (die == nullptr) continue;
            // Order 3 draws above the dimming and order 1 below it.
            const int want = r == 2 ? 3 : 1;
            EXPECT_EQ(die->sprite->sortingOrder, want) << r << "," << c;
            // A die is drawn by several renderers: its own sprite, the mesh of its graphic and the
            // sprites of the faces. They must all change order together, or part of a lifted die
            // would stay behind the dimming.
            GameObject* graphic = die->diceItem.get();
            ASSERT_NE(graphic, nullptr);
            EXPECT_EQ(graphic->GetComponent<MeshRenderer>()->sortingOrder, want) << r << "," << c;
            for (SpriteRenderer* face : graphic->GetComponentsInChildren<SpriteRenderer>()) {
                EXPECT_EQ(face->sortingOrder, want) << r << "," << c;
            }
        }
    }
    // Released at its home, outside any row, so the restoring below cannot depend on a blast.
    s.Pointer("up", home.x, home.y);
    s.Frames(2);
    // The release, wherever it happens, puts every tile and die back under the dimming.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridTile* tile = GridRowsContainer::instance->At(r, c);
            EXPECT_EQ(tile->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, 1);
            if (Dice* die = tile->placedDice.get()) {
                EXPECT_EQ(die->sprite->sortingOrder, 1) << r << "," << c;
            }
        }
    }
}

TEST_F(BombTest, ItCannotBePickedUpWhileAnyOtherRuleHoldsItBack) {
    s.SetBoard({".....", ".....", "3.551", ".....", "....."});
    Charge(1);
    // Each rule is switched off alone, with the other one allowing the drag, so each refusal has a
    // single cause.
    GameManager::instance->canDragSkill = false;
    s.DragBombTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Merge()["skillCount"], 1) << "a fresh charge waits";
    GameManager::instance->canDragSkill = true;
    GameManager::instance->gamePaused = true;
    s.DragBombTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Merge()["skillCount"], 1) << "the armed hammer or the pause panel hold it";
    GameManager::instance->gamePaused = false;
    // The same drag works once both flags allow it, which shows that the refusals above came from
    // the flags and not from a drag that misses.
    s.DragBombTo(s.TileWorld(2, 2));
    EXPECT_EQ(s.Merge()["skillCount"], 0);
}

class FirstBombTest : public BombTest {
protected:
    // Starts without the stored flag that HintSeen supplies, so the bomb's first use is still
    // ahead.
    FirstBombTest() : BombTest(BoardSession::Options{}) {}
};

TEST_F(FirstBombTest, TheFirstDragEverExplainsTheBombInsteadOfMovingIt) {
    s.SetBoard({".....", ".....", "3.551", ".....", "....."});
    Charge(1);
    // This drag stores the flag and leaves the charge and the row alone. The same drag repeated
    // below then blasts row 2 for 3 + 5 + 5 + 1 = 14.
    s.DragBombTo(s.TileWorld(2, 2));
    EXPECT_EQ(PlayerPrefs::GetString("first_use_explode", ""), "true");
    nlohmann::json m = s.Merge();
    EXPECT_EQ(m["skillCount"], 1);
    EXPECT_EQ(m["board"][2], nlohmann::json::array({3, 0, 5, 5, 1}));
    s.DragBombTo(s.TileWorld(2, 2));
    m = s.Merge();
    EXPECT_EQ(m["skillCount"], 0);
    EXPECT_EQ(m["score"], 14);
}

// Presses the bomb at home, moves it (lifted as a player lifts it) over each world point in turn
// and releases it over the last.
void DragBombOver(MergeSession& s, const std::vector<Vector3>& worlds) {
    ExplodeSkill* bomb = ExplodeSkill::instance.get();
    const Vector3 home = bomb->skillButtonStartPosition;
    s.Pointer("down", home.x, home.y);
    s.Frames(1);
    // Remembers the last pointer position for the release. With no points given, the bomb is
    // pressed and released at home.
    Vector3 at = home;
    for (const Vector3& world : worlds) {
        const Vector3 p = s.Screen(world);
        at = {p.x, p.y - bomb->dragUpperOffset, 0};
        s.Pointer("move", at.x, at.y);
        // The frames let the bomb follow and the row under it react before the next move; a jump
        // straight to the last point would skip the rows between.
        s.Frames(8);
    }
    s.Pointer("up", at.x, at.y);
    s.Frames(1);
}

// Every way the bomb goes home without a blast hands the board and the display back as they
// were before the drag, in the shipped scene with its head-up display.
TEST(BombSentHome, EveryPathHomeRestoresWhatTheDragChanged) {
    enum class Path { RefusedWhileResolving, FirstDragShowsTheHint, ReleasedOffTheBoard };
    const struct Case {
        const char* name;
        Path path;
    } cases[] = {{"refused while a merge resolves", Path::RefusedWhileResolving},
                 {"first drag opens the bomb's page", Path::FirstDragShowsTheHint},
                 {"released off the board", Path::ReleasedOffTheBoard}};
    for (const Case& c : cases) {
        MergeSceneSession::Options o;
        o.ints = {{"TUTORIALSHOWN", 1}};
        o.strings = {{"fristUseDustbin", "true"}, {"fristUseShovel", "true"}};
        // Only the hint case leaves the flag out. In the other two a missing flag would turn the
        // drag into the explanation, and their own path home would not be reached.
        if (c.path != Path::FirstDragShowsTheHint)
            o.strings.push_back({"first_use_explode", "true"});
        // A new session for each case, so nothing a drag left behind can reach the next one.
        MergeSceneSession s(o);
        s.PlayFromMenu();
        ExplodeSkill* bomb = ExplodeSkill::instance.get();
        ASSERT_NE(bomb, nullptr) << c.name;
        const Vector3 row2 = s.TileWorld(2, 2);
        switch (c.path) {
            case Path::RefusedWhileResolving:
                // The same eight ones as in the test above: the ninth on (0, 4) starts a merge
                // long enough to outlast the whole drag.
                s.SetBoard({".....", "....1", "....1", "....1", "11111"});
                GameManager::instance->skillCount = 1;
                s.Frames(2);
                s.SetSingleDie(1);
                s.DragFirstDieTo(s.TileWorld(0, 4), false);
                ASSERT_TRUE(Merger::instance->resolving) << c.name;
                DragBombOver(s, {row2});
                // The drag takes ten frames. Checking again afterwards proves that the release
                // itself still fell within the merge.
                ASSERT_TRUE(Merger::instance->resolving) << c.name;
                break;
            case Path::FirstDragShowsTheHint:
                s.SetBoard({".....", ".....", "3.551", ".....", "....."});
                GameManager::instance->skillCount = 1;
                s.Frames(2);
                DragBombOver(s, {row2});
                break;
            case Path::ReleasedOffTheBoard:
                s.SetBoard({".....", ".....", "3.551", ".....", "....."});
                GameManager::instance->skillCount = 1;
                s.Frames(2);
                // The bomb crosses row 2 first, so the drag has changed the row and the display
                // before the release outside the area has to undo it.
                DragBombOver(s, {row2, {-2.5f, -2.5f, 0}});
                break;
        }
        // Matters for the refused case, whose merge is still running here; its tiles are compared
        // only once they have settled.
        ASSERT_TRUE(s.WaitResolved()) << c.name;
        s.Frames(150);  // every fade and tint back has ended
        EXPECT_EQ(s.Merge()["skillCount"], 1) << c.name;
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < 5; ++col) {
                GridTile* tile = s.Tile(r, col);
                EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.0f) << c.name << r << col;
                EXPECT_EQ(tile->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, 1)
                    << c.name << r << col;
            }
        }
        // The display goes back as a whole: the dimming layer is off, both texts show, the coin
        // image and the cup are opaque again, and the hammer and trash images have their color2
        // tint.
        EXPECT_FALSE(bomb->maskLayer->activeSelf()) << c.name;
        EXPECT_TRUE(bomb->HammerText->gameObject()->activeSelf()) << c.name;
        EXPECT_FLOAT_EQ(bomb->hammerImageCoins->color().a, 1.0f) << c.name;
        EXPECT_EQ(bomb->hammerImage->color(), bomb->color2) << c.name;
        EXPECT_EQ(bomb->trashImage->color(), bomb->color2) << c.name;
        EXPECT_FLOAT_EQ(bomb->cup->color().a, 1.0f) << c.name;
        EXPECT_TRUE(bomb->scoreText->gameObject()->activeSelf()) << c.name;
        const Vector3 at = bomb->transform()->position();
        EXPECT_NEAR(at.x, bomb->homeWorld().x, 1e-3) << c.name;
        EXPECT_NEAR(at.y, bomb->homeWorld().y, 1e-3) << c.name;
    }
}

TEST(BombHint, TheArrowPointsAtTheBombOnlyWhileItHoldsAChargeAndTheHintIsUnseen) {
    MergeSceneSession::Options o;
    o.ints = {{"TUTORIALSHOWN", 1}};
    o.strings = {{"fristUseDustbin", "true"}, {"fristUseShovel", "true"}};
    MergeSceneSession s(o);
    s.PlayFromMenu();
    GameObject* tip = ExplodeSkill::instance->tip.get();
    ASSERT_NE(tip, nullptr);
    // The arrow is judged by activeInHierarchy, so it also counts as hidden when a parent of it is
    // off.
    EXPECT_FALSE(tip->activeInHierarchy()) << "no charge, no arrow";
    GameManager::instance->skillCount = 1;
    s.Frames(2);
    EXPECT_TRUE(tip->activeInHierarchy()) << "the first charge, the hint not seen yet";

    // A new game takes the charge, and the arrow with it; the next charge brings it back.
    GameManager::instance->RestartGame(0);
    s.Frames(2);
    EXPECT_FALSE(tip->activeInHierarchy()) << "a new game without a charge";
    GameManager::instance->skillCount = 1;
    s.Frames(2);
    EXPECT_TRUE(tip->activeInHierarchy()) << "the hint is still unseen";

    // The first drag explains the bomb and takes the arrow; the blast uses the charge up.
    s.SetBoard({".....", ".....", "3.551", ".....", "....."});
    // This drag only opens the page and keeps the charge. It is the second one, after the page is
    // closed, that blasts the row.
    DragBombOver(s, {s.TileWorld(2, 2)});
    s.Frames(30);
    EXPECT_FALSE(tip->activeInHierarchy());
    s.TapScreen(540, 1700);  // closes the bomb's page
    s.Frames(30);
    DragBombOver(s, {s.TileWorld(2, 2)});
    s.Frames(30);
    ASSERT_EQ(GameManager::instance->skillCount, 0);
    EXPECT_FALSE(tip->activeInHierarchy()) << "the charge is used up";
    // A charge is held again, so the only thing left to keep the arrow away is the stored hint.
    GameManager::instance->skillCount = 1;
    s.Frames(2);
    EXPECT_FALSE(tip->activeInHierarchy()) << "the hint was seen";
    // Covers the whole run: showing and hiding the arrow must not have logged a single warning.
    for (const LogLine& line : s.log().Take()) {
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace pf::merge
