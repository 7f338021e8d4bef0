// Wheel rims: their price on a car, what fitting one draws on both wheels of a car built from
// its file, the rims the car files accept, the server's prices, and the fitted rim in a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DataManager.h"
#include "driving/car/CarTemplateDef.h"
#include "driving/car/WheelLook.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "garage/WheelRingsHub.h"
#include "garage/WheelRingsManager.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/LogCapture.h"

namespace driving_test {
namespace {

// Checks rims from three sides: the hub's list with its base prices, the manager on a car that
// prices and draws them, and a run started with the player's fitted rim. What a wheel shows is
// read back by matching its sprite's image against the image library. For a run, the player's rims
// come in through the selected car data, which is set before the drive starts.
std::shared_ptr<WheelRing> Rim(int id, int price) {
    auto rim = std::make_shared<WheelRing>();
    rim->id = id;
    rim->bacicAmount = price;
    return rim;
}

class WheelRingsTest : public DrivingTest {
protected:
    // The component is dereferenced unchecked, so the car must have been given a
    // WheelRingsManager.
    WheelRingsManager& RimsOf(engine::GameObject& car) { return *car.GetComponent<WheelRingsManager>(); }
    engine::GameObject& Build(const std::string& carName) {
        return engine().Instantiate(engine().templates().Find(carName));
    }
    /// The picture a rim renderer draws, by its name in the image library; "" for none.
    static std::string Drawn(const engine::Ref<engine::render::SpriteRenderer>& renderer) {
        // A switched-off object and a missing sprite both count as nothing drawn, so tests need
        // not know which way a part was hidden.
        if (!renderer->gameObject().activeSelf() || !renderer->sprite()) return "";
        for (const char* name : {"rim_classic", "rim_star", "rim_mesh", "rim_gold", "rim_sport",
                                 "rim_sport_back", "rim_blackout", "rim_turbine", "rim_highlight",
                                 "rim_highlight_back"})
            if (engine::render::ImageLibrary::Find(name).get() == &renderer->sprite()->image())
                return name;
        // A picture outside the list gives a question mark, which keeps an unexpected picture from
        // passing as an empty wheel.
        return "?";
    }
};

TEST_F(WheelRingsTest, ARimsPriceIsTheFactorTimesItsBaseRoundedHalfToEvenAndCutToTens) {
    // Two steps are at work: 0.5 x 25 = 12.5 rounds to the even 12 and is cut to 10, and 1.5 x 9 =
    // 13.5 rounds to 14 and is also cut to 10. The cut goes down even from the middle, so 45 gives
    // 40, and a base of 5 gives a price of 0.
    struct Case {
        float factor;
        int base;
        int price;
    } cases[] = {{1.25f, 100, 120}, {1.0f, 45, 40}, {0.5f, 25, 10}, {1.0f, 5, 0},
                 {1.5f, 9, 10},     {0.5f, 27, 10}, {1.0f, 1500, 1500}, {1.1f, 950, 1040}};
    // The object's name matters: the error message checked below ends with it.
    auto& rims = engine().CreateObject("Car").AddComponent<WheelRingsManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.factor << " x " << c.base);
        rims.WheelRingAmountFactor = c.factor;
        rims.wheelRingInCars = {{"", Rim(3, c.base), 1.0f}};
        EXPECT_EQ(rims.GetRingAmountOnThisCar(3), c.price);
    }
    test_support::LogCapture log;
    // An id the car does not list costs 0 and logs an error, so a caller cannot tell it from a
    // free rim by the price alone.
    EXPECT_EQ(rims.GetRingAmountOnThisCar(9), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Not Found ring with id : 9In car : Car"));
}

TEST_F(WheelRingsTest, FittingARimDrawsItsPicturesDiskAndHighlightOnBothWheels) {
    // Rim 4 has separate pictures for the back wheel, while rim 3 uses its front ones on both. The
    // order matters too: rim 2 follows rim 4 on the same car, so the highlight left by rim 4 has
    // to disappear, and the disk goes off, on, on, off.
    struct Case {
        int id;
        std::string front, back, frontShine, backShine;
        bool disk;
    } cases[] = {
        {4, "rim_sport", "rim_sport_back", "rim_highlight", "rim_highlight_back", false},
        {2, "rim_mesh", "rim_mesh", "", "", true},
        {3, "rim_gold", "rim_gold", "rim_highlight", "rim_highlight", true},
        {5, "rim_blackout", "rim_blackout", "", "", false},
    };
    engine::GameObject& jeep = Build("Jeep");
    WheelRingsManager& rims = RimsOf(jeep);
    // Stops here if a renderer is missing, since the loop dereferences both.
    ASSERT_TRUE(rims.rightWheelRingSpr && rims.leftWheelRingSpr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        rims.SetRing(c.id);
        EXPECT_EQ(Drawn(rims.rightWheelRingSpr), c.front);
        EXPECT_EQ(Drawn(rims.leftWheelRingSpr), c.back);
        EXPECT_EQ(Drawn(rims.rightWheelHighlightRing), c.frontShine);
        EXPECT_EQ(Drawn(rims.leftWheelHighlightRing), c.backShine);
        EXPECT_EQ(rims.rightWheelDisk->activeSelf(), c.disk);
        EXPECT_EQ(rims.leftWheelDisk->activeSelf(), c.disk);
        // Looks up the car's own entry for the rim, because the drawn scale belongs to the pairing
        // of rim and car. The result is used unchecked, so the ids in the table must be ones the
        // Jeep lists.
        const auto accepted = std::ranges::find_if(
            rims.wheelRingInCars, [&](const WheelRingInCar& r) { return r.wheelRing->id == c.id; });
        EXPECT_FLOAT_EQ(rims.leftWheelRingSpr->transform().localScale().x,
                        accepted->scaleOnthisCar);
    }
    // Being a child of the wheel object is what makes the picture turn with it.
    EXPECT_EQ(&rims.rightWheelRingSpr->transform().parent()->gameObject(),
              jeep.GetComponent<Car>()->rightWheel.Get())
        << "the front rim spins with the front tire";

    test_support::LogCapture log;
    rims.SetRing(0);  // the Jeep does not take the hubcap
    // Rim 5 was the last one fitted in the loop, and a refused id must leave its picture in place.
    EXPECT_EQ(Drawn(rims.rightWheelRingSpr), "rim_blackout");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Not Found ring with id : 0In car : Jeep"));
}

TEST_F(WheelRingsTest, EveryCarWearsItsOwnRimAndTheGameHasItsRims) {
    EXPECT_GE(WheelRingsHub::Rings(engine()).size(), 6u);
    for (const auto& def : CarTemplates::Registered(engine())) {
        SCOPED_TRACE(def->carName);
        engine::GameObject& car = Build(def->templateName);
        WheelRingsManager& rims = RimsOf(car);
        ASSERT_TRUE(rims.CanChangeRings());
        // Compares the built car's list with the file's; a rim dropped while building would make
        // the first one shorter.
        EXPECT_EQ(rims.wheelRingInCars.size(), def->wheelRings->wheelRingInCars.size())
            << "every rim the file names exists";
        EXPECT_FALSE(Drawn(rims.rightWheelRingSpr).empty()) << "no bare wheel before a fitting";
        EXPECT_EQ(car.transform().Find("Front wheel/Spoke"), nullptr)
            << "the rim picture replaces the drawn rim";
    }
}

TEST_F(WheelRingsTest, ACarFileNamingARimTheGameLacksStopsTheStart) {
    auto car = std::make_shared<CarTemplateDef>();
    car->source = "data/cars/odd.json";
    // Rim 0 exists and rim 77 does not, so the error must point at index 1, the second entry, and
    // not just at the list.
    car->wheelRings = WheelRingsDef{1.0f, {{"", 0, 1.0f}, {"", 77, 1.0f}}};
    try {
        WheelRingsHub::CheckCars(engine(), {car});
        FAIL() << "accepted";
    } catch (const engine::data::DataFileError& e) {
        EXPECT_STREQ(e.what(), "data/cars/odd.json: /wheelRings/wheelRingInCars/1/wheelRing: no rim "
                               "77 in the game's rims");
    }
}

TEST_F(WheelRingsTest, ACarAcceptingNoRimCannotChangeRimsAndStillDrives) {
    // Works on a copy, so emptying the rim list leaves the registered definition untouched.
    auto def = std::make_shared<CarTemplateDef>(*CarTemplates::Registered(engine()).front());
    def->templateName = "Bare";
    def->wheelRings = WheelRingsDef{1.0f, {}};
    // The builder captures the shared pointer by value, which keeps the definition alive for as
    // long as the template holds the builder.
    engine().templates().Register("Bare", [def](engine::GameObject& root) {
        CarTemplates::Build(root, *def);
    });
    game->selectedCarData = CarData{};
    game->selectedCarData.CID = def->carID;
    // The record claims a bought and fitted rim 2 although the car accepts none; the run must
    // start with a bare wheel all the same.
    game->selectedCarData.SRID = 2;
    game->selectedCarData.ORIDS = {2};
    test_support::LogCapture log;
    Car& car = Drive(FlatTrack(), "Bare");
    WheelRingsManager& rims = *car.wheelRingsManager();
    EXPECT_FALSE(rims.CanChangeRings());
    EXPECT_EQ(Drawn(rims.rightWheelRingSpr), "");
    Seconds(1);
    EXPECT_FALSE(level().IsGamePlayEnded);
}

TEST_F(WheelRingsTest, TheRunDrivesWithTheFittedRimOrTheCarsOwnWithoutOne) {
    // With nothing fitted, recorded as 0, the car falls back to rim_blackout, the picture that rim
    // 5 draws.
    struct Case {
        std::vector<int> bought;
        int fitted;
        std::string front, back;
    } cases[] = {{{5, 4}, 4, "rim_sport", "rim_sport_back"},
                 {{}, 0, "rim_blackout", "rim_blackout"},
                 {{5, 6}, 6, "rim_turbine", "rim_turbine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitted);
        // Starts from an empty record, so no bought rim carries over from the case before.
        game->selectedCarData = CarData{};
        game->selectedCarData.CID = 2;
        game->selectedCarData.SRID = c.fitted;
        game->selectedCarData.ORIDS = c.bought;
        Car& car = Drive(FlatTrack(), "Jeep");
        WheelRingsManager& rims = *car.wheelRingsManager();
        EXPECT_EQ(Drawn(rims.rightWheelRingSpr), c.front);
        EXPECT_EQ(Drawn(rims.leftWheelRingSpr), c.back);
    }
}

TEST_F(WheelRingsTest, TheServersPricesReplaceTheBasePricesOfTheRimsTheyName) {
    // Rim 4 appears twice and the first row wins, 90 and not 10. Id 99 matches no rim and must not
    // add one, which the size check at the end covers.
    const auto rows = R"({"Items":[{"id":4,"amount":90},{"id":4,"amount":10},{"id":99,"amount":5}]})";
    // The rows are stored before the hub is created, so they are already there when it starts.
    DataSaving::DataManager::Instance->SaveWheelRingAmountConfigWithJsonArrayString(rows);
    auto& hub = engine().CreateObject("Wheel rings hub").AddComponent<WheelRingsHub>();
    EXPECT_EQ(WheelRingsHub::Find(engine(), 4)->bacicAmount, 90);
    EXPECT_EQ(WheelRingsHub::Find(engine(), 6)->bacicAmount, 2000) << "no row, its own price";
    EXPECT_EQ(RimsOf(Build("Jeep")).GetRingAmountOnThisCar(4), 90) << "the cars see the hub's";
    EXPECT_EQ(hub.wheelRings.size(), WheelRingsHub::Rings(engine()).size());
}

}  // namespace
}  // namespace driving_test
