/*
 * These tests check the hub's static events, to which pages attach listeners and which are raised
 * through matching Emit functions. A listener is added either with Add, which returns an id for
 * Remove, or with a Subscription, which removes it when it is destroyed. The tests cover raising
 * with nobody listening, calling order, changes to the list during a raise, and the arguments
 * passed on. Each test has its own engine, and the listeners end with it, so none reach the next
 * test.
 */
#include "hub/state/global_event_handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf::hub {
namespace {

// The listeners go with the engine.
class GlobalEventHandleTest : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(GlobalEventHandleTest, RaisingWithoutListenersDoesNothing) {
    // Every event had a listener once; a page that went took it along.
    int calls = 0;
    {
        using G = GlobalEventHandle;
        // The generic parameter pack lets one lambda fit every event signature used below.
        const auto count = [&calls](auto&&...) { ++calls; };
        // The array keeps all the subscriptions alive until the inner block ends. After that the
        // raises below must find no listener, so the count stays at 0.
        Subscription subscriptions[] = {{G::OnRefreshTaskHandle, count},
                                        {G::OnRefreshAchiveHandle, count},
                                        {G::OnRefreshMaxScoreHandle, count},
                                        {G::DoTransiformSkin, count},
                                        {G::GetDiamondHandle, count},
                                        {G::ConsumeDiamondHandle, count},
                                        {G::AddExpHandle, count},
                                        {G::DoClickBottom, count},
                                        {G::DoGoHome, count},
                                        {G::DoUseProps, count},
                                        {G::AdsHandle, count},
                                        {G::OnClickPageButtonHandle, count},
                                        {G::DoRefreshCheckPoint, count}};
        (void)subscriptions;
    }
    GlobalEventHandle::EmitRefreshTaskHandle(100101);
    GlobalEventHandle::EmitRefreshAchiveHandle(1);
    GlobalEventHandle::EmitRefreshMaxScoreHandle({"0", "0", "0"});
    GlobalEventHandle::EmitDoTransiformSkin();
    GlobalEventHandle::EmitGetDiamondHandle(5, true);
    GlobalEventHandle::EmitConsumeDiamondHandle(5);
    GlobalEventHandle::EmitAddExpHandle(true);
    GlobalEventHandle::EmitDoClickBottom();
    GlobalEventHandle::EmitDoGoHome();
    GlobalEventHandle::EmitDoUseProps(false, {});
    GlobalEventHandle::EmitAdsHandle("10:00", false);
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    GlobalEventHandle::EmitDoRefreshCheckPoint(3);
    EXPECT_EQ(calls, 0);
    // The count alone would not show an entry left behind in the list, so one event is also
    // checked to be empty.
    EXPECT_TRUE(GlobalEventHandle::GetDiamondHandle.empty());
}

TEST_F(GlobalEventHandleTest, ListenersRunInOrderAndRemovalLeavesTheOthers) {
    std::vector<std::string> calls;
    const ListenerId a =
        GlobalEventHandle::OnClickPageButtonHandle.Add([&](const std::string& name, int value) {
            calls.push_back("A " + name + std::to_string(value));
        });
    GlobalEventHandle::OnClickPageButtonHandle.Add([&](const std::string& name, int value) {
        calls.push_back("B " + name + std::to_string(value));
    });
    GlobalEventHandle::EmitClickPageButtonHandle("task", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A task1", "B task1"}));

    EXPECT_TRUE(GlobalEventHandle::OnClickPageButtonHandle.Remove(a));
    // The id was used up by the first removal, so a second one reports false and leaves listener B
    // in place.
    EXPECT_FALSE(GlobalEventHandle::OnClickPageButtonHandle.Remove(a));
    calls.clear();
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    EXPECT_EQ(calls, std::vector<std::string>{"B main0"});
}

TEST_F(GlobalEventHandleTest, AListenerRemovedDuringARaiseIsNotCalled) {
    std::vector<int> calls;
    // The first listener needs the id of one that is added after it. It captures this variable by
    // reference, so by the time of the raise it sees the real id and not the initial 0.
    ListenerId second = 0;
    GlobalEventHandle::AddExpHandle.Add([&](bool) {
        calls.push_back(1);
        GlobalEventHandle::AddExpHandle.Remove(second);
        GlobalEventHandle::AddExpHandle.Add([&](bool) { calls.push_back(3); });
    });
    second = GlobalEventHandle::AddExpHandle.Add([&](bool) { calls.push_back(2); });
    // The second listener was registered when the raise began but is removed before its turn, so
    // it is skipped. The one that would record 3 is added during the raise and is not reached
    // either.
    GlobalEventHandle::EmitAddExpHandle(false);
    EXPECT_EQ(calls, std::vector<int>{1}) << "one added meanwhile waits for the next raise";
}

// A page that listens while it exists.
struct Page {
    // The listener keeps a reference to the vector, so the vector has to outlive the page. The
    // tests ensure this by declaring it first.
    explicit Page(std::vector<int>& seen)
        : diamonds(GlobalEventHandle::GetDiamondHandle,
                   [&seen](int n, bool) { seen.push_back(n); }) {}
    Subscription diamonds;
};

TEST_F(GlobalEventHandleTest, APageCreatedTwiceReceivesEachEventOnce) {
    std::vector<int> seen;
    std::optional<Page> page;
    page.emplace(seen);
    GlobalEventHandle::EmitGetDiamondHandle(1, false);
    // Destroying the page ends its subscription, so the 2 raised next is heard by nobody and is
    // missing from the expected list.
    page.reset();
    GlobalEventHandle::EmitGetDiamondHandle(2, false);
    page.emplace(seen);
    GlobalEventHandle::EmitGetDiamondHandle(3, true);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // One entry after two creations shows that the first page left no listener behind.
    EXPECT_EQ(GlobalEventHandle::GetDiamondHandle.size(), 1u);
}

TEST_F(GlobalEventHandleTest, EventsCarryTheirArguments) {
    std::vector<std::string> got;
    GlobalEventHandle::AdsHandle.Add(
        [&](const std::string& timer, bool end) { got.push_back(timer + (end ? "!" : "")); });
    // The listener reads three items without checking the size, so a raise must pass at least
    // three strings, as the one below does.
    GlobalEventHandle::OnRefreshMaxScoreHandle.Add(
        [&](const std::vector<std::string>& s) { got.push_back(s[0] + s[1] + s[2]); });
    GlobalEventHandle::DoUseProps.Add([&](bool isDel, const std::vector<Ref<GameObject>>& objs) {
        got.push_back((isDel ? "del" : "show") + std::to_string(objs.size()));
    });
    GlobalEventHandle::EmitAdsHandle("09:59", false);
    GlobalEventHandle::EmitAdsHandle("00:00", true);
    GlobalEventHandle::EmitRefreshMaxScoreHandle({"1", "2", "3"});
    // Null references are enough here because the listener only counts the objects and never uses
    // them.
    GlobalEventHandle::EmitDoUseProps(true, {nullptr, nullptr});
    EXPECT_EQ(got, (std::vector<std::string>{"09:59", "00:00!", "123", "del2"}));
}

}  // namespace
}  // namespace pf::hub
