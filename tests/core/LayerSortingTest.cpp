// Car drawing layers in a level as the game builds it: the car body, its riders and its cargo
// each on their own layer of the car, over the body; a part that breaks off and a bar that is
// lost drop onto the failed-object layer behind the car.
#include <gmock/gmock.h>

#include "core/LayerSorting.h"
#include "driving/car/CarRopeSystem.h"
#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/pickups/PickupLayers.h"
#include "driving/props/Bar.h"
#include "driving/run/LevelHandlerFreight.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SortingLayers.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

using engine::render::SortingLayers;
using engine::render::SpriteRenderer;

/// The sorting layers of every active picture under the object, without repeats.
std::vector<std::string> LayersUnder(const engine::GameObject& object) {
    // Layers are kept in the order in which they are first met, so the ElementsAre checks below
    // also state that the object uses no layer besides the ones listed.
    std::vector<std::string> layers;
    for (const auto* picture : object.GetComponentsInChildren<SpriteRenderer>())
        if (std::find(layers.begin(), layers.end(), picture->sortingLayer()) == layers.end())
            layers.push_back(picture->sortingLayer());
    return layers;
}

// A layer without an order reads as -1000, so an unregistered upper layer makes its EXPECT_LT fail
// as long as real orders stay above that value.
int Order(const std::string& layer) { return SortingLayers::OrderOf(layer).value_or(-1000); }

class LayerSortingTest : public ModeLevelTest {
protected:
    // The character templates are registered in the constructor so that they are there before a
    // test calls Load with a driver and passengers.
    LayerSortingTest() { CharacterTemplates::RegisterFolder(engine(), kData / "characters"); }
    // Valid only after Load, since it goes through the current level handler to the car.
    Car& TheCar() { return *LevelHandler::Instance->carCS; }
};

TEST_F(LayerSortingTest, ATaxiDrawsItsBodyThenTheDriverThenThePassengerAndABrokenPartBehind) {
    auto level = std::make_shared<TaxiLevel>();
    level->levelType = LevelType::mission;
    Load({{"kind", "taxi"},
          {"car", "Taxi"},
          {"passengers", {"Passenger"}}},
         level, "Taxi");
    // The cast to a reference throws std::bad_cast if the level came up with another handler, so a
    // wrong level kind ends the test here.
    auto& taxi = dynamic_cast<LevelHandlerTaxi&>(*LevelHandler::Instance);
    ASSERT_EQ(taxi.passengers.size(), 1u);
    Car& car = TheCar();
    // The layer names below are built with car number 0, so this has to hold for them to belong to
    // this car.
    EXPECT_EQ(car.SortingNumber, 0);
    const std::string front = LayerSorting::FrontCarLayer(0);
    const std::string driver = LayerSorting::ItemLayer(0, 0);
    const std::string passenger = LayerSorting::ItemLayer(1, 0);
    EXPECT_THAT(LayersUnder(car.transform().Find("Body")->gameObject()),
                testing::ElementsAre(front));
    EXPECT_THAT(LayersUnder(taxi.Driver->gameObject()), testing::ElementsAre(driver));
    EXPECT_THAT(LayersUnder(taxi.passengers[0]->gameObject()), testing::ElementsAre(passenger));
    for (const auto* particles :
         car.gameObject().GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        EXPECT_EQ(particles->sortingLayer(), front);
        // The particles share the front layer with the body, so their place relative to it depends
        // on the order inside the layer.
        EXPECT_EQ(particles->sortingOrder(), LayerSorting::kCarParticlesOrder);
    }
    // Together these comparisons form one chain from back to front: back of the car, console,
    // body, driver, passenger and finally the pickup interface. Each link is tested on its own, so
    // a failure names the pair that is out of order.
    EXPECT_LT(Order(LayerSorting::BackCarLayer(0)), Order(LayerSorting::ConsoleCarLayer(0)));
    EXPECT_LT(Order(LayerSorting::ConsoleCarLayer(0)), Order(front));
    EXPECT_LT(Order(front), Order(driver));
    EXPECT_LT(Order(driver), Order(passenger));
    // Makes sure the pickup layers have an order before kUi is looked up; without one it would
    // read as -1000 and fall below the passenger.
    PickupLayers::RegisterSortingLayers();
    EXPECT_LT(Order(passenger), Order(PickupLayers::kUi));

    CarChildObjects* part = car.gameObject().GetComponentInChildren<CarChildObjects>();
    ASSERT_NE(part, nullptr);
    // The object is held from before the hit, so the later check does not depend on the part still
    // being found under the car.
    engine::GameObject& broken = part->gameObject();
    // A hand-made hit on the ground layer, with one contact carrying 1e6f, is passed straight to
    // the handler, so the break needs no simulated crash.
    engine::Collision2D hit;
    hit.otherLayer = DrivingLayers::Layer(DrivingLayers::kGround);
    hit.contacts.push_back({{0, 0}, {0, 1}, 0.0f, 1e6f});
    part->OnCollisionEnter2D(hit);
    ASSERT_TRUE(part->isBreak());
    EXPECT_THAT(LayersUnder(broken), testing::ElementsAre(LayerSorting::kFailedObject));
    EXPECT_LT(Order(LayerSorting::kFailedObject), Order(LayerSorting::BackCarLayer(0)));
    // Breaking one part must move that part alone; the body keeps its layer.
    EXPECT_THAT(LayersUnder(car.transform().Find("Body")->gameObject()),
                testing::ElementsAre(front));
}

