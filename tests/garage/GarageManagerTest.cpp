// The garage opened from the level menu: the starting cars, the list of each mode, the car shown
// first (new cars once, then the last car of the mode, else the first listed) and the run that
// starts in the owned car shown last.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarTemplates.h"
#include "menus/UIManager.h"
#include "tests/garage/GarageFixture.h"

namespace garage_test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST_F(GarageTest, EveryPlayerOwnsTheTaxiAndTheFreightCarOnceFreightMissionsOpen) {
    BootIntoMenu(0);
    EXPECT_TRUE(records->HasCarData(kTaxi));
    EXPECT_FALSE(records->HasCarData(kPickup));
    // The catalogue's first freight mission is its second: one switch opens freight.
    Restart();
    BootIntoMenu(1);
    EXPECT_TRUE(records->HasCarData(kTaxi));
    EXPECT_TRUE(records->HasCarData(kPickup));
    EXPECT_EQ(records->GetCarData(kPickup).CST, CarStatus::Purchased);
}

TEST_F(GarageTest, EachModeListsTheCarsThatCarryItsLoadAndALevelForTheDriverListsThemAll) {
    BootIntoMenu(3);
    struct Case {
        LevelType type;
        CarType kind;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {LevelType::mission, CarType::Taxi, {kTaxi, kSedan, kDoubleCab}},
        {LevelType::mission, CarType::Pickup, {kPickup, kTruck, kDoubleCab}},
        {LevelType::adventure, CarType::TaxiAndPickup,
         {kTaxi, kPickup, kJeep, kSedan, kTruck, kDoubleCab}},
        {LevelType::adventure, CarType::JustDriver,
         {kTaxi, kPickup, kJeep, kSedan, kTruck, kDoubleCab}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CarTypeName(c.kind));
        OpenFor(c.type, c.kind);
        EXPECT_EQ(UIManager::Instance->CurrentMenuShowing(), UIManager::MainMenus::Garage);
        EXPECT_THAT(Listed(), ElementsAreArray(c.listed));
        ASSERT_EQ(garage->CarsWidthSorted.size(), c.listed.size());
        for (std::size_t i = 0; i < c.listed.size(); ++i)
            EXPECT_EQ(garage->CarsWidthSorted[i], garage->GetCarCSWithID(c.listed[i])->carWidth);
        EXPECT_EQ(garage->getSelectedCarID(), c.listed.front()) << "the first car the mode carries";
    }
}

TEST_F(GarageTest, TheCarShownFirstIsTheModesLastOrElseTheFirstListed) {
    BootIntoMenu(3);
    OpenFor(LevelType::mission, CarType::Taxi);
    garage->OnSelectedItemChanged(1);  // the sedan
    OpenFor(LevelType::mission, CarType::Pickup);
    EXPECT_EQ(garage->getSelectedCarID(), kPickup) << "the freight mode has a last car of its own";
    OpenFor(LevelType::mission, CarType::Taxi);
    EXPECT_EQ(garage->getSelectedCarID(), kSedan);

    // A last car the list leaves out (stored by another build, or the default id of a level the
    // modes do not know) stands for the first car listed.
    DataSaving::DataManager::SaveIntData("Bqby1KYMJhkcwhCK", kTruck, false);
    OpenFor(LevelType::mission, CarType::Taxi);
    EXPECT_EQ(garage->getSelectedCarID(), kTaxi);
    OpenFor(LevelType::adventure, CarType::Taxi);  // reads id 0 of no mode
    EXPECT_EQ(garage->getSelectedCarID(), kTaxi);
}

