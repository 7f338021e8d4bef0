// Reward lines and the flying icons: icon counts, the stream of icons from a start point to the
// counter on the top bar, and the counter counting up once they land.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "menus/CollectableItemMainMenu.h"
#include "menus/MenuPoints.h"
#include "menus/ParticleEmissionController.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;
using State = ResourceViewer::HudDisplayState;

TEST(ResourceRewardData, IconCountIsTheGivenCountOrTheAmountFromOneToTwenty) {
    struct Case {
        int amount, given, icons;
    };
    const Case cases[] = {{1000, 0, 20},  {1, 0, 1}, {20, 0, 20}, {7, 0, 7},
                          {1000, 50, 50}, {0, 0, 1}, {-30, 0, 1}, {5, -2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " given " + std::to_string(c.given));
        EXPECT_EQ(ResourceRewardData(ResourceType::Coin, c.amount, c.given, 0.2f).VisualItemCount,
                  c.icons);
    }
}

TEST(MenuPoints, WorldOriginIsTheScreenCentreAndTenUnitsTheScreenHeight) {
    engine::ui::Screen::SetSize(1280, 720);
    EXPECT_EQ(menu_points::WorldToScreen({}), (engine::Vector3{640, 360, 0}));
    EXPECT_FLOAT_EQ(menu_points::PixelsPerUnit() * 2 * menu_points::kMenuCameraSize, 720);
    EXPECT_EQ(menu_points::WorldToScreen({1, -1, 3}), (engine::Vector3{712, 288, 0}));
    engine::ui::Screen::Reset();
}

class RewardFlightTest : public MainMenuTest {
protected:
    engine::Vector3 CoinCounter() { return shell->GetActiveResourceViewrPos(ResourceType::Coin); }
    ResourceCollectingMainMenu& Launch(ResourceType type, int count, engine::Vector3 from,
                                       float offset = 0.2f) {
        return *ResourceCollectingMainMenu::Launch(
            TopBar(),
            {type, count, from, shell->GetActiveResourceViewrPos(type), offset});
    }
};

TEST_F(RewardFlightTest, IconsStreamFromTheirStartToTheCounterWhichThenCountsUp) {
    wallet->AddCoinKeepingHudUntilCollect(500, "Test", "Reward");
    EXPECT_EQ(Shown(ResourceType::Coin), "1 000");
    const engine::Vector3 start = menu_points::WorldToScreen({});
    popups->ShowCollectResource(ResourceType::Coin, 20, start, CoinCounter(), 0.2f);
    ASSERT_EQ(Effects().size(), 1u);
    ResourceCollectingMainMenu& effect = *Effects()[0];
    EXPECT_EQ(Played("Collect_coin_Main_menu"), 1);

    engine().AdvanceFrames(1);  // the first icon, one frame after the start
    ASSERT_TRUE(effect.collectingObjects()[0]);
    engine::GameObject& first = *effect.collectingObjects()[0];
    EXPECT_EQ(first.name(), "colectable item [0]");
    EXPECT_EQ(first.GetComponent<ui::Image>()->sprite(), "coin");
    EXPECT_EQ(ui::RequireRect(*first.GetComponent<ui::Image>()).sizeDelta(),
              (engine::Vector2{78, 78}));
    const engine::Vector3 at = first.transform().position();
    const float spread = 0.2f * menu_points::PixelsPerUnit();
    EXPECT_LE(std::abs(at.x - start.x), spread + 1);
    EXPECT_LE(std::abs(at.y - start.y), spread + 1);

    engine().Advance(0.3);  // icons spawn while the counter waits out its delay
    EXPECT_EQ(Counter(ResourceType::Coin).displayState(), State::Animating);
    EXPECT_EQ(Shown(ResourceType::Coin), "1 000");
    ASSERT_TRUE(effect.collectingObjects()[0]) << "still on its way";
    EXPECT_LT((first.transform().position() - CoinCounter()).magnitude(),
              (at - CoinCounter()).magnitude() / 2);
    engine().Advance(3.0);
    EXPECT_TRUE(Effects().empty()) << "icons landed and the effect removed itself";
    EXPECT_EQ(Shown(ResourceType::Coin), "1 500");
    EXPECT_EQ(Counter(ResourceType::Coin).displayState(), State::Synced);
}

