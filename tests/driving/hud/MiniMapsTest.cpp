// The mini-maps: the metres driven and the car's place on the mission bar, the adventure
// strip's record (none yet, or passed once with its look), and the banners below them.
#include <gmock/gmock.h>

#include "driving/hud/MiniMapAdventure.h"
#include "driving/hud/MiniMapMission.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

/// A controller with its start at x 10 and its end at x 210, a car object and a mission bar
/// 500 units wide, woken after the controller.
class MissionMapTest : public test_support::HeadlessEngineTest {
protected:
    MissionMapTest() {
        auto& level = engine().CreateObject("Level handler").AddComponent<LevelHandler>();
        LevelHandler::Instance = &level;
        car = &engine().CreateObject("Car");
        level.car = car;
        level.startPointX = 10;
        level.endPointX = 210;
        engine::GameObject& map = engine().CreateObject("Map");
        map.SetActive(false);
        engine::GameObject& bar = engine().CreateObject("Bar", &map.transform());
        bar.AddComponent<engine::ui::RectTransform>().SetSizeDelta({500, 18});
        engine::GameObject& icon = engine().CreateObject("Car icon", &bar.transform());
        mission = &map.AddComponent<MiniMapMission>();
        mission->_carPosIcon = &icon.AddComponent<engine::ui::RectTransform>();
        mission->_carDstanceTxt.text = &map.AddComponent<engine::ui::Text>();
        map.SetActive(true);
    }

    engine::GameObject* car = nullptr;
    MiniMapMission* mission = nullptr;
};

TEST_F(MissionMapTest, ShowsWholeMetresPastTheStartAndPlacesTheCarAlongTheBar) {
    struct Case {
        float x;
        const char* text;
        float iconX;
    };
    for (const Case& c : {Case{10.5f, "0 m", 0}, Case{111.7f, "100 m", 100.7f / 200 * 500},
                          Case{260, "249 m", 249.0f / 200 * 500}}) {
        SCOPED_TRACE(c.x);
        car->transform().SetPosition({c.x, 0, 0});
        engine().AdvanceFrames(1);
        EXPECT_EQ(mission->_carDstanceTxt.text->text(), c.text);
        EXPECT_FLOAT_EQ(mission->_carPosIcon->anchoredPosition().x, c.iconX);
    }
}

/// Adventure runs with the level's own HUD on a flat road from x 0.
class AdventureMapTest : public ModeLevelTest {
protected:
    MiniMapAdventure& Run() {
        auto level = std::make_shared<AdventureLevel>();
        level->levelType = LevelType::adventure;
        Load({{"kind", "adventure"}, {"car", "Jeep"}}, level, "Jeep");
        Seconds(2.1f);  // the pedals open after 2 s
        pedals().OnRightPedalBtnDown();
        return *MiniMapAdventure::Instance;
    }
    std::shared_ptr<AdventureLevelData> Record() const {
        return std::dynamic_pointer_cast<AdventureLevelData>(
            LevelsDataManagers::Instance->GetLevelData(0, LevelType::adventure));
    }
    float Driven() const { return MiniMapAdventure::Instance->carPos(); }
};

TEST_F(AdventureMapTest, WithoutARecordEveryMetreIsExtraAndNothingFlies) {
    MiniMapAdventure& map = Run();
    EXPECT_TRUE(map.IsLastRecordPassed());
    for (int step = 0; step < 1000 && Driven() < 40; ++step) {
        Steps(1);
        ASSERT_FALSE(map.RecordAnimationPlaying());
    }
    EXPECT_EQ(static_cast<int>(map._maxExtraDistance), static_cast<int>(Driven()));
    EXPECT_FALSE(map._recordTarget->gameObject().activeSelf());
    // The extra metres are the distance itself here: the strip shows the distance once.
    EXPECT_TRUE(map._carDstanceTxt.text->gameObject().activeInHierarchy());
    EXPECT_FALSE(map._extraRecordTxt.text->gameObject().activeInHierarchy());
}

TEST_F(AdventureMapTest, PassingTheRecordFliesOnceAndCountsTheExtraFromZero) {
    Run();
    LevelHandler::Instance->Loss(CauseOfLoss::DeadDriver);
    Record()->lRD = 30;
    MiniMapAdventure& map = Run();
    ASSERT_FALSE(map.IsLastRecordPassed());
    for (int step = 0; step < 1000 && !map.IsLastRecordPassed(); ++step) Steps(1);
    ASSERT_TRUE(map.IsLastRecordPassed());
    EXPECT_TRUE(map.RecordAnimationPlaying());
    EXPECT_LT(map._maxExtraDistance, 1.0f) << "counted from the record, not from the start";

    Seconds(1.0f);
    EXPECT_FALSE(map.RecordAnimationPlaying());
    EXPECT_TRUE(map._recordTarget->gameObject().activeSelf());
    EXPECT_TRUE(map._extraRecordTxt.text->gameObject().activeInHierarchy()) << "with the badge";
    EXPECT_FALSE(map._lastRecordInMap->gameObject().activeSelf());
    EXPECT_EQ(static_cast<int>(map._maxExtraDistance), static_cast<int>(Driven()) - 30);
}

/// A run of each mode with the level's own HUD, for where its parts sit on screen.
class HudPlacesTest : public ModeLevelTest {
protected:
    static float Bottom(const engine::Component& part) {
        return engine::ui::RequireRect(part).GetWorldCorners()[0].y;
    }
    static float Top(const engine::Component& part) {
        return engine::ui::RequireRect(part).GetWorldCorners()[1].y;
    }
};

TEST_F(HudPlacesTest, TheBannersSitBelowTheMiniMapOfEachMode) {
    auto taxi = std::make_shared<TaxiLevel>();
    taxi->levelType = LevelType::mission;
    auto adventure = std::make_shared<AdventureLevel>();
    adventure->levelType = LevelType::adventure;
    struct Mode {
        nlohmann::json section;
        std::shared_ptr<Level> level;
        const char* car;
    };
    for (const Mode& mode :
         {Mode{{{"kind", "taxi"}, {"car", "Taxi"}, {"passengers", nlohmann::json::array()}},
               taxi,
               "Taxi"},
          Mode{{{"kind", "adventure"}, {"car", "Jeep"}}, adventure, "Jeep"}}) {
        SCOPED_TRACE(mode.car);
        Load(mode.section, mode.level, mode.car);
        const UIManagerLevel& screen = *UIManagerLevel::Instance;
        const MiniMap& map = *MiniMap::Instance;
        // The lowest part of the map: its frame, or the record badge with the extra metres.
        float mapBottom = Bottom(map);
        if (const auto* strip = dynamic_cast<const MiniMapAdventure*>(&map)) {
            mapBottom = std::min(mapBottom, Bottom(*strip->_recordTarget));
            mapBottom = std::min(mapBottom, Bottom(*strip->_extraRecordTxt.text));
        }
        EXPECT_LT(Top(*screen._airTimeViewerAnimator), mapBottom);
        EXPECT_LT(Top(*screen._flipViewerAnimator), Bottom(*screen._airTimeViewerAnimator))
            << "a flip in a long jump shows both";
    }
}

}  // namespace
}  // namespace driving_test
