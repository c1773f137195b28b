/*
 * These tests cover the player's profile: diamonds, level and experience, scores, a saved game,
 * skins, dates and first-run flags. Its values are kept in PlayerPrefs under "LocalData_" keys,
 * and several changes are announced through GlobalEventHandle. Many tests follow the same path:
 * change the profile, check the stored text and the events, then drop the instance with
 * ResetInstance and read the values back through a new one. Others store damaged or extreme values
 * before Init or LoadLocalData reads them. Time comes from the engine's virtual clock, which the
 * tests move by hand.
 */
#include "hub/state/gm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/hub_test_support.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

using test::Day;
using test::HubTest;

// Every level needs 100 experience, except that the top level holds at most 250.
void FillLevelTable() {
    // The third field is the experience needed, so levels below the top need 100 and the top holds
    // 250.
    for (int level = 1; level <= Constant::CONSTANT_MAXLV; ++level) {
        Configs::TPlayers.Put(std::to_string(level),
                              {level, level, level == Constant::CONSTANT_MAXLV ? 250 : 100, 5});
    }
}

class GMTest : public HubTest {};

TEST_F(GMTest, FreshProfileStartsEmptyAndWritesTheInstallDateOnce) {
    GM& gm = GM::GetInstance();
    EXPECT_TRUE(gm.Init());
    EXPECT_EQ(gm.Diamond(), 0);
    EXPECT_EQ(gm.Lv(), 1);
    EXPECT_EQ(gm.Exp(), 0);
    EXPECT_EQ(gm.SkinID(), 1);
    EXPECT_EQ(gm.GameId(), 0);
    EXPECT_FALSE(gm.isSavedGame());
    EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(gm.isFirstGame());
    EXPECT_TRUE(gm.isFirstShare());
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_InitTime", "-1"), "2026-01-05");
    EXPECT_TRUE(gm.IsNewUser());

    // Two days on, a new instance must keep the stored date, and the profile no longer counts as
    // new.
    engine().clock().Set(Day(2026, 1, 7));
    GM::ResetInstance();
    GM::GetInstance().Init();
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_InitTime", "-1"), "2026-01-05")
        << "the install date is written only once";
    EXPECT_EQ(GM::GetInstance().GetInstallTime(), Day(2026, 1, 5, 0));
    EXPECT_FALSE(GM::GetInstance().IsNewUser());
}

TEST_F(GMTest, DiamondsAreStoredAndAnnounced) {
    std::vector<std::pair<int, bool>> gained;
    std::vector<int> spent;
    GlobalEventHandle::GetDiamondHandle.Add([&](int n, bool ani) { gained.emplace_back(n, ani); });
    GlobalEventHandle::ConsumeDiamondHandle.Add([&](int n) { spent.push_back(n); });
    GM& gm = GM::GetInstance();
    gm.Init();

    EXPECT_EQ(gm.AddDiamond(50, true), 50);
    // Adding nothing leaves the balance alone but is still announced, which is why the gains below
    // hold an entry with 0.
    EXPECT_EQ(gm.AddDiamond(0, false), 50);
    // AddDiamondBase changes the balance without raising GetDiamondHandle, so its 30 is missing
    // from the gains below. The balance runs 50, 50, 80 and then 60 after the spending.
    EXPECT_EQ(gm.AddDiamondBase(30), 80);
    EXPECT_TRUE(gm.isFullGEM(80));
    EXPECT_FALSE(gm.isFullGEM(81));
    gm.ConsumeGEM(20);
    EXPECT_EQ(gained, (std::vector<std::pair<int, bool>>{{50, true}, {0, false}}));
    EXPECT_EQ(spent, std::vector<int>{20});
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Diamond", -1), 60);

    gm.SetDiamond(999);  // the property changes only the field
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Diamond", -1), 60);
    // The 999 was never stored, so a new instance goes back to 60.
    GM::ResetInstance();
    GM::GetInstance().Init();
    EXPECT_EQ(GM::GetInstance().Diamond(), 60);
}

