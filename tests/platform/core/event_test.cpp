/*
 * Tests how Event calls its listeners when they are removed, added or cleared, when the event is
 * copied, moved or destroyed, and when a raise is still running. Listeners write to a counter or a
 * list of strings, and the tests compare that record with the expected calls. The last test joins
 * events to engine components through BindRef, where the component can die before the event does.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/bind.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

TEST(EventTest, ARaiseWithNoListenerCallsNothing) {
    int calls = 0;
    Event<int> never;
    never.Emit(1);

    Event<int> emptied;
    const ListenerId id = emptied.Add([&](int) { ++calls; });
    emptied.Remove(id);
    emptied.Emit(2);

    Event<int> cleared;
    cleared.Add([&](int) { ++calls; });
    cleared.Clear();
    cleared.Emit(3);

    Event<int> movedFrom;
    movedFrom.Add([&](int) { ++calls; });
    Event<int> movedTo = std::move(movedFrom);
    movedFrom.Emit(4);  // NOLINT: a moved-from event is an empty one

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(never.empty() && emptied.empty() && cleared.empty() && movedFrom.empty());
    // An id of 0 therefore means that nothing was added, and the event still counts as empty.
    EXPECT_EQ(never.Add({}), 0u) << "an empty function is not a listener";
    EXPECT_TRUE(never.empty());
}

// What a listener does to the event during the first raise, and who is called then and by the
// next raise.
TEST(EventTest, RemovalsDuringARaiseTakeEffectAtOnceAndAdditionsByTheNextRaise) {
    using Calls = std::vector<std::string>;
    // One row of the table: what listener "a" does while the first raise runs, then the calls
    // expected from that raise and from a second one.
    struct Case {
        const char* name;
        // Runs inside "a" (the first of "a", "b", "c") during the first raise only.
        void (*during)(Event<>&, const std::vector<ListenerId>&, Calls&);
        Calls first, next;
    };
    const Case cases[] = {
        {"removes a later one",
         [](Event<>& e, const auto& ids, Calls&) { e.Remove(ids[1]); },
         {"a", "c"},
         {"a", "c"}},
        {"removes itself",
         [](Event<>& e, const auto& ids, Calls&) { e.Remove(ids[0]); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"clears all", [](Event<>& e, const auto&, Calls&) { e.Clear(); }, {"a"}, {}},
        {"adds one",
         [](Event<>& e, const auto&, Calls& calls) { e.Add([&calls] { calls.push_back("d"); }); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"removes one and raises again",
         [](Event<>& e, const auto& ids, Calls&) {
             // With "c" removed, the nested raise calls "a" and "b" in full before the outer raise
             // goes on to "b". The record is a (outer), a, b (nested), b (outer).
             e.Remove(ids[2]);
             e.Emit();
         },
         {"a", "a", "b", "b"},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls calls;
        std::vector<ListenerId> ids;
        bool armed = true;
        ids.push_back(event.Add([&] {
            calls.push_back("a");
            // The flag is cleared before the action runs. Otherwise the case that raises again
            // would enter "a" still armed and recurse without end.
            if (std::exchange(armed, false)) c.during(event, ids, calls);
        }));
        ids.push_back(event.Add([&] { calls.push_back("b"); }));
        ids.push_back(event.Add([&] { calls.push_back("c"); }));
        event.Emit();
        EXPECT_EQ(calls, c.first);
        calls.clear();
        event.Emit();
        EXPECT_EQ(calls, c.next);
    }
}

TEST(EventTest, AnEventDestroyedDuringItsRaiseCallsNoFurtherListener) {
    std::vector<std::string> calls;
    auto event = std::make_unique<Event<int>>();
    // The listener destroys the event whose Emit is still on the stack. The reset is its last
    // statement, so it uses none of its captures afterwards.
    event->Add([&](int) {
        calls.push_back("closes");
        event.reset();
    });
    event->Add([&](int) { calls.push_back("after"); });
    event->Emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"closes"});
}

TEST(EventTest, ASubscriptionRemovesItsListenerAndMayOutliveTheEvent) {
    int calls = 0;
    Event<> kept;
    {
        // The subscription lives only for this block: the raise inside it counts once, and the one
        // after it finds no listener.
        Subscription scoped(kept, [&] { ++calls; });
        kept.Emit();
    }
    kept.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept.empty());

    // An optional lets the test end the event's life while the subscription made from it is still
    // in scope.
    std::optional<Event<>> gone;
    gone.emplace();
    Subscription outliving(*gone, [&] { ++calls; });
    EXPECT_TRUE(outliving.active());
    gone.reset();
    outliving.Reset();  // the event went first: nothing to remove, nothing to touch
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ACopyCallsTheSameListenersAndIsChangedOnItsOwn) {
    std::vector<std::string> calls;
    Event<const std::string&> original;
    const ListenerId id = original.Add([&](const std::string& s) { calls.push_back("1" + s); });
    original.Add([&](const std::string& s) { calls.push_back("2" + s); });
    Event<const std::string&> copy = original;
    // The id came from the original but is valid in the copy too. Removing "1" there leaves the
    // original's two listeners alone, hence 1o, 2o and then only 2c.
    EXPECT_TRUE(copy.Remove(id));
    original.Emit("o");
    copy.Emit("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"1o", "2o", "2c"}));
}

class Counter : public Component {
public:
    void Count(int by) { total += by; }
    int total = 0;
};

TEST(BindRefTest, ABoundMethodRunsWhileItsComponentLivesAndIsSkippedAfter) {
    Engine engine;
    GameObject* object = engine.CreateObject("Counter");
    Counter* counter = object->AddComponent<Counter>();
    Event<int> event;
    event.Add(BindRef(counter, &Counter::Count));
    event.Emit(2);
    EXPECT_EQ(counter->total, 2);

    DestroyImmediate(object);
    event.Emit(3);  // would write into a freed component if it held the pointer
    EXPECT_EQ(event.size(), 1u) << "the binding stays, it only no longer calls";

    // A new component may take the freed slot: the old binding must not reach it.
    Counter* successor = engine.CreateObject("Next")->AddComponent<Counter>();
    // The total would become 4 if the old binding reached the new component.
    event.Emit(4);
    EXPECT_EQ(successor->total, 0);
}

}  // namespace
}  // namespace pf