TEST_F(LayerSortingTest, CargoRidesItemByItemWithItsRopeJustOverItAndALostBarDropsBehind) {
    const nlohmann::json piece = {
        {"size", {0.25, 0.1}}, {"at", {0.1, 0.0}}, {"mass", 0.5}, {"colour", "8B5A2B"}};
    const nlohmann::json bar = {{"size", {0.6, 0.4}}, {"mass", 5.0}, {"colour", "A0522D"}};
    // A copy, so that just the first bar gets a piece; the plank looked up later is that piece.
    nlohmann::json lost = bar;
    lost["pieces"] = {piece};
    auto level = std::make_shared<FreightLevel>();
    level->levelType = LevelType::mission;
    // The first bar starts beside the car and falls onto the road; the second rides in the bed.
    Load({{"kind", "freight"},
          {"car", "Pickup"},
          {"bars", {lost, bar}},
          {"barsState_3", {{{"at", {-10.0, 3.0}}}, {{"at", {-1.0, 4.4}}}}}},
         level, "Pickup");
    auto& freight = dynamic_cast<LevelHandlerFreight&>(*LevelHandler::Instance);
    engine::GameObject& fallen = *freight.bars.at(0);
    engine::GameObject& riding = *freight.bars.at(1);
    // Items 0 and 1 are the driver and the passenger in the taxi test, so a bar's item number is
    // its index plus 2: bar 0 rides on item 2 and bar 1 on item 3.
    EXPECT_THAT(LayersUnder(fallen), testing::ElementsAre(LayerSorting::ItemLayer(2, 0)));
    EXPECT_THAT(LayersUnder(riding), testing::ElementsAre(LayerSorting::ItemLayer(3, 0)));
    EXPECT_LT(Order(LayerSorting::FrontCarLayer(0)), Order(LayerSorting::ItemLayer(2, 0)));

    // The rope entries follow the order of the bars, so index 1 is the rope of the riding bar.
    const BarCommponentsHolder& rope = TheCar().GetComponent<carRopeSystem>()->barCommponents.at(1);
    EXPECT_EQ(rope.lineRenderer->sortingLayer(), LayerSorting::ItemLayer(3, 0));
    // Rope and bar share one layer, so the order inside it decides: with the bar at n, the line is
    // at n + 1 and the rope particles at n + 2. Other items stay apart because they have layers of
    // their own.
    EXPECT_EQ(rope.lineRenderer->sortingOrder(), rope.spriteRenderer->sortingOrder() + 1);
    EXPECT_EQ(rope.ropeBarPartice->sortingLayer(), LayerSorting::ItemLayer(3, 0));
    EXPECT_EQ(rope.ropeBarPartice->sortingOrder(), rope.spriteRenderer->sortingOrder() + 2);

    // Looked up before the fall, while the bar is still whole, so the same piece can be checked
    // afterwards.
    engine::GameObject& plank = *fallen.GetComponent<Bar>()->_brokenObjects.at(0);
    // Gives the first bar 1.5 simulated seconds to drop onto the road and be marked as failed.
    // Without that mark the layer checks below would say nothing about a loss, hence the ASSERT.
    engine().Advance(1.5);
    ASSERT_TRUE(fallen.GetComponent<Bar>()->_isFailed);
    EXPECT_EQ(fallen.GetComponent<SpriteRenderer>()->sortingLayer(), LayerSorting::kFailedObject);
    EXPECT_THAT(LayersUnder(plank), testing::ElementsAre(LayerSorting::kFailedObject));
    // The loss of one bar must leave the other on its own layer.
    EXPECT_THAT(LayersUnder(riding), testing::ElementsAre(LayerSorting::ItemLayer(3, 0)));
}

}  // namespace
}  // namespace driving_test
