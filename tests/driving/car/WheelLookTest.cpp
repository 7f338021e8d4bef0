// The wheel drawn from its look file on a car built from its template: every part in the car's
// tire and rim colours, the disk turning with the body and the highlight kept upright.
#include <gtest/gtest.h>

#include "driving/car/CarTemplateDef.h"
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
    ASSERT_TRUE(parts.contains("Tire") && parts.contains("Rim") && parts.contains("Disk") &&
                parts.contains("Highlight"));
    EXPECT_NE(parts["Disk"]->GetComponent<WheelDiskRotationSeter>(), nullptr);
    EXPECT_NE(parts["Highlight"]->GetComponent<WheeHighlightRotationSeter>(), nullptr);
    // The centre row of a shaded shape is a tenth darker than its colour.
    const SDL_Color tire = taxi.front.tireColor.ToSdl(), rim = taxi.front.rimColor.ToSdl();
    EXPECT_NEAR(Centre(*parts["Rim"]).r, rim.r * 0.9, 2);
    EXPECT_NEAR(Centre(*parts["Rim"]).b, rim.b * 0.9, 2);
    EXPECT_NE(Centre(*parts["Tire"]).r, Centre(*parts["Rim"]).r);
    EXPECT_NEAR(Centre(*parts["Tire"]).g, tire.g * 0.9, 2);
}

}  // namespace
}  // namespace driving_test
