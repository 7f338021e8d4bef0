// The level controller: one finish or one loss per run, held road coins and when they are
// paid, one save commit per pause and run end, air-time and flip scoring, the end photo, and
// the run's analytics.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "driving/car/Character.h"
#include "driving/tools/ScreenShotSystem.h"
#include "engine/platform/Services.h"
#include "engine/storage/Preferences.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using engine::platform::RecordingGameAnalytics;
using engine::platform::Services;

// Stands in for the photo camera: instead of taking a picture it keeps the name of the object each
// photo is aimed at, in call order.
class RecordingPhoto : public ScreenShotSystem {
public:
    void TakePhoto(engine::Transform& target) override {
        framed.push_back(target.gameObject().name());
    }
    std::vector<std::string> framed;
};

class LevelHandlerTest : public DrivingTest {
protected:
    // The recorder is installed before a test loads its level, so the events of the run's start
    // are caught too. Services owns it from here on; the fixture keeps a borrowed pointer that
    // must not be used after the reset in the destructor.
    LevelHandlerTest() {
        auto service = std::make_unique<RecordingGameAnalytics>();
        analytics = service.get();
        analytics->Initialize();
        Services::SetGameAnalytics(std::move(service));
    }
    ~LevelHandlerTest() override { Services::ResetToDefaults(); }

    /// A running test drive on the flat track, the wallet's payments recorded.
    Car& Running() {
        Car& car = Drive(FlatTrack());
        // The subscription follows Drive because it belongs to the level just loaded. A second
        // call in one test replaces it for the new level, while paid goes on growing.
        payments_ = level().OnAddCoin.Subscribe(
            [this](int amount, std::string_view type, std::string_view) {
                paid.push_back(std::to_string(amount) + " " + std::string(type));
            });
        Seconds(0.5f);
        OpenPedals();
        pedals().OnRightPedalBtnDown();
        Steps(1);
        return car;
    }

    // Progression records become the status and three fields joined by spaces, other kinds just
    // their name. Empty fields still get their separator: status Start, first field "None 1" and
    // two empty fields give a text with two trailing spaces, which the expectations must keep.
    std::vector<std::string> Events(const std::string& kind) const {
        std::vector<std::string> found;
        for (const auto& record : analytics->records())
            if (record.value("event", "") == kind)
                found.push_back(kind == "progression"
                                    ? record["status"].get<std::string>() + " " +
                                          record["progression01"].get<std::string>() + " " +
                                          record["progression02"].get<std::string>() + " " +
                                          record["progression03"].get<std::string>()
                                    : record.value("name", ""));
        return found;
    }

    RecordingGameAnalytics* analytics = nullptr;
    std::vector<std::string> paid;

private:
    engine::Subscription payments_;
};

TEST_F(LevelHandlerTest, TheFirstPedalPressStartsTheRunOnlyAfterTheIntro) {
    Drive(FlatTrack());
    level().__canRunGameplay = false;  // as during a mode's intro
    OpenPedals();
    pedals().OnRightPedalBtnDown();
    EXPECT_FALSE(level().IsGamePlayRun);
    // The refused press is released first, so the run starts from a new press and not from a pedal
    // still held since the intro.
    pedals().OnRightPedalBtnUp();
    level().__canRunGameplay = true;
    pedals().OnRightPedalBtnDown();
    EXPECT_TRUE(level().IsGamePlayRun);
}

TEST_F(LevelHandlerTest, AFinishEndsTheRunOnceAndALaterLossChangesNothing) {
    Car& car = Running();
    level().AddRoadCoins(7);
    level().EndLevel();
    level().Loss(CauseOfLoss::OutOfFuel);
    level().EndLevel();
    EXPECT_TRUE(level().__isDone);
    EXPECT_TRUE(level().IsGamePlayEnded);
    EXPECT_FALSE(level().IsGamePlayRun);
    // The late Loss must leave the cause unset, or a finished run would also look lost.
    EXPECT_FALSE(level().lossCause.has_value());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(car.isBrake());
    EXPECT_FALSE(car.CanControlCar());
    // The match is exact, so a second payment by the later calls would fail here, even one of zero
    // coins.
    EXPECT_THAT(paid, testing::ElementsAre("7 Road"));
    EXPECT_THAT(Events("progression"), testing::ElementsAre("Start None 1  ", "Complete None 1  "));
    EXPECT_THAT(Events("design"), testing::Contains("CarsInLevel:Taxi:Complete:None:Level 1"));
}

TEST_F(LevelHandlerTest, ALossEndsTheRunOnceAndALaterFinishChangesNothing) {
    Running();
    level().Loss(CauseOfLoss::DeadPasanger);
    level().Loss(CauseOfLoss::OutOfFuel);
    level().EndLevel();
    EXPECT_FALSE(level().__isDone);
    ASSERT_TRUE(level().lossCause.has_value());
    EXPECT_EQ(*level().lossCause, CauseOfLoss::DeadPasanger);
    EXPECT_FALSE(level().CanRunGameplay());
    EXPECT_THAT(Events("progression"),
                testing::ElementsAre("Start None 1  ", "Fail None 1 Dead Pace 1"));
    EXPECT_THAT(Events("design"), testing::Contains("CarsInLevel:Taxi:Fail:None:Level 1"));
}

struct RunEndCase {
    const char* name;
    void (*end)(LevelHandler&);
};

