// Pickup objects.
#include "driving/pickups/PickupObjects.h"

#include <string>

#include "driving/pickups/PickupLayers.h"
#include "driving/pickups/PickupPictures.h"
#include "engine/physics/ShapeColliders2D.h"

namespace PickupObjects {
namespace {

// Assembles each pickup from the same base: a named object with a picture, placed in the scene and
// put on the pickup layers. Each maker then adds what its kind needs, such as a trigger collider
// sized from PickupPictures, and last the gameplay component with its values. The pictures must be
// loaded first, or the renderers get null.
engine::Collider2DDef Trigger() {
    engine::Collider2DDef def;
    def.isTrigger = true;
    return def;
}

engine::GameObject& Object(engine::Engine& engine, std::string name, engine::Transform* parent,
                           engine::Vector2 at,
                           std::shared_ptr<const engine::render::Sprite> picture) {
    engine::GameObject& object = engine.CreateObject(std::move(name), parent);
    object.transform().SetPosition({at.x, at.y, 0.0f});
    object.AddComponent<engine::render::SpriteRenderer>().SetSprite(std::move(picture));
    // Comes after the renderer is added, since Place only reaches renderers the object already
    // has.
    PickupLayers::Place(object);
    return object;
}

}  // namespace

// The picture is looked up before the object is created, so a value without a picture throws and
// leaves no half-built coin in the scene.
CoinCollectableGamePlay& Coin(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at,
                              int amount, bool withTrigger) {
    engine::GameObject& object =
        Object(engine, "Coin " + std::to_string(amount), parent, at, PickupPictures::Coin(amount));
    if (withTrigger)
        object.AddComponent<engine::CircleCollider2D>(PickupPictures::CoinRadius(amount),
                                                      Trigger());
    auto& coin = object.AddComponent<CoinCollectableGamePlay>();
    // The amount is filled in after AddComponent returns, so code that runs while the component is
    // being added still sees the default.
    coin.amount = amount;
    return coin;
}

GemCollectableGamePlay& Gem(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at,
                            int id) {
    engine::GameObject& object =
        Object(engine, "Gem " + std::to_string(id), parent, at, PickupPictures::Gem());
    object.AddComponent<engine::BoxCollider2D>(
        engine::Vector2{PickupPictures::kGemWidth, PickupPictures::kGemHeight}, Trigger());
    auto& gem = object.AddComponent<GemCollectableGamePlay>();
    gem.ID = id;
    return gem;
}

FuelGallonCollectableGamePlay& FuelGallon(engine::Engine& engine, engine::Transform* parent,
                                          engine::Vector2 at) {
    engine::GameObject& object =
        Object(engine, "FuelGallon", parent, at, PickupPictures::FuelGallon());
    object.AddComponent<engine::BoxCollider2D>(
        engine::Vector2{PickupPictures::kGallonWidth, PickupPictures::kGallonHeight}, Trigger());
    return object.AddComponent<FuelGallonCollectableGamePlay>();
}

CoinBox& Box(engine::Engine& engine, engine::Transform* parent, engine::Vector2 at, int amount) {
    engine::GameObject& object =
        Object(engine, "CoinBox", parent, at, PickupPictures::ClosedCoinBox());
    object.AddComponent<engine::BoxCollider2D>(
        engine::Vector2{PickupPictures::kCoinBoxWidth, PickupPictures::kCoinBoxHeight}, Trigger());
    auto& animator = object.AddComponent<engine::render::Animator>();
    // The scale curve begins and ends at 1, so one cycle joins the next without a jump.
    animator.AddState("Idle", {1.0f, true, engine::render::Curve{{0, 1}, {0.5f, 1.06f}, {1, 1}}});
    // Swells to 1.3 within a tenth of a second.
    animator.AddState("Receive", {0.1f, false, engine::render::Curve{{0, 1}, {0.1f, 1.3f}}});
    animator.AddTrigger("Receive", "Receive");
    auto& box = object.AddComponent<CoinBox>();
    // The box gets pointers to components of its own object, so they belong together; the renderer
    // found below is the one Object added.
    box._highlightCoinBoxAnimator = &animator;
    box._coinBoxImage = object.GetComponent<engine::render::SpriteRenderer>();
    box.amount = amount;
    return box;
}

CollectableSwitchCollectableGamePlay& Switch(engine::Engine& engine, engine::Vector2 anchor) {
    // The anchor gets an object of its own as the switch's parent, so the anchor's position
    // remains available when the switch moves itself above it.
    engine::GameObject& point = engine.CreateObject("Switch point");
    point.transform().SetPosition({anchor.x, anchor.y, 0.0f});
    engine::GameObject& object =
        Object(engine, "Switch", &point.transform(), anchor, PickupPictures::Switch());
    return object.AddComponent<CollectableSwitchCollectableGamePlay>();
}

}  // namespace PickupObjects
