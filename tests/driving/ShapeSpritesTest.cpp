// Shape sprites: parts that look the same share one sprite, so its picture is made and uploaded
// once however many of them a scene holds.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "driving/car/WheelLook.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using ShapeSpritesTest = DrivingTest;

TEST_F(ShapeSpritesTest, TheCarsWheelsShareTheirPicturesAndOtherPartsKeepTheirOwn) {
    Car& car = Drive({{-20.0f, 0.0f}, {300.0f, 0.0f}});
    std::map<std::string, std::set<const engine::render::Sprite*>> spritesByPart;
    for (auto* renderer :
         car.gameObject().GetComponentsInChildren<engine::render::SpriteRenderer>())
        spritesByPart[renderer->gameObject().name()].insert(renderer->sprite().get());
    ASSERT_TRUE(spritesByPart.contains("Tire"));
    EXPECT_EQ(spritesByPart["Tire"].size(), 1u) << "the taxi's front and back wheels are alike";
    std::set<const engine::render::Image*> rimPictures;
    for (const engine::render::Sprite* rim : spritesByPart[WheelLook::kRing])
        rimPictures.insert(&rim->image());
    EXPECT_EQ(rimPictures.size(), 1u) << "both wear the taxi's own rim, made once";
    EXPECT_FALSE(rimPictures.contains(&(*spritesByPart["Tire"].begin())->image()));
}

}  // namespace
}  // namespace driving_test
