// The HUD's dials and fuel gallon pointer: the fuel needle and the low-fuel warning with its
// sound, the speed needle's full scale, the pointer's reach, and a tank that runs dry losing the
// run.
#include <gmock/gmock.h>

#include "core/AudioManager.h"
#include "driving/hud/FuelDistanceViewer.h"
#include "driving/hud/LevelGauges.h"
#include "engine/ui/Canvas.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

/// The scene's sound manager, remembering what it was asked to play and stop.
class RecordingSounds : public AudioManager {
public:
    void playSound(std::string_view name) override { played.emplace_back(name); }
    void stopSound(std::string_view name) override { stopped.emplace_back(name); }
    std::vector<std::string> played, stopped;
};

class GaugesTest : public DrivingTest {
protected:
    /// The car on `road` with the level's own HUD, past the intro, right pedal held.
    Car& Driving(std::vector<engine::Vector2> road = FlatTrack()) {
        Car& car = Drive(std::move(road));
        Seconds(3.5f);
        OpenPedals();
        pedals().OnRightPedalBtnDown();
        return car;
    }
};

TEST_F(GaugesTest, TheFuelNeedleFollowsTheRatioAndTheWarningSwitchesOnceEachWay) {
    auto& sounds = engine().CreateObject("Sounds").AddComponent<RecordingSounds>();
    AudioManager::Instance = &sounds;
    engine::GameObject& dial = engine().CreateObject("Dial");
    engine::GameObject& needle = engine().CreateObject("Needle", &dial.transform());
    engine::GameObject& warning = engine().CreateObject("Warning", &dial.transform());
    warning.SetActive(false);
    auto& fuel = dial.AddComponent<FuelIndicator>();
    fuel._minAngel = 125;
    fuel._maxAngel = -125;
    fuel._needle = &needle.AddComponent<engine::ui::RectTransform>();
    fuel._emergencyBakDialog = &warning;

    for (const auto& [ratio, angle] : {std::pair{1.0f, -125.0f}, {0.5f, 0.0f}, {0.0f, 125.0f}}) {
        fuel.UpdateBakFuelUI(ratio);
        EXPECT_FLOAT_EQ(fuel.NeedleAngle(), angle) << ratio;
    }

    fuel.ShowEmergencyBakDialog();
    fuel.ShowEmergencyBakDialog();
    EXPECT_TRUE(fuel.IsAllertActive());
    EXPECT_TRUE(warning.activeSelf());
    fuel.HideEmergencyBakDialog();
    fuel.HideEmergencyBakDialog();
    EXPECT_FALSE(fuel.IsAllertActive());
    EXPECT_FALSE(warning.activeSelf());
    EXPECT_THAT(sounds.played, testing::ElementsAre("BakAllert"));
    EXPECT_THAT(sounds.stopped, testing::ElementsAre("BakAllert"));
}

TEST_F(GaugesTest, TheSpeedNeedleStopsAtFullScaleWhenTheWheelSpinsFaster) {
    Car& car = Driving();
    KMIndikator& speed = *UIManagerLevel::Instance->kMIndikator;
    speed.SetKMIndicator(*car.wheelJoints.front(), 100.0f);  // far below the car's top speed
    float highest = speed._minAngel;
    for (int frame = 0; frame < 240; ++frame) {
        engine().AdvanceFrames(1);
        highest = std::min(highest, speed.NeedleAngle());  // the needle turns clockwise
    }
    EXPECT_FLOAT_EQ(highest, speed._maxAngel);
    EXPECT_FLOAT_EQ(speed.NeedleAngle(), speed._maxAngel);
}

class DryTankTest : public GaugesTest,
                    public testing::WithParamInterface<std::vector<engine::Vector2>> {};

