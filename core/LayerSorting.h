// The drawing layers of cars and of what rides with them: each car draws its wheel splashes and
// back pictures, its console, its riders, the body in front of them and then its cargo item by
// item, so that the pieces of one car overlap in the same order wherever it is; lost pieces
// drop behind every car.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class Car;
class Character;

class LayerSorting {
public:
    static constexpr const char* kFailedObject = "Failed object";
    /// Drawing order of the car's particles inside its front layer.
    static constexpr int kCarParticlesOrder = 40;
    /// Items below this are riders, seated between the car's back and front layers; cargo bar
    /// b is item kFirstBarItem + b, over the car.
    static constexpr int kFirstBarItem = 2;

    static std::string BackCarLayer(int carSortingNumber);
    static std::string ConsoleCarLayer(int carSortingNumber);
    static std::string FrontCarLayer(int carSortingNumber);
    /// Riders are items 0 up to their seat; cargo bars start at kFirstBarItem.
    static std::string ItemLayer(int itemNumber, int carSortingNumber);

    /// Stores the number in the car's SortingNumber and layers every picture and particle
    /// system under the car, inactive ones included; the wheels' splashes go behind the car.
    static void AddCar(Car& car, int carSortingNumber);
    static void AddCharacterToCar(Character& character, int carSortingNumber, int passengerNumber);
    static void AddBarToCar(engine::GameObject& bar, int carSortingNumber, int barNumber);
    /// The rope line and its snap particles draw just over their bar.
    static void AddRopeBarToCar(engine::render::LineRenderer& line,
                                engine::render::ParticleSystem& particles,
                                const engine::render::SpriteRenderer& barSprite);
    /// A lost cargo bar (or a piece of it) drops behind the cars.
    static void RemoveBarFromCar(engine::GameObject& bar, int passengerNumber);
    /// A broken-off car part drops behind the cars.
    static void FailCarObject(engine::GameObject& obj);
    static void ChangeLayerName(engine::render::Drawable& item, const std::string& layerName);

private:
    /// Active pictures under the object go to the layer.
    static void LayerActivePictures(engine::GameObject& object, const std::string& layerName);
};
