// Where a tutorial step puts its highlight and its hand around a control.
#include <gtest/gtest.h>

#include "menus/tutorial/TutorialGeometry.h"

namespace {

using namespace tutorial_geometry;
using Side = IndicatorRelativePosition;

// Checks the placement maths with plain tables of inputs and results, without a menu or an engine.
// Direction turns a side into a sign for each axis, Grown widens a control's area by its margins,
// and HandBeside places the hand beyond those margins and aims it back. The value 8, outside the
// eight sides listed, must give a zero vector.
TEST(TutorialGeometryTest, EachSideStandsForItsDirectionWithTheDiagonalsNotNormalised) {
    const struct {
        Side side;
        engine::Vector2 direction;
    } cases[] = {
        {Side::Up, {0, 1}},       {Side::Down, {0, -1}},     {Side::Left, {-1, 0}},
        {Side::Right, {1, 0}},    {Side::UpLeft, {-1, 1}},   {Side::UpRight, {1, 1}},
        {Side::DownLeft, {-1, -1}}, {Side::DownRight, {1, -1}}, {static_cast<Side>(8), {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Direction(c.side).x, c.direction.x) << static_cast<int>(c.side);
        EXPECT_EQ(Direction(c.side).y, c.direction.y) << static_cast<int>(c.side);
    }
}

// An Area holds its size first and its position second. The margins run left, right, top, bottom:
// each axis grows by the sum of its two, and the centre moves by half of right minus left or top
// minus bottom, cut toward zero. So {10, 10, 3, 0} turns 200 by 80 into 220 by 83 and moves y by 3
// / 2 = 1, to 51.
TEST(TutorialGeometryTest, MarginsGrowTheRectAndShiftItByTheirIntegerHalfDifference) {
    const Area button{{200, 80}, {100, 50}};
    const struct {
        TutorialMargins margins;
        Area grown;
    } cases[] = {
        {{0, 5, 0, 0}, {{205, 80}, {102, 50}}},    // 5 / 2 is 2
        {{5, 0, 0, 0}, {{205, 80}, {98, 50}}},     // -5 / 2 is -2
        {{10, 10, 3, 0}, {{220, 83}, {100, 51}}},
        {{0, 0, 0, 7}, {{200, 87}, {100, 47}}},
    };
    for (const auto& c : cases) {
        const Area grown = Grown(button, c.margins);
        EXPECT_EQ(grown.size.x, c.grown.size.x);
        EXPECT_EQ(grown.size.y, c.grown.size.y);
        EXPECT_EQ(grown.position.x, c.grown.position.x);
        EXPECT_EQ(grown.position.y, c.grown.position.y);
    }
}

// The hand sits at half the button's size plus the margin on that side: up right gives 100 + 6 =
// 106 and 40 + 8 = 48. The rotation is the angle of the opposite direction, so (-1, -1) gives -135
// degrees.
TEST(TutorialGeometryTest, TheHandStandsBesideItsButtonPointingBackAtIt) {
    const Area button{{200, 80}, {0, 0}};
    const TutorialMargins margins{4, 6, 8, 10};
    const struct {
        Side side;
        engine::Vector2 at;
        float rotation;
    } cases[] = {
        // Up right: beyond the right and top margins, pointing down-left.
        {Side::UpRight, {106, 48}, -135},
        {Side::Up, {0, 48}, -90},
        {Side::Left, {-104, 0}, 0},
        {Side::DownLeft, {-104, -50}, 45},
    };
    for (const auto& c : cases) {
        const Hand hand = HandBeside(button, margins, c.side);
        EXPECT_FLOAT_EQ(hand.position.x, c.at.x) << static_cast<int>(c.side);
        EXPECT_FLOAT_EQ(hand.position.y, c.at.y) << static_cast<int>(c.side);
        EXPECT_NEAR(hand.rotation, c.rotation, 1e-4f) << static_cast<int>(c.side);
        // A diagonal is not normalised, so the swing covers 20 on both axes: from (106, 48) to
        // (86, 28).
        const engine::Vector2 d = Direction(c.side);
        // It swings 20 units toward the button.
        EXPECT_FLOAT_EQ(hand.swingTo.x, c.at.x - 20 * d.x);
        EXPECT_FLOAT_EQ(hand.swingTo.y, c.at.y - 20 * d.y);
    }
}

}  // namespace