TEST_F(RewardFlightTest, IconsFadeTowardsHalfOpacityAndLandOnTheCounter) {
    ResourceCollectingMainMenu& effect =
        Launch(ResourceType::Gem, 1, menu_points::WorldToScreen({}), 0);
    engine().AdvanceFrames(2);
    engine::Ref<engine::GameObject> icon = effect.collectingObjects()[0];
    ASSERT_TRUE(icon);
    const engine::Vector3 target = shell->GetActiveResourceViewrPos(ResourceType::Gem);
    float lastDistance = (icon->transform().position() - target).magnitude();
    float lastAlpha = 1;
    engine::Vector3 landedAt;
    for (int frame = 0; frame < 200 && icon; ++frame) {
        landedAt = icon->transform().position();
        const float distance = (landedAt - target).magnitude();
        const float alpha = icon->GetComponent<ui::Image>()->color().a;
        EXPECT_LE(distance, lastDistance + 0.01f);
        EXPECT_LE(alpha, lastAlpha);
        EXPECT_GT(alpha, 0.5f);
        lastDistance = distance;
        lastAlpha = alpha;
        engine().AdvanceFrames(1);
    }
    EXPECT_LT(lastAlpha, 0.6f);
    EXPECT_FALSE(icon) << "the icon destroys itself once it arrives";
    EXPECT_LT((landedAt - target).magnitude(), 0.01f);
}

TEST_F(RewardFlightTest, EachTypeTakesItsIconAndSound) {
    struct Case {
        ResourceType type;
        const char* sprite;
        const char* sound;  // null: none
    };
    const Case cases[] = {
        {ResourceType::Coin, "coin", "Collect_coin_Main_menu"},
        {ResourceType::Gem, "gem", "Collect_gem_Main_menu"},
        {ResourceType::Money, "money", "Collect_gem_Main_menu"},
        {ResourceType::Nitro, "Nitro_icon", "Collect_Booster_Main_menu"},
        {ResourceType::EmergencyFuel, "EmergencyFuel_icon", "Collect_Booster_Main_menu"},
        {ResourceType::RopeBarband, "RopeBar_icon", "Collect_Booster_Main_menu"},
        {ResourceType::Switchs, "coin", nullptr},  // the template's own picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        audio->played.clear();
        ResourceCollectingMainMenu& effect = Launch(c.type, 1, {100, 100, 0});
        engine().AdvanceFrames(2);
        EXPECT_EQ(effect.collectingObjects()[0]->GetComponent<ui::Image>()->sprite(), c.sprite);
        EXPECT_EQ(audio->played,
                  c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

TEST_F(RewardFlightTest, OneEffectFliesAtMostAHundredIconsForItsFirstRequestOnly) {
    ResourceCollectingMainMenu& effect = Launch(ResourceType::Coin, 250, {100, 100, 0});
    effect._timeOfSpwanItem = 0;
    effect._itemsMoveSpeed = 1000;  // slow enough that none lands during the count
    effect._destoyAfter = 10;
    effect.Collect(ResourceType::Gem, 5, {0, 0, 0}, {0, 0, 0}, 0);  // ignored
    engine().AdvanceFrames(120);
    const auto& icons = effect.gameObject().transform().children();
    ASSERT_EQ(icons.size(), 100u);
    EXPECT_EQ(icons.back()->gameObject().name(), "colectable item [99]");
    for (const engine::Transform* icon : icons)
        EXPECT_EQ(icon->gameObject().GetComponent<ui::Image>()->sprite(), "coin");
    EXPECT_EQ(Played("Collect_coin_Main_menu"), 1);
    EXPECT_EQ(Played("Collect_gem_Main_menu"), 0);
}

TEST_F(RewardFlightTest, AnIconStartingOnTheCounterSnapsAfterItsFirstMove) {
    const engine::Vector3 counter = CoinCounter();
    auto& icon = engine().CreateObject("Icon", &TopBar());
    icon.AddComponent<ui::RectTransform>();
    icon.AddComponent<ui::Image>();
    icon.transform().SetPosition(counter + engine::Vector3{3, 0, 0});  // under 0.1 units
    icon.AddComponent<CollectableItemMainMenu>().Move(0.3f, counter);
    engine::Ref<engine::GameObject> alive(&icon);
    engine().AdvanceFrames(1);  // the first move, then the snap at the frame's end
    ASSERT_TRUE(alive);
    EXPECT_EQ(icon.transform().position(), counter);
    engine().AdvanceFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(RewardFlightTest, AZeroRequestStartsNoEffect) {
    EXPECT_EQ(ResourceCollectingMainMenu::Launch(TopBar(),
                                                 {ResourceType::Coin, 0, {}, {}, 0.2f}),
              nullptr);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(RewardFlightTest, EmissionRampsFromOneToItsTargetAndRestartsOnEachShow) {
    auto& glow = engine().CreateObject("Glow");
    auto& particles = glow.AddComponent<engine::render::ParticleSystem>();
    glow.AddComponent<ParticleEmissionController>();
    EXPECT_FLOAT_EQ(particles.settings().rate, 1);
    engine().Advance(2.5);
    EXPECT_NEAR(particles.settings().rate, 51, 2);
    engine().Advance(3);
    EXPECT_FLOAT_EQ(particles.settings().rate, 100);
    glow.SetActive(false);
    glow.SetActive(true);
    EXPECT_FLOAT_EQ(particles.settings().rate, 1);
}

}  // namespace