// On a slope the dry car rolls back; on flat ground it must still come to rest rather than
// creep on for ever.
TEST_P(DryTankTest, ARunOutOfFuelShowsTheWarningAndEndsInTheOutOfFuelLoss) {
    Car& car = Driving(GetParam());
    const FuelIndicator& fuel = *UIManagerLevel::Instance->fuelIndicator;
    Steps(50);
    EXPECT_FALSE(fuel.IsAllertActive());
    car.bakSpace_Value = 0.5f;  // a few tenths of a second left
    Steps(2);
    EXPECT_TRUE(fuel.IsAllertActive());
    for (int step = 0; step < 1500 && !level().IsGamePlayEnded; ++step) Steps(1);  // 30 s
    EXPECT_EQ(level().lossCause, CauseOfLoss::OutOfFuel);
    EXPECT_FALSE(fuel.IsAllertActive()) << "the loss takes the warning down";
}

INSTANTIATE_TEST_SUITE_P(Roads, DryTankTest, testing::Values(Slope(3), FlatTrack()),
                         [](const auto& info) { return info.index == 0 ? "Uphill" : "Flat"; });

/// A pointer over the whole 1280 x 720 screen, a camera 10 units in front of the road showing
/// about 20 units across, and the car at the origin.
class FuelPointerTest : public test_support::HeadlessEngineTest {
protected:
    FuelPointerTest() {
        eye = &engine().CreateObject("Camera");
        eye->transform().SetPosition({0, 0, -10});
        auto& camera = eye->AddComponent<engine::render::Camera>();
        car = &engine().CreateObject("Car");
        fuel = &engine().CreateObject("Fuel gauge").AddComponent<FuelIndicator>();

        engine::GameObject& canvas = engine().CreateObject("Canvas");
        Stretch(canvas.AddComponent<engine::ui::RectTransform>());
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& area = engine().CreateObject("Area", &canvas.transform());
        Stretch(area.AddComponent<engine::ui::RectTransform>());
        viewer = &area.AddComponent<FuelDistanceViewer>();
        engine::GameObject& pointer = engine().CreateObject("Pointer", &area.transform());
        viewer->fuelDistanceViewer = &pointer.AddComponent<engine::ui::RectTransform>();
        viewer->fuelDistanceTxt.text = &pointer.AddComponent<engine::ui::Text>();
        viewer->mainCamera = &camera;
        viewer->carTransform = car;
        viewer->FuelIndicator = fuel;
    }

    static void Stretch(engine::ui::RectTransform& rect) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
    }

    void AddGallon(float x) {
        engine::GameObject& gallon = engine().CreateObject("FuelGallon");
        gallon.transform().SetPosition({x, 0, 0});
        gallon.AddComponent<FuelGallonCollectableGamePlay>();
    }

    engine::GameObject* eye = nullptr;
    engine::GameObject* car = nullptr;
    FuelIndicator* fuel = nullptr;
    FuelDistanceViewer* viewer = nullptr;
};

TEST_F(FuelPointerTest, AFarGallonCountsOnlyWhileTheTankRunsLowAndThenTheNearestIsShown) {
    AddGallon(90);
    AddGallon(61);
    engine().AdvanceFrames(1);
    EXPECT_FALSE(viewer->CanShow()) << "61 units is beyond the pointer's reach";

    fuel->ShowEmergencyBakDialog();
    engine().AdvanceFrames(1);
    ASSERT_TRUE(viewer->CanShow());
    EXPECT_EQ(viewer->fuelDistanceTxt.text->text(), "61 m");
    // Toward the right edge, kept 50 units inside it, level with the road.
    const engine::Vector2 at = viewer->fuelDistanceViewer->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 640 - 50);
    EXPECT_NEAR(at.y, 0, 1e-3);

    car->transform().SetPosition({58, 0, 0});  // the gallon comes into view
    eye->transform().SetPosition({58, 0, -10});
    engine().AdvanceFrames(1);
    EXPECT_FALSE(viewer->CanShow());
}

}  // namespace
}  // namespace driving_test
