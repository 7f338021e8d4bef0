// The wheel drawn from its look file on a car built from its template: the tire in the car's tire
// colour, the hub disk in its rim colour turning with the body, the fitted rim's picture in place
// of the look's drawn rim and its highlight kept upright.
#include <gtest/gtest.h>

#include "driving/car/CarTemplateDef.h"
#include "driving/car/WheelLook.h"
#include "driving/car/WheelSpriteRotation.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

using WheelLookTest = DrivingTest;

SDL_Color Centre(const engine::GameObject& part) {
    const auto& image = part.GetComponent<engine::render::SpriteRenderer>()->sprite()->image();
    return image.PixelAt(image.width() / 2, image.height() / 2);
}

TEST_F(WheelLookTest, TheWheelIsDrawnInTheCarsColorsWithItsTurningParts) {
    const CarTemplateDef taxi = LoadCarTemplate(kData / "cars" / "taxi.json");
    Car& car = Drive(FlatTrack());
    std::map<std::string, const engine::GameObject*> parts;
    for (const engine::Transform* child : car.rightWheel->transform().children())
        parts[child->gameObject().name()] = &child->gameObject();
    ASSERT_TRUE(parts.contains("Tire") && parts.contains(WheelLook::kDisk) &&
                parts.contains(WheelLook::kRing) && parts.contains(WheelLook::kRingHighlight));
    EXPECT_FALSE(parts.contains("Rim") || parts.contains("Spoke")) << "the picture replaces them";
    EXPECT_NE(parts[WheelLook::kDisk]->GetComponent<WheelDiskRotationSeter>(), nullptr);
    EXPECT_NE(parts[WheelLook::kRingHighlight]->GetComponent<WheeHighlightRotationSeter>(),
              nullptr);
    // The centre row of a shaded shape is a tenth darker than its colour.
    const SDL_Color tire = taxi.front.tireColor.ToSdl();
    EXPECT_NEAR(Centre(*parts["Tire"]).g, tire.g * 0.9, 2);
    EXPECT_NE(Centre(*parts["Tire"]).r, Centre(*parts[WheelLook::kDisk]).r);
}

}  // namespace
}  // namespace driving_test