TEST_F(GarageTest, ACarTheSwitchesHaveJustOpenedIsShownOnceFreightFirstForAnAdventure) {
    // Five switches open the sedan (taxi), eight the truck: both lists get the car whose
    // threshold the switches equal.
    BootIntoMenu(5);
    OpenFor(LevelType::mission, CarType::Taxi);
    EXPECT_EQ(garage->getSelectedCarID(), kSedan);
    garage->OnSelectedItemChanged(0);
    OpenFor(LevelType::mission, CarType::Taxi);
    EXPECT_EQ(garage->getSelectedCarID(), kTaxi) << "shown once, then the last car";

    Restart();
    BootIntoMenu(8, [] {
        DataSaving::DataManager::SaveCustomeArrayData(
            std::vector<CarShowedInUI>{{kSedan, false}}, "&Qp6)02W(SQt!+9m", false);
    });
    OpenFor(LevelType::adventure, CarType::TaxiAndPickup);
    EXPECT_EQ(garage->getSelectedCarID(), kTruck) << "the freight list's car first";
    OpenFor(LevelType::adventure, CarType::TaxiAndPickup);
    EXPECT_EQ(garage->getSelectedCarID(), kSedan) << "the taxi list's at the next opening";
}

TEST_F(GarageTest, TwoQuickOpeningsRunOneSequence) {
    BootIntoMenu(3);
    OpenFor(LevelType::mission, CarType::Taxi);
    garage->OnSelectedItemChanged(2);
    SelectLevel(LevelType::mission, CarType::Pickup);
    garage->OpenGarage();
    garage->OpenGarage();
    Seconds(0.5);
    EXPECT_EQ(garage->getSelectedCarID(), kPickup);
    EXPECT_THAT(Listed(), ElementsAre(kPickup, kTruck, kDoubleCab));
}

TEST_F(GarageTest, TheRunStartsInTheOwnedCarShownLastWithItsRecord) {
    BootIntoMenu(5);
    OpenFor(LevelType::mission, CarType::Taxi);
    garage->OnSelectedItemChanged(0);
    garage->OnSelectedItemChanged(1);  // the sedan, open, not owned
    EXPECT_EQ(garage->ScreenState().car.carStatus, CarStatus::UnLocked);
    garage->ReqToStart();
    EXPECT_EQ(wallet->selectedCarData.CID, kTaxi) << "leaving the list on a car not owned";
    EXPECT_EQ(wallet->selectedCarTemplate.name, garage->GetCarTemplateByCarId(kTaxi).name);
    EXPECT_FALSE(wallet->isEventLevel);
    EXPECT_EQ(SceneLoader::Instance->_selectedSceneNameToLoad, "M 1 T");
}

TEST_F(GarageTest, EveryCarStandsInTheShowroomDrawnIntoAPictureOfItsOwn) {
    BootIntoMenu(3);
    ASSERT_EQ(garage->CarsCount(), 6);
    std::set<const engine::render::RenderTexture*> pictures;
    for (int id : {kTaxi, kPickup, kJeep, kSedan, kTruck, kDoubleCab}) {
        const Car* car = garage->GetCarCSWithID(id);
        ASSERT_NE(car, nullptr);
        const auto picture = garage->GetCarTexture(id);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 2048);
        EXPECT_EQ(picture->height(), 1080);
        pictures.insert(picture.get());
    }
    EXPECT_EQ(pictures.size(), 6u);
    // The cars stand still on their floors: a second later none has moved off its stage.
    Seconds(1.0);
    for (int id : {kTaxi, kPickup, kJeep, kSedan, kTruck, kDoubleCab}) {
        const engine::Vector3 local = garage->GetCarCSWithID(id)->transform().localPosition();
        EXPECT_NEAR(local.x, 0.0f, 0.05f);
        EXPECT_NEAR(local.y, -0.7f, 0.3f);
    }
}

TEST_F(GarageTest, ACarWithoutAPictureWidthIsLaidOutAtTheBaseWidth) {
    onRegistered = [this] {
        for (const auto& car : CarTemplates::Registered(engine()))
            if (car->carID == kSedan) car->carWidth = 0;
    };
    BootIntoMenu(3);
    OpenFor(LevelType::mission, CarType::Taxi);
    EXPECT_THAT(garage->CarsWidthSorted, ElementsAre(420, GarageManager::kBaseCarWidth, 520));
    EXPECT_EQ(garage->GetCarInfoForCard(1).width, GarageManager::kBaseCarWidth);
    garage->OnSelectedItemChanged(1);
    EXPECT_EQ(garage->ScreenState().car.width, GarageManager::kBaseCarWidth);
}

}  // namespace
}  // namespace garage_test