class RunEndCommitTest : public LevelHandlerTest, public testing::WithParamInterface<RunEndCase> {};

// The save counter is read again just before the run's end, so that the commit of the pause is not
// counted twice. Coins are held at both points, which makes each commit cover a payment as well.
TEST_P(RunEndCommitTest, APauseAndTheRunsEndEachWriteEverythingInOneCommit) {
    Running();
    level().AddRoadCoins(4);
    const engine::Preferences& storage = engine().preferences();
    std::size_t before = storage.SaveCount();
    level().PauseGamePlay();
    EXPECT_EQ(storage.SaveCount() - before, 1u) << "pause";
    level().ResumeGamePlay();
    level().AddRoadCoins(3);
    before = storage.SaveCount();
    GetParam().end(level());
    EXPECT_EQ(storage.SaveCount() - before, 1u) << GetParam().name;
    // Equality with the wallet in memory shows that the last 3 coins were paid before the commit;
    // the other order would save a wallet 3 short.
    EXPECT_EQ(DataSaving::DataManager::Instance->ReadHelp2(), game->Coins) << "the coins saved";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndCommitTest,
    testing::Values(RunEndCase{"Finish", [](LevelHandler& run) { run.EndLevel(); }},
                    RunEndCase{"Loss", [](LevelHandler& run) { run.Loss(CauseOfLoss::OutOfFuel); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelHandlerTest, HeldRoadCoinsArePaidAtEachPauseAndAtTheFinish) {
    Running();
    level().AddRoadCoins(5);
    level().PauseGamePlay();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    level().ResumeGamePlay();
    level().AddRoadCoins(3);
    level().AddFlip();
    level().PauseGamePlay();
    level().ResumeGamePlay();
    level().AddRoadCoins(2);
    level().EndLevel();
    // The first pause pays 5. The second pays the 3 picked up since plus 25 for the flip, 28
    // together, and the finish pays the remaining 2. The run's total keeps counting, 5 + 28 + 2 =
    // 35, while the held amount is back at 0 after the last payment.
    EXPECT_THAT(paid, testing::ElementsAre("5 Road", "28 Road", "2 Road"));
    EXPECT_EQ(level().ReceiveCoinsRoad, 35);
    EXPECT_EQ(level().ReceiveCoinsRoadVariable, 0);
    EXPECT_EQ(game->Flips, 1);
}

TEST_F(LevelHandlerTest, ScoringEarnsNothingBeforeTheRunOrAfterItsEnd) {
    Drive(FlatTrack());
    level().AddFlip();
    level().AddAirTime(0.6f);
    EXPECT_EQ(level().ReceiveCoinsRoad, 0);
    Running();
    level().EndLevel();
    level().AddFlip();
    EXPECT_EQ(level().ReceiveCoinsRoad, 0);
}

struct AirTimeCase {
    std::vector<int> table;
    std::vector<float> calls;  // airborne seconds of the sensor's calls
    int coins;
};

class AirTimeCoinsTest : public LevelHandlerTest,
                         public testing::WithParamInterface<AirTimeCase> {};

TEST_P(AirTimeCoinsTest, EachHalfSecondPaysTheNextEntryAndTheLastEntryRepeats) {
    Running();
    level()._coinForAirTimeUnit = GetParam().table;
    const float before = game->AirTime;
    float total = 0.0f;
    for (float t : GetParam().calls) {
        level().AddAirTime(t);
        total += t;
    }
    EXPECT_EQ(level().ReceiveCoinsRoad, GetParam().coins);
    // Air time adds up the seconds of all the calls, 3.03 for the first table, and is compared as
    // a gain, with a tolerance for float rounding.
    EXPECT_NEAR(game->AirTime - before, total, 1e-4f);
}

// The totals are one table entry a call: 5 + 10 + 20 = 35 with a full table, 5 + 10 + 10 = 25
// where the last entry repeats, and 4 + 4 = 8 with a single entry.
INSTANTIATE_TEST_SUITE_P(Tables, AirTimeCoinsTest,
                         testing::Values(AirTimeCase{{5, 10, 20}, {0.51f, 1.01f, 1.51f}, 35},
                                         AirTimeCase{{5, 10}, {0.51f, 1.01f, 1.51f}, 25},
                                         AirTimeCase{{4}, {0.51f, 1.01f}, 8}));

TEST_F(LevelHandlerTest, TheEndPhotoFramesTheDriversFirstChildOrTheDriverItself) {
    engine::GameObject& photoObject = engine().CreateObject("Photo");
    // Each pass loads a new level, and the recorder has to outlive both loads to hold the two
    // names.
    engine().DontDestroyOnLoad(photoObject);
    RecordingPhoto& photo = photoObject.AddComponent<RecordingPhoto>();
    for (const bool withParts : {true, false}) {
        // withParts is captured by value because the template keeps the function and runs it
        // later, while the level loads.
        game->selectedDriverTemplate = {"Driver", [withParts](engine::GameObject& root) {
                                            root.AddComponent<Character>();
                                            if (withParts)
                                                root.engine().CreateObject("Head",
                                                                           &root.transform());
                                        }};
        Running();
        ScreenShotSystem::Instance = &photo;  // in place of the level's own photo camera
        ASSERT_TRUE(level().Driver);
        level().EndLevel();
    }
    EXPECT_THAT(photo.framed, testing::ElementsAre("Head", "Driver"));
}

}  // namespace
}  // namespace driving_test
