// Shape sprites: parts that look the same share one sprite, so its picture is made and uploaded
// once however many of them a scene holds.
#include <gtest/gtest.h>

#include <map>
#include <set>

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
    EXPECT_EQ(spritesByPart["Rim"].size(), 1u);
    EXPECT_NE(*spritesByPart["Tire"].begin(), *spritesByPart["Rim"].begin());
}

}  // namespace
}  // namespace driving_test
