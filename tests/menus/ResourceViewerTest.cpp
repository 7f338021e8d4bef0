// Resource counters (hold, count-up, routing through the counter lists) and price texts.
#include <gtest/gtest.h>

#include <climits>

#include "core/GameManager.h"
#include "engine/time/Clock.h"
#include "menus/ResourceViewerLists.h"
#include "menus/TextAmount.h"
#include "tests/menus/MenuFixture.h"

namespace {
using State = ResourceViewer::HudDisplayState;
namespace ui = engine::ui;

/// The root object's wallet without its boot-time loading.
class TestWallet : public GameManager {
public:
    void Awake() override { Instance = this; }
};

TEST(NextCountUpValue, StepsTowardsTheTargetAndNeverPastIt) {
    struct Case {
        int displayed, target;
        double t;
        int expected;
    };
    const Case cases[] = {
        {1000, 1003, 0.12, 1001},             // a rounded step of 0 still moves by one
        {0, 10000, 0.1237, 1237},             // closes t of the gap
        {10, 0, 0.5, 5},                      // counting down
        {0, 5, 0.5, 2},                       // 2.5 rounds to the even 2
        {0, 7, 0.5, 4},                       // 3.5 rounds to the even 4
        {16777217, 16777219, 0.4, 16777218},  // exact above 2^24, no oscillation
        {16777217, 16777219, 0.6, 16777218},
        {INT_MIN, INT_MAX, 1.0, INT_MAX},  // the full range, no overflow
        {5, 5, 0.5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.displayed) + " -> " + std::to_string(c.target));
        EXPECT_EQ(NextCountUpValue(c.displayed, c.target, c.t), c.expected);
    }
}

class ResourceViewerTest : public menu_test::MenuTest {
protected:
    ResourceViewerTest() : wallet(engine().CreateObject("GameManager").AddComponent<TestWallet>()) {
        wallet.Coins = 1000;
        engine().Instantiate("TopCanvas");
        coins = engine()
                    .Find("TopCanvas")
                    ->transform()
                    .Find("Panel/Coins")
                    ->gameObject()
                    .GetComponent<ResourceViewer>();
        lists.SetHomeCounters(coins, nullptr, nullptr);
        engine().AdvanceFrames(1);
    }
    std::string Shown() const { return coins->_resourceViwerTxt->text(); }

    TestWallet& wallet;
    ResourceViewer* coins = nullptr;
    ResourceViewerLists lists;
};

TEST_F(ResourceViewerTest, HeldCounterIgnoresRefreshesThenCountsUpAfterTheDelayWhilePaused) {
    EXPECT_EQ(Shown(), "1 000");
    wallet.Coins = 1500;
    lists.HoldResourceDisplayAt(ResourceType::Coin, 1000);
    lists.UpdateResource(ResourceType::Coin);
    EXPECT_EQ(Shown(), "1 000");
    EXPECT_EQ(coins->displayState(), State::Held);

    engine::Time::SetTimeScale(0);
    lists.UpdateResourceWithLerp(ResourceType::Coin);
    EXPECT_EQ(coins->displayState(), State::Animating);
    engine().Advance(0.75);
    EXPECT_EQ(Shown(), "1 000");
    engine().Advance(0.1);
    EXPECT_GT(coins->displayedValue(), 1000);
    EXPECT_LT(coins->displayedValue(), 1500);
    wallet.Coins = 2000;  // a plain grant during the count extends it
    lists.UpdateResource(ResourceType::Coin);
    engine().Advance(2.0);
    EXPECT_EQ(Shown(), "2 000");
    EXPECT_EQ(coins->displayState(), State::Synced);
}

TEST_F(ResourceViewerTest, EachFrameClosesTheGapByTheRealTimeFactor) {
    wallet.Coins = 10000;
    coins->HoldDisplayAt(0);
    coins->_countUpDelaySeconds = 0;
    coins->UpdateResourceWithLerp();  // the first step runs at once
    const double t = 1 - std::exp(-8.0 * engine::Time::unscaledDeltaTime());
    EXPECT_NEAR(coins->displayedValue(), 10000 * t, 1);
    const int first = coins->displayedValue();
    engine().AdvanceFrames(1);
    EXPECT_NEAR(coins->displayedValue(), first + (10000 - first) * t, 1);
}

TEST_F(ResourceViewerTest, CountUpToTheShownValueEndsSyncedWithoutAPulse) {
    coins->AnimateDisplayFrom(1000);
    EXPECT_EQ(coins->displayState(), State::Synced);
    coins->HoldDisplayAt(900);
    coins->ClearDisplayHoldAndSnap();
    EXPECT_EQ(Shown(), "1 000");
    EXPECT_EQ(coins->displayState(), State::Synced);
}

TEST_F(ResourceViewerTest, ResourcesWithoutAnActiveCounterAreLeftAlone) {
    ResourceViewerLists beforeFirstFrame;
    for (ResourceType type : {ResourceType::Coin, ResourceType::Nitro, ResourceType::Switchs}) {
        SCOPED_TRACE(static_cast<int>(type));
        beforeFirstFrame.HoldResourceDisplayAt(type, 5);
        beforeFirstFrame.UpdateResourceWithLerp(type);
        engine::Vector3 pos{1, 1, 1};
        EXPECT_FALSE(beforeFirstFrame.TryGetActiveResourceViewrPos(type, pos));
        EXPECT_EQ(pos, engine::Vector3{});
        EXPECT_EQ(lists.GetActiveResourceViewrPos(type) == engine::Vector3{},
                  type != ResourceType::Coin);
    }
    beforeFirstFrame.UpdateResources();
    EXPECT_EQ(coins->displayState(), State::Synced);
}

TEST_F(ResourceViewerTest, HiddenCounterResumesItsCountWhenShownAgain) {
    wallet.Coins = 1400;
    coins->HoldDisplayAt(1000);
    coins->UpdateResourceWithLerp();
    coins->gameObject().SetActive(false);
    engine().Advance(1.5);
    EXPECT_EQ(coins->displayedValue(), 1000);
    coins->gameObject().SetActive(true);  // no second delay
    engine().Advance(1.0);
    EXPECT_EQ(Shown(), "1 400");
}

TEST_F(ResourceViewerTest, PriceTextGroupsDigitsAndTurnsRedWhileTheWalletIsShort) {
    auto& label = MakeWith<ui::Text>("Price", MakeCanvas());
    auto& price = label.gameObject().AddComponent<TextAmount>();
    wallet.Coins = 1499;
    price.setText("1500");
    EXPECT_EQ(price.text(), "1 500");
    EXPECT_EQ(label.color(), TextAmount::kShortColor);
    wallet.Coins = 1500;
    wallet.onCoinAmountChanged(1);
    EXPECT_EQ(label.color(), engine::render::Color::White());
    price.Refresh();  // reads its own grouped text again
    EXPECT_EQ(price.setedAmount(), 1500);

    price.setText("top level");  // a word keeps its blanks
    wallet.Coins = 0;
    wallet.onCoinAmountChanged(-1500);
    EXPECT_FALSE(price.isIntValue());
    EXPECT_EQ(price.text(), "top level");
    EXPECT_EQ(label.color(), engine::render::Color::White());

    label.gameObject().SetActive(false);  // no longer listening
    price.setText("2 000");
    label.SetColor(engine::render::Color::White());
    wallet.onCoinAmountChanged(0);
    EXPECT_EQ(label.color(), engine::render::Color::White());
}

}  // namespace
