// The tasks and sign-in pages in the hub scene: a task's claim through the video gate, a running
// task's way to the game list, and the sign-in week's rewards on the page and in its dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hub/rewards/achive_data.h"
#include "hub/rewards/login_data.h"
#include "hub/rewards/rewards.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/language.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/hub_run.h"
#include "hubscene/pages/activity_page.h"
#include "hubscene/pages/page_parts.h"
#include "hubscene/pages/reward_pages.h"
#include "platform/ui/text.h"

namespace pf::hub::testing {
namespace {

// Runs the task, achievement and sign-in pages inside a whole hub scene: a test taps buttons by
// path, steps a frame so the scene can react, then reads labels, the diamond balance and stored
// values. RewardsRun builds that scene, registering the pages and storing the starting values
// before the reward stores are initialized. Those stores are reached through GetInstance(), so a
// test can set progress on them directly and expect the pages to show it.
constexpr const char* kTaskRow = "Canvas/panel_cotent/task/item100101";
constexpr const char* kDayOne = "Canvas/panel_cotent/activity/item1";

// The hub scene with the reward pages and stores started; `prepare` stores what the test
// starts from.
struct RewardsRun {
    // The callback registers the pages before it calls `prepare`, and InitializeRewards() sits in
    // the body so that it runs only after `run` is completely built.
    explicit RewardsRun(const std::function<void()>& prepare = {})
        : run([&] {
              RegisterRewardPages(Engine::current());
              if (prepare) prepare();
          }) {
        InitializeRewards();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // object is recorded as a failure with its path, and the empty string lets the test carry on.
    std::string Label(const std::string& path) {
        GameObject* object = run.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<ui::Text>()->text() : "";
    }
    // Steps until the hub reports no advertisement, for at most 600 frames, so one that never
    // closes fails the test instead of hanging it. The ASSERT leaves only this helper; the calling
    // test continues.
    void CloseSimulatedAd() {
        for (int frame = 0; frame < 600 && !run.Hub()["adSimulator"].is_null(); ++frame) {
            run.Step();
        }
        ASSERT_TRUE(run.Hub()["adSimulator"].is_null());
    }
    HubRun run;
};

TEST(RewardPages, AMetTaskPaysOnlyAfterTheVideoGateAndOnlyOnce) {
    RewardsRun rewards;
    HubRun& run = rewards.run;
    const TTask* task = Configs::TTasks.Find(100101);
    ASSERT_NE(task, nullptr);
    // Adding the whole goal at once brings the task to Value/Value, which is what turns its button
    // into a claim button.
    TaskData::GetInstance().Add(100101, task->Value, true);
    run.Tap("Canvas/m_img_buttons/m_btn_task");
    run.Step();
    EXPECT_EQ(rewards.Label(std::string(kTaskRow) + "/btn_get/Text"),
              Language::GetText("TXT_NO_20001"));
    EXPECT_EQ(rewards.Label(std::string(kTaskRow) + "/txt_progress"),
              std::to_string(task->Value) + "/" + std::to_string(task->Value));

    // Read just before the claim, so the later differences come from this tap alone.
    const int before = run.Diamonds();
    run.Tap(std::string(kTaskRow) + "/btn_get");
    run.Step();
    EXPECT_FALSE(run.Hub()["adSimulator"].is_null()) << "the gate shows its advertisement";
    EXPECT_EQ(run.Diamonds(), before);
    rewards.CloseSimulatedAd();
    EXPECT_EQ(run.Diamonds(), before + task->Item);
    EXPECT_EQ(rewards.Label(std::string(kTaskRow) + "/btn_get/Text"),
              Language::GetText("TXT_NO_20004"));

    // The second tap on the paid task must neither open another advertisement nor move the
    // balance; it only gives a toast.
    run.Tap(std::string(kTaskRow) + "/btn_get");
    run.Step();
    EXPECT_TRUE(run.Hub()["adSimulator"].is_null());
    EXPECT_EQ(run.Diamonds(), before + task->Item);
    EXPECT_EQ(run.Hub()["toasts"][0], Language::GetText("TXT_NO_50006"));
}

// No progress is added here, so the same button that claims in the test above carries another
// caption and changes the page instead.
TEST(RewardPages, ARunningTasksButtonGoesToTheGameList) {
    RewardsRun rewards;
    HubRun& run = rewards.run;
    run.Tap("Canvas/m_img_buttons/m_btn_task");
    run.Step();
    EXPECT_EQ(rewards.Label(std::string(kTaskRow) + "/btn_get/Text"),
              Language::GetText("TXT_NO_20002"));
    run.Tap(std::string(kTaskRow) + "/btn_get");
    run.Step();
    EXPECT_EQ(run.Hub()["curBtnType"], "main");
    EXPECT_TRUE(run.Active("Canvas/panel_cotent/gamelist"));
    EXPECT_FALSE(run.Active("Canvas/panel_cotent/task"));
}

TEST(RewardPages, AVideoWatchedWhileThePageIsClosedShowsWhenItOpens) {
    RewardsRun rewards;
    // Raised before the tasks page is opened, so the progress has to be kept until the page is
    // shown.
    GlobalEventHandle::EmitAddTaskHandle(100105, 1, true);
    rewards.run.Tap("Canvas/m_img_buttons/m_btn_task");
    rewards.run.Step();
    EXPECT_EQ(rewards.Label("Canvas/panel_cotent/task/item100105/txt_progress"),
              "1/" + std::to_string(Configs::TTasks.Find(100105)->Value));
}

TEST(RewardPages, AnAchievementClaimPaysTheStepAndOffersTheVideoForItOnceMore) {
    RewardsRun rewards;
    HubRun& run = rewards.run;
    std::vector<std::pair<std::string, int>> offers;
    // Replaces the real offer with one that only records its key and amount. The callback argument
    // is never called, so the balance below rises by the step's own reward and not by a second
    // one.
    SetShowVideoOffer([&](const std::string& key, int amount, const std::function<void()>&) {
        offers.emplace_back(key, amount);
    });
    const std::string row = "Canvas/panel_cotent/achive/item2";
    run.Tap("Canvas/m_img_buttons/m_btn_achiev");
    run.Step();
    run.Tap(row + "/btn_get");  // not reached yet
    run.Step();
    EXPECT_EQ(run.Hub()["toasts"][0], Language::GetText("TXT_NO_50016"));

    // The current step is read from the store and its goal and reward from the table, so the test
    // holds no table numbers of its own.
    const int first = AchiveData::GetInstance().Get(2).key;
    const TAchive* step = Configs::TAchives.Find(first);
    ASSERT_NE(step, nullptr);
    AchiveData::GetInstance().Add(2, step->Value, false);
    const int before = run.Diamonds();
    run.Tap(row + "/btn_get");
    run.Step();
    EXPECT_EQ(run.Diamonds(), before + step->Item);
    EXPECT_EQ(offers, (std::vector<std::pair<std::string, int>>{{"TXT_NO_50015", step->Item}}));
    // A claim moves the achievement on to the next step. The progress is not reset: the row then
    // shows the old goal's value against the next step's goal.
    EXPECT_EQ(AchiveData::GetInstance().Get(2).key, step->Next);
    EXPECT_EQ(rewards.Label(row + "/txt_progress"),
              std::to_string(step->Value) + "/" +
                  std::to_string(Configs::TAchives.Find(step->Next)->Value));
}

// Installed the day before, so this start moves the week on to day 1.
void InstalledYesterday() {
    PlayerPrefs::SetString("LocalData_InitTime", "2026-03-01");
}

TEST(RewardPages, TheSignInPagePaysTheWaitingDaysRewardOnce) {
    RewardsRun rewards(InstalledYesterday);
    HubRun& run = rewards.run;
    // Checks the starting point first: without a waiting day the taps below would have nothing to
    // claim.
    ASSERT_EQ(LoginData::GetInstance().WaitingDay(), 1);
    const int reward = Configs::TActivitys.Find(1)->Item;
    run.Tap("Canvas/m_img_buttons/m_btn_activity");
    run.Step();
    EXPECT_FALSE(run.Active(std::string(kDayOne) + "/img_finish"));

    const int before = run.Diamonds();
    run.Tap(std::string(kDayOne) + "/btn_get");
    run.Step();
    EXPECT_EQ(run.Diamonds(), before + reward);
    EXPECT_TRUE(run.Active(std::string(kDayOne) + "/img_finish"));
    EXPECT_EQ(rewards.Label(std::string(kDayOne) + "/btn_get/Text"),
              Language::GetText("TXT_NO_50006"));
    // Two refused taps, on the day already taken and on a later one, share the single balance
    // check below.
    run.Tap(std::string(kDayOne) + "/btn_get");
    run.Tap("Canvas/panel_cotent/activity/item2/btn_get");  // not reached yet
    run.Step();
    EXPECT_EQ(run.Diamonds(), before + reward);
    // Seven entries, one for each day: the claimed day reads 2 and the other six are still 0.
    EXPECT_EQ(PlayerPrefs::GetString(LoginData::kSignDataKey), "2,0,0,0,0,0,0");
}

TEST(RewardPages, TheSignInDialogIgnoresTheBackKeyAndItsButtonTakesTheDay) {
    {
        // The inner scope destroys this run before the next one is built, so the two hubs never
        // exist together.
        RewardsRun installDay;
        ShowLoginRewards();
        EXPECT_FALSE(DialogManager::instance->IsShow()) << "nothing on the install day";
    }
    RewardsRun rewards(InstalledYesterday);
    HubRun& run = rewards.run;
    ShowLoginRewards();
    run.StepSeconds(0.5);
    ASSERT_TRUE(DialogManager::instance->IsShow());
    EXPECT_TRUE(DialogManager::instance->isIgnoreBack());
    // The dialog just opened is the last entry of the manager's stack.
    GameObject* dialog = DialogManager::instance->entries().back().child.get();
    ASSERT_NE(dialog, nullptr);
    const int before = run.Diamonds();
    // In this dialog btn_no is the button that pays: the balance rises by day 1's reward and no
    // day is left waiting.
    run.TapOn(dialog->transform()->Find("dialog_buttons/btn_no")->gameObject());
    run.Step();
    EXPECT_FALSE(DialogManager::instance->IsShow());
    EXPECT_EQ(run.Diamonds(), before + Configs::TActivitys.Find(1)->Item);
    EXPECT_EQ(LoginData::GetInstance().WaitingDay(), 0);
}

}  // namespace
}  // namespace pf::hub::testing
