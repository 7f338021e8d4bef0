// Car drawing layers.
#include "core/LayerSorting.h"

#include <algorithm>
#include <vector>

#include "driving/car/Car.h"
#include "driving/car/Character.h"
#include "driving/car/Wheel.h"
#include "engine/render/SortingLayers.h"

namespace {

using engine::render::SortingLayers;

/// The car layers sit over the level's own drawing and the pickups, under the interface; each
/// car number takes a band of its own.
constexpr int kFailedObjectOrder = 5;
constexpr int kFirstCarOrder = 20;
constexpr int kCarBand = 70;
/// Inside a car's band, back to front: the cabin's back pictures, the console, the riders in
/// their seats, the body that hides them below the windows, then the cargo on top of it.
enum CarSlot {
    kBack,
    kConsole,
    kFirstRider,
    kFront = kFirstRider + LayerSorting::kFirstBarItem,
    kFirstCargo
};
/// Wheel splashes draw under the car's back pictures.
constexpr int kWheelSplashOrder = -10;

/// Names the layer at its order unless it is named already.
const std::string& Ensure(const std::string& name, int order) {
    if (!SortingLayers::OrderOf(name)) SortingLayers::Set(name, order);
    return name;
}

int CarOrder(int carSortingNumber, int slot) {
    return kFirstCarOrder + carSortingNumber * kCarBand + slot;
}

std::string Back(int n) { return Ensure(LayerSorting::BackCarLayer(n), CarOrder(n, kBack)); }
std::string Console(int n) {
    return Ensure(LayerSorting::ConsoleCarLayer(n), CarOrder(n, kConsole));
}
std::string Front(int n) { return Ensure(LayerSorting::FrontCarLayer(n), CarOrder(n, kFront)); }
std::string Item(int k, int n) {
    const int slot = k < LayerSorting::kFirstBarItem
                         ? kFirstRider + k
                         : kFirstCargo + k - LayerSorting::kFirstBarItem;
    return Ensure(LayerSorting::ItemLayer(k, n), CarOrder(n, slot));
}
std::string Failed() { return Ensure(LayerSorting::kFailedObject, kFailedObjectOrder); }

/// The splash objects of every wheel of the car: dust, mud, asphalt and the landing puff.
std::vector<const engine::GameObject*> WheelSplashes(const Car& car) {
    std::vector<const engine::GameObject*> splashes;
    for (const Wheel* wheel : car.gameObject().GetComponentsInChildren<Wheel>(true))
        for (const auto& splash :
             {wheel->_dustBoxBad, wheel->_mudBoxBad, wheel->_asphaltBoxBad, wheel->_failTire})
            if (splash) splashes.push_back(splash.Get());
    return splashes;
}

}  // namespace

std::string LayerSorting::BackCarLayer(int n) { return "-------- Back car " + std::to_string(n); }
std::string LayerSorting::ConsoleCarLayer(int n) {
    return "-- Midle console car " + std::to_string(n);
}
std::string LayerSorting::FrontCarLayer(int n) { return "-------- Front car " + std::to_string(n); }
std::string LayerSorting::ItemLayer(int k, int n) {
    return "Item " + std::to_string(k) + " car " + std::to_string(n);
}

void LayerSorting::AddCar(Car& car, int n) {
    car.SortingNumber = n;
    const std::string back = Back(n), console = Console(n), front = Front(n);
    for (auto* picture :
         car.gameObject().GetComponentsInChildren<engine::render::SpriteRenderer>(true)) {
        const std::string& name = picture->gameObject().name();
        if (name == "Steering wheel" || name == "Steering wheel highlight" || name == "Roof back")
            picture->SetSortingLayer(back);
        else if (name == "Console")
            picture->SetSortingLayer(console);
        else
            picture->SetSortingLayer(front);
    }
    const std::vector<const engine::GameObject*> splashes = WheelSplashes(car);
    for (auto* particles :
         car.gameObject().GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        const bool splash =
            std::find(splashes.begin(), splashes.end(), &particles->gameObject()) != splashes.end();
        particles->SetSortingLayer(splash ? back : front);
        particles->SetSortingOrder(splash ? kWheelSplashOrder : kCarParticlesOrder);
    }
}

void LayerSorting::AddCharacterToCar(Character& character, int n, int passengerNumber) {
    LayerActivePictures(character.gameObject(), Item(passengerNumber, n));
}

void LayerSorting::AddBarToCar(engine::GameObject& bar, int n, int barNumber) {
    LayerActivePictures(bar, Item(barNumber + kFirstBarItem, n));
}

void LayerSorting::AddRopeBarToCar(engine::render::LineRenderer& line,
                                   engine::render::ParticleSystem& particles,
                                   const engine::render::SpriteRenderer& barSprite) {
    line.SetSortingLayer(barSprite.sortingLayer());
    line.SetSortingOrder(barSprite.sortingOrder() + 1);
    particles.SetSortingLayer(barSprite.sortingLayer());
    particles.SetSortingOrder(barSprite.sortingOrder() + 2);
}

void LayerSorting::RemoveBarFromCar(engine::GameObject& bar, int /*passengerNumber*/) {
    LayerActivePictures(bar, Failed());
}

void LayerSorting::FailCarObject(engine::GameObject& obj) {
    if (auto* own = obj.GetComponent<engine::render::SpriteRenderer>())
        own->SetSortingLayer(Failed());
    LayerActivePictures(obj, Failed());
}

void LayerSorting::ChangeLayerName(engine::render::Drawable& item, const std::string& layerName) {
    item.SetSortingLayer(layerName);
}

void LayerSorting::LayerActivePictures(engine::GameObject& object, const std::string& layerName) {
    for (auto* picture : object.GetComponentsInChildren<engine::render::SpriteRenderer>(false))
        picture->SetSortingLayer(layerName);
}
