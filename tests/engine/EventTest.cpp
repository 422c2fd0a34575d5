/*
 * Checks how an event's handler list behaves when handlers change it during a raise, and how an
 * observable value tells its subscribers. Handlers record their calls in locals captured by
 * reference, and the tests compare those records afterwards. A handler stays on the list only as
 * long as its subscription, so the tests keep subscriptions in named locals and end them at chosen
 * moments.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Observable.h"

namespace {

TEST(Event, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    engine::Event<int> event;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it, but assigned later, so the first
    // handler runs before the one it removes.
    engine::Subscription second;
    auto first = event.Subscribe([&](int v) {
        calls.push_back(v);
        second.Reset();
    });
    second = event.Subscribe([&](int v) { calls.push_back(100 + v); });
    event.Raise(1);
    event.Raise(2);
    // No 101, since the removal comes before the second handler's turn in the same raise; the
    // repeated Reset in the second raise changes nothing.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Event, HandlerMaySubscribeOrRemoveItselfWhileRaised) {
    engine::Event<> event;
    int selfCalls = 0, lateCalls = 0;
    std::optional<engine::Subscription> self;
    engine::Subscription late;
    self = event.Subscribe([&] {
        ++selfCalls;
        self.reset();  // destroys the running handler's subscription
        // The closure still uses its captures after its subscription is gone, so the event must
        // keep a running handler alive until it returns.
        late = event.Subscribe([&] { ++lateCalls; });
    });
    event.Raise();
    EXPECT_EQ(lateCalls, 0);  // joins from the next raise
    event.Raise();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST(Event, HandlersLeftAfterRemovalsInAnyOrderAreCalledInSubscriptionOrder) {
    // Which of five subscriptions end, in this order, and which handlers are called after.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{}, {0, 1, 2, 3, 4}}, {{0}, {1, 2, 3, 4}},   {{4}, {0, 1, 2, 3}},   {{2, 0, 4}, {1, 3}},
        {{3, 1}, {0, 2, 4}},   {{4, 3, 2, 1, 0}, {}}, {{0, 1, 2, 3, 4}, {}}, {{1, 1, 3}, {0, 2, 4}},
    };
    for (const auto& [ended, expected] : cases) {
        engine::Event<> event;
        std::vector<int> calls;
        std::vector<engine::Subscription> subs;
        for (int i = 0; i < 5; ++i)
            subs.push_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
        // The case {1, 1, 3} resets one subscription twice; the repeat must not count, which
        // leaves three subscribers.
        for (const int i : ended) subs[static_cast<std::size_t>(i)].Reset();
        event.Raise();
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(event.SubscriberCount(), expected.size());
    }
}

// A raise from inside a handler: what the inner raise's handler removes, the outer raise no
// longer calls, and the list is tidied once the outer raise ends.
TEST(Event, HandlerRemovedByANestedRaiseIsSkippedByTheOuterOne) {
    engine::Event<int> event;
    std::vector<int> calls;
    engine::Subscription third;
    auto first = event.Subscribe([&](int depth) {
        calls.push_back(10 + depth);
        // The depth check stops the recursion after one inner raise.
        if (depth == 0) event.Raise(1);
    });
    auto second = event.Subscribe([&](int depth) {
        calls.push_back(20 + depth);
        if (depth == 1) third.Reset();
    });
    third = event.Subscribe([&](int depth) { calls.push_back(30 + depth); });
    event.Raise(0);
    // Raise(0) gives 10, the inner raise gives 11 and 21 and ends the third handler, then the
    // outer one resumes with 20; neither 31 nor 30 appears.
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 21, 20}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    second.Reset();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{12}));
}

// A handler may end the object that owns the event it is raised from.
TEST(Event, HandlerMayEndTheEventsOwner) {
    struct Owner {
        engine::Event<> done;
    };
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    auto sub = owner->done.Subscribe([&] {
        ++calls;
        // Destroys the event while its Raise is still on the stack, so Raise must not touch the
        // event's members afterwards.
        owner.reset();
    });
    owner->done.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(Event, SubscriptionEndsWithItsScopeAndMayOutliveTheEvent) {
    engine::Subscription outlives;
    int calls = 0;
    {
        engine::Event<> event;
        {
            auto sub = event.Subscribe([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(event.SubscriberCount(), 0u);
        outlives = event.Subscribe([&] { ++calls; });
    }
    // The event is already destroyed, so Reset must not reach into it.
    outlives.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(Observable, NewSubscriberGetsTheValueAndEqualSetsNotifyNobody) {
    engine::ObservableInt value(3);
    std::vector<int> seen;
    auto sub = value.Subscribe([&](int v) { seen.push_back(v); });
    value.Set(3);
    value.Set(4);
    value.Set(4);
    // The 3 comes from subscribing, the 4 from the first Set that changes the value.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));

    engine::ObservableFloat f(0.5f);
    float last = 0;
    auto fsub = f.Subscribe([&](float v) { last = v; });
    EXPECT_FLOAT_EQ(last, 0.5f);
    f.Set(1.5f);
    EXPECT_FLOAT_EQ(last, 1.5f);  // notified inside Set
}

}  // namespace
