// Shape looks: a look is put on an object as one child per part, stretched to the size the game
// gives, tinted with the object's colours and ordered after its base order; a file is refused
// with the field when it names a look nothing draws, misses one or uses a tint it is not given.
#include <gtest/gtest.h>

#include "engine/data/DataFileReader.h"
#include "engine/render/ShapeLooks.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::render {
namespace {

constexpr const char* kSign = R"({"looks": [{"name": "sign", "parts": [
    {"name": "Pole", "shape": "box", "size": [0.1, 1], "position": [0, -0.5], "radius": 0.05,
     "color": "FFFFFF", "tint": "paint"},
    {"name": "Board", "shape": "polygon", "points": [[0, 0], [1, 0], [0, 0.5]],
     "color": "FF000080", "order": 2, "rotation": 90}]}]})";

const std::vector<LookUse> kSignUse{{"sign", {"paint"}}};

using ShapeLooksTest = test_support::HeadlessEngineTest;

TEST_F(ShapeLooksTest, PartsAreStretchedTintedAndOrderedOnChildren) {
    ShapeLooks::LoadText(kSign, "looks.json", kSignUse);
    const ShapeLook* look = ShapeLooks::Find("sign");
    ASSERT_NE(look, nullptr);
    GameObject& object = engine().CreateObject("Sign");
    const auto parts = ShapeLooks::Add(object, *look, {2.0f, 4.0f}, 30,
                                       {{"paint", Color{0.5f, 1.0f, 0.25f, 1.0f}}});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->name(), "Pole");
    EXPECT_EQ(parts[0]->transform().parent(), &object.transform());
    const auto* pole = parts[0]->GetComponent<SpriteRenderer>();
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->sortingOrder(), 30);
    // 0.2 × 4 units at 100 pixels a unit, centred 2 units below the object.
    EXPECT_EQ(pole->sprite()->image().width(), 20);
    EXPECT_EQ(pole->sprite()->image().height(), 400);
    EXPECT_FLOAT_EQ(pole->sprite()->pivot().y, 1.0f);
    // The tint times the part's white, under the shape's own shading.
    const SDL_Color tinted = pole->sprite()->image().PixelAt(10, 200);
    EXPECT_NEAR(2 * tinted.r, tinted.g, 2);
    EXPECT_NEAR(4 * tinted.b, tinted.g, 4);

    const auto* board = parts[1]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(board->sortingOrder(), 32);
    EXPECT_EQ(board->sprite()->image().width(), 200);
    EXPECT_EQ(board->sprite()->image().height(), 200);
    EXPECT_FLOAT_EQ(parts[1]->transform().localRotation(), 90.0f);
}

TEST_F(ShapeLooksTest, AFileIsCheckedAgainstTheLooksTheGameDraws) {
    struct Case {
        std::vector<LookUse> uses;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {{}, kSign, "looks.json: /looks/0/name: no look of this name is drawn"},
        {{{"sign", {"paint"}}, {"gate", {}}},
         kSign,
         "looks.json: /looks: the look 'gate' is missing"},
        {{{"sign", {}}}, kSign, "looks.json: /looks/0/parts/0/tint: unknown value 'paint'"},
        {kSignUse,
         R"({"looks": [{"name": "sign", "parts": [{"shape": "circle", "radius": 1, "color": "FFFFFF", "colour": "000000"}]}]})",
         "looks.json: /looks/0/parts/0/colour: unknown key"},
        {kSignUse,
         R"({"looks": [{"name": "sign", "parts": [{"shape": "circle", "radius": 1, "color": "FFFFFF"}]},
                       {"name": "sign", "parts": [{"shape": "circle", "radius": 1, "color": "FFFFFF"}]}]})",
         "looks.json: /looks/1/name: the name is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ShapeLooks::LoadText(c.json, "looks.json", c.uses);
            ADD_FAILURE() << "accepted";
        } catch (const engine::data::DataFileError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace engine::render