TEST_F(GMTest, AddExpGainsLevelsOnlyAboveTheNeedAndStopsAtTheTop) {
    struct Case {
        int lv, exp, add;
        int wantLv, wantExp;
        bool wantGain;
    };
    // A level is gained only while the experience is greater than the need. From level 3 with 90,
    // adding 30 gives 120, and taking off 100 leaves 20 at level 4. From level 1, 350 pays for
    // three levels and leaves 50.
    const Case cases[] = {
        {1, 0, 100, 1, 100, false},        // equal to the need is not enough
        {1, 0, 101, 2, 1, true},           // one point more
        {3, 90, 30, 4, 20, true},          // carries the rest into the new level
        {1, 0, 350, 4, 50, true},          // several needs at once
        {119, 0, 100000, 120, 250, true},  // crossing into the top level keeps its need at most
        {120, 240, 5000, 120, 250, false}, {120, 0, 250, 120, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lv " << c.lv << " exp " << c.exp << " +" << c.add);
        // Each case gets a new engine, and the tables and listeners belong to the engine, so they
        // must be set up again after this line.
        StartEngine(DefaultConfig());
        FillLevelTable();
        int levelSteps = 0;
        std::vector<bool> events;
        GlobalEventHandle::AddExpHandle.Add([&](bool up) { events.push_back(up); });
        GM& gm = GM::GetInstance();
        // The sink is called once for each level gained, always with type 1 and a step of 1 to be
        // added. A jump from level 1 to 4 therefore calls it three times.
        gm.SetAchievementSink([&](int type, int value, bool isMerge) {
            EXPECT_EQ(type, 1);
            EXPECT_EQ(value, 1);
            EXPECT_TRUE(isMerge);
            ++levelSteps;
        });
        gm.SetLv(c.lv);
        gm.SetExp(c.exp);

        EXPECT_EQ(gm.AddExp(c.add), c.wantGain);
        EXPECT_EQ(gm.Lv(), c.wantLv);
        EXPECT_EQ(gm.Exp(), c.wantExp);
        EXPECT_EQ(levelSteps, c.wantGain ? c.wantLv - c.lv : 0);
        // The events do not count levels: each call raises false, and a gain adds a single true
        // after it, however many levels were gained.
        const std::vector<bool> wantEvents =
            c.wantGain ? std::vector<bool>{false, true} : std::vector<bool>{false};
        EXPECT_EQ(events, wantEvents);
        EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Exp", -1), c.wantExp);
        if (c.wantGain) {
            EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Lv", -1), c.wantLv);
        }
    }
}

TEST_F(GMTest, AddExpKeepsThePreviousNeedPastAGapAndGainsNothingWithoutARecord) {
    Configs::TPlayers.Put("1", {1, 1, 5, 0});
    GM& gm = GM::GetInstance();
    gm.Init();
    // Level 1 needs 5, so 12 leaves 7 at level 2. That level has no record and reuses the need of
    // 5, leaving 2 at level 3, which is not enough to go on.
    EXPECT_TRUE(gm.AddExp(12));
    EXPECT_EQ(gm.Lv(), 3) << "level 2 has no record, so its need is level 1's";
    EXPECT_EQ(gm.Exp(), 2);
    // Here the call starts at a level without a record, so there is no earlier need to reuse and
    // the 500 is simply added to the 2.
    EXPECT_FALSE(gm.AddExp(500)) << "level 3 has no record";
    EXPECT_EQ(gm.Lv(), 3);
    EXPECT_EQ(gm.Exp(), 502);
}

TEST_F(GMTest, AddExpWithANeedOfZeroEndsAtTheTopLevel) {
    Configs::TPlayers.Put("1", {1, 1, 0, 0});
    GM& gm = GM::GetInstance();
    gm.Init();
    // Any experience above 0 exceeds a need of 0 and nothing is taken off, so only the top level
    // ends the climb. The 10 points are all still there.
    EXPECT_TRUE(gm.AddExp(10));
    EXPECT_EQ(gm.Lv(), Constant::CONSTANT_MAXLV);
    EXPECT_EQ(gm.Exp(), 10);
}

TEST_F(GMTest, CountersAtTheIntRangesEndStopThereInsteadOfWrappingRound) {
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    PlayerPrefs::SetInt("LocalData_Diamond", kTop);
    PlayerPrefs::SetInt("LocalData_Exp", kTop);
    GM& gm = GM::GetInstance();
    gm.Init();
    EXPECT_EQ(gm.AddDiamond(5, false), kTop);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Diamond"), kTop);
    EXPECT_FALSE(gm.AddExp(60)) << "no level table";
    EXPECT_EQ(gm.Exp(), kTop);

    PlayerPrefs::SetInt("LocalData_Diamond", kBottom);
    // The stored value was changed behind the profile's back, so it has to be loaded again before
    // the next call.
    gm.LoadLocalData();
    gm.ConsumeGEM(1);
    EXPECT_EQ(gm.Diamond(), kBottom);

    // A level needing the least int: every step up adds to the experience, which stops at the top.
    Configs::TPlayers.Put("1", {1, 1, kBottom, 0});
    PlayerPrefs::SetInt("LocalData_Exp", 0);
    gm.LoadLocalData();
    // Taking off a need of -2147483648 adds 2147483648. Starting from 1, the first step already
    // passes the largest int, so the sum is held at kTop.
    EXPECT_TRUE(gm.AddExp(1));
    EXPECT_EQ(gm.Lv(), Constant::CONSTANT_MAXLV);
    EXPECT_EQ(gm.Exp(), kTop);
}

TEST_F(GMTest, ScoreListsKeepThreeItems) {
    std::vector<std::vector<std::string>> bests;
    GlobalEventHandle::OnRefreshMaxScoreHandle.Add(
        [&](const std::vector<std::string>& scores) { bests.push_back(scores); });
    GM& gm = GM::GetInstance();

    // Games are numbered from 1, so game 2 fills the second of the three items. Numbers outside 1
    // to 3 are ignored when saving and read as 0.
    gm.SaveScore(2, 55);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_OldScore"), "0,55,0");
    EXPECT_EQ(gm.GetScore(2), 55);
    EXPECT_EQ(gm.GetScore(1), 0);
    gm.SaveScore(4, 1);  // no fourth game
    gm.SaveScore(0, 1);
    EXPECT_EQ(gm.GetScore(4), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_OldScore"), "0,55,0");

    gm.SaveScoreRecord(2, 55);
    EXPECT_EQ(bests, (std::vector<std::vector<std::string>>{{"0", "55", "0"}}));
    // Neither a lower score nor an equal one replaces the best or raises the event again.
    gm.SaveScoreRecord(2, 40);
    gm.SaveScoreRecord(2, 55);
    EXPECT_EQ(bests.size(), 1u) << "only a higher score is a new best";
    EXPECT_EQ(gm.GetScoreRecord(2), 55);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Record_Score"), "0,55,0");

    // -1 means that nothing is recorded. These records have a key for each id and also keep only
    // the higher value.
    EXPECT_EQ(gm.GetG003ScoreRecord(7), -1);
    gm.SaveG003ScoreRecord(7, 3);
    gm.SaveG003ScoreRecord(7, 2);
    EXPECT_EQ(gm.GetG003ScoreRecord(7), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_G003_Record_Score_7"), "3");
}

TEST_F(GMTest, SaveGameLeavesMarkedAndEmptyPartsUnchanged) {
    GM& gm = GM::GetInstance();
    gm.SaveGame("1,2,3", "1,1", 1.5f, 2.5f);
    gm.SetSavedGameID(1);
    // Empty texts and KEEP_POSITION leave their parts alone, and each coordinate is handled by
    // itself: x stays 1.5 while y becomes 3.5.
    gm.SaveGame("", "", GM::KEEP_POSITION, 3.5f);
    EXPECT_EQ(gm.GetSavedGameMap(), "1,2,3");
    EXPECT_EQ(gm.GetSavedLife(), "1,1");
    EXPECT_EQ(gm.GetSavedPos().x, 1.5f);
    EXPECT_EQ(gm.GetSavedPos().y, 3.5f);
    // The literal -9999999 has the same effect as KEEP_POSITION, so the position stays and only
    // the map changes.
    gm.SaveGame("4", "", -9999999.0f, -9999999.0f);
    EXPECT_EQ(gm.GetSavedGameMap(), "4");
    EXPECT_EQ(gm.GetSavedPos().y, 3.5f);
    EXPECT_TRUE(gm.isSavedGame());
    EXPECT_EQ(gm.GameId(), 1);
    gm.SetSavedGameID(0);
    EXPECT_FALSE(gm.isSavedGame());
}

TEST_F(GMTest, FinishCounterStopsAtTen) {
    GM& gm = GM::GetInstance();
    std::vector<bool> first;
    for (int i = 0; i < 12; ++i) {
        // The answer is read before the finish is counted, so it is true at counts 0 and 1 and
        // false from 2 on. Twelve rounds go past the limit of 10.
        first.push_back(gm.IsFirstFinishGame());
        gm.SetFirstFinishGame();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_IsFirstFinish", -1), 10);
    EXPECT_EQ(first, (std::vector<bool>{true, true, false, false, false, false, false, false, false,
                                        false, false, false}));
}

TEST_F(GMTest, StoredDatesReadAsMidnightAndAnythingElseAsNow) {
    // The virtual clock is not moved during this test, so a fallback to the current time can be
    // compared exactly.
    const DateTime now = engine().clock().Now();
    struct Case {
        const char* text;
        DateTime want;
    };
    const Case cases[] = {
        {"2026-1-5", Day(2026, 1, 5, 0)},
        {"2026-01-05", Day(2026, 1, 5, 0)},
        {"1970-1-1", Day(1970, 1, 1, 0)},
        {"-1", now},
        {"garbage", now},
        {"2026-13-45", now},
        {"", now},
        {"2026-1", now},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GM::ParseStoredDate(c.text), c.want) << c.text;
    }
}

TEST_F(GMTest, StoredValuesThatDoNotParseReadAsTheirDefaults) {
    const DateTime today = Day(2026, 1, 5, 0);
    PlayerPrefs::SetString("LocalData_Diamond", "lots");  // a number key holding text
    PlayerPrefs::SetInt("LocalData_Lv", 0);
    PlayerPrefs::SetInt("LocalData_SkinID", 7);
    // The empty middle item keeps its place, so the 12 belongs to game 3 and the two unreadable
    // items read as 0.
    PlayerPrefs::SetString("LocalData_OldScore", "x,,12");
    PlayerPrefs::SetString("LocalData_Record_Score", "9");
    // The list is dropped as a whole and replaced by the default 0 and 1, although some of its
    // items would be valid alone.
    PlayerPrefs::SetString("LocalData_SkinData", "0,9,1");
    PlayerPrefs::SetString("LocalData_SkinFreeTime", "2026-13-45");
    PlayerPrefs::SetString("LocalData_G003_Record_Score_2", "two");
    PlayerPrefs::SetString("LocalData_InitTime", "not a date");

    GM& gm = GM::GetInstance();
    gm.Init();
    EXPECT_EQ(gm.Diamond(), 0);
    EXPECT_EQ(gm.Lv(), 1);
    EXPECT_EQ(gm.SkinID(), 1);
    EXPECT_EQ(gm.GetLocalSkinID(), 1);
    EXPECT_EQ(gm.GetScore(1), 0);
    EXPECT_EQ(gm.GetScore(2), 0);
    EXPECT_EQ(gm.GetScore(3), 12);
    EXPECT_EQ(gm.GetScoreRecord(1), 9);
    EXPECT_EQ(gm.GetScoreRecord(3), 0) << "a short list reads its missing items as 0";
    gm.SaveScoreRecord(3, 4);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_Record_Score"), "9,0,4");
    EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
    // Only the date is compared, which leaves out any time of day in the fallback value.
    EXPECT_EQ(gm.GetSkinFreeTime(1).Date(), today);
    EXPECT_EQ(gm.GetSkinFreeTime(2).Date(), today);
    EXPECT_EQ(gm.GetG003ScoreRecord(2), -1);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_InitTime"), "2026-01-05")
        << "a damaged install date is replaced by a real one";
}

TEST_F(GMTest, SkinRecordAndTrialEnd) {
    int skinEvents = 0;
    GlobalEventHandle::DoTransiformSkin.Add([&] { ++skinEvents; });
    GM& gm = GM::GetInstance();
    gm.Init();
    gm.SetSkinData(2, 2);
    gm.SetSkinData(3, 0);  // no third skin
    // The time of 23:00 is not kept in the stored text, which holds only the date.
    gm.SetSkinFreeTime(2, Day(2026, 1, 5, 23));
    gm.SetLocalSkinID(2);
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_SkinData"), "0,2");
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_SkinFreeTime"), "2026-01-05,2026-01-05")
        << "every item is written back as a date";
    EXPECT_EQ(skinEvents, 1);

    struct Step {
        DateTime now;
        int wantStatus, wantSkin;
    };
    // The stored date is 5 January. The skin lasts through the last hour of 8 January and ends at
    // midnight on the 9th, four days after that date; its status then drops from 2 to 1 and skin 1
    // is selected.
    const Step steps[] = {
        {Day(2026, 1, 6, 0), 2, 2}, {Day(2026, 1, 8, 23), 2, 2}, {Day(2026, 1, 9, 0), 1, 1}};
    for (const Step& s : steps) {
        engine().clock().Set(s.now);
        gm.ResetSkinFreeTime();
        EXPECT_EQ(gm.GetSkinData()[1], s.wantStatus) << s.now.ToIsoString();
        EXPECT_EQ(gm.GetLocalSkinID(), s.wantSkin) << s.now.ToIsoString();
    }
    EXPECT_EQ(skinEvents, 2) << "falling back to skin 1 recolours";
}

TEST_F(GMTest, RandomStatusIsAChanceInPercentOnTheSeededSource) {
    GM& gm = GM::GetInstance();
    int hits = 0;
    for (int i = 0; i < 9900; ++i) {
        // The two ends are exact: a chance of 1 never hits and a chance of 100 always does.
        EXPECT_FALSE(gm.IsRandomStatus(1));
        EXPECT_TRUE(gm.IsRandomStatus(100));
        hits += gm.IsRandomStatus(50) ? 1 : 0;
    }
    // 4900 of 9900 is 49 in 99, slightly under half. It fits a roll from 1 to 99 that has to be
    // below the percentage. The tolerance of 300 is about six standard deviations for this many
    // draws.
    EXPECT_NEAR(hits, 4900, 300);

    Random::InitState(9);
    std::vector<bool> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(gm.IsRandomStatus(50));
    // Going back to the same seed has to repeat the sequence, so the two runs of 20 answers must
    // match.
    Random::InitState(9);
    for (int i = 0; i < 20; ++i) second.push_back(gm.IsRandomStatus(50));
    EXPECT_EQ(first, second);
}

// The flags are stored, so a profile made anew from the stored settings reads them back; the
// consume count lives only as long as its profile.
TEST_F(GMTest, FirstRunFlagsOutliveTheProfile) {
    GM& gm = GM::GetInstance();
    gm.SetFristGame();
    EXPECT_FALSE(gm.isFirstGame());
    // An argument of 1 marks the first share as used, and 0, passed further below, makes it
    // available again.
    gm.ResetFirstShare(1);
    EXPECT_FALSE(gm.isFirstShare());
    gm.AddConsumeCount();
    gm.AddConsumeCount();
    EXPECT_EQ(gm.ConsumeCount(), 2);

    GM::ResetInstance();
    GM& anew = GM::GetInstance();
    anew.Init();
    EXPECT_FALSE(anew.isFirstGame());
    EXPECT_FALSE(anew.isFirstShare());
    EXPECT_EQ(anew.ConsumeCount(), 0);
    anew.ResetFirstShare(0);
    // Raises the count to 1 first, so that the reset has something to clear.
    anew.AddConsumeCount();
    anew.ResetConsumeCount();
    EXPECT_EQ(anew.ConsumeCount(), 0);

    // Init is not called after this reset, so the flags must be readable without it. Making the
    // share available again has left the first-game flag as it was.
    GM::ResetInstance();
    EXPECT_TRUE(GM::GetInstance().isFirstShare()) << "the day change's reset is stored too";
    EXPECT_FALSE(GM::GetInstance().isFirstGame());
}

}  // namespace
}  // namespace pf::hub
