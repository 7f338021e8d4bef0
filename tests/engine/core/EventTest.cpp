// Multicast events and their subscriptions.
#include <gmock/gmock.h>

#include "engine/core/Event.h"

namespace {

// Raises events and records which listeners ran. Subscribe returns a handle that ends the
// subscription when it is destroyed or reset, while Add returns an id that has to be passed to
// Remove.
TEST(EventTest, SubscriptionEndsWithItsScopeAndMayOutliveTheEvent) {
    std::vector<int> seen;
    engine::Subscription outlives;
    {
        engine::Event<int> event;
        {
            auto sub = event.Subscribe([&](int v) { seen.push_back(v); });
            event(1);
        }
        event(2);
        // Multiplying by ten tells the listeners apart: the 30 can only come from this one hearing
        // 3.
        outlives = event.Subscribe([&](int v) { seen.push_back(10 * v); });
        event(3);
    }
    outlives.Reset();  // the event is gone; this must be harmless
    EXPECT_THAT(seen, testing::ElementsAre(1, 30));
}

TEST(EventTest, ListenersMayUnsubscribeOthersWhileRaised) {
    engine::Event<> event;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference and resets it during the
    // raise.
    engine::Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        second.Reset();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    const auto id = event.Add([&] { calls.push_back("third"); });
    // The first listener drops the second before its turn, so only the third follows. The next
    // raise comes after Remove and reaches the first alone.
    event();
    event.Remove(id);
    event();
    EXPECT_THAT(calls, testing::ElementsAre("first", "third", "first"));
}

}  // namespace
