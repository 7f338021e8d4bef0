// Registries of names belong to one engine: what one engine named, the next one never sees, and
// a call with no engine running fails instead of filling a table nobody owns.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SortingLayers.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

using render::Image;
using render::ImageLibrary;
using render::SortingLayers;

/// A registry of the kind the game keeps per engine.
struct CarNames {
    std::vector<std::string> names;
};

// The static calls on Layers, SortingLayers and ImageLibrary work on the engine that is running.
// The tests use Restart to replace that engine and Stop to be left without one.
class EngineRegistriesTest : public test_support::HeadlessEngineTest {};

TEST_F(EngineRegistriesTest, NamesGivenInOneEngineAreUnknownToTheNext) {
    Layers::SetName(9, "Cars");
    SortingLayers::Set("Front", 5);
    auto badge = std::make_shared<const Image>(2, 2);
    // A weak pointer shows when the picture dies without keeping it alive. The only strong
    // reference moves into the library on the next line.
    const std::weak_ptr<const Image> badgeLife = badge;
    ImageLibrary::Register("badge", std::move(badge));
    // The test keeps this picture itself, so a failed lookup after the restart means the table
    // entry is gone, not the picture.
    const auto photo = std::make_shared<const Image>(2, 2);
    const std::uint64_t photoId = ImageLibrary::RegisterTexture(photo);
    engine().Registry<CarNames>().names.push_back("taxi");

    // These checks come before the restart because finding nothing afterwards proves something
    // only if the names were known before.
    ASSERT_EQ(Layers::NameToLayer("Cars"), 9);
    ASSERT_EQ(SortingLayers::OrderOf("Front"), 5);
    ASSERT_NE(ImageLibrary::Find("badge"), nullptr);
    ASSERT_EQ(ImageLibrary::FindTexture(photoId), photo);

    // From here engine() is the new engine, and references taken from the old one must not be
    // used.
    Restart();

    EXPECT_EQ(Layers::NameToLayer("Cars"), -1);
    EXPECT_EQ(Layers::LayerToName(9), "");
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast) << "built-in names";
    // An unknown layer gives nullopt, not 0, because 0 is a real order: the default layer has it.
    EXPECT_EQ(SortingLayers::OrderOf("Front"), std::nullopt);
    EXPECT_EQ(SortingLayers::OrderOf(SortingLayers::kDefault), 0);
    EXPECT_EQ(ImageLibrary::Find("badge"), nullptr);
    EXPECT_TRUE(badgeLife.expired()) << "the pictures end with their engine";
    EXPECT_EQ(ImageLibrary::FindTexture(photoId), nullptr) << "though the picture still lives";
    // Asking for a registry the new engine has not used yet creates an empty one.
    EXPECT_TRUE(engine().Registry<CarNames>().names.empty());
}

// Reading and writing both throw, and so does looking up the built-in name "Default", which any
// running engine would know.
TEST_F(EngineRegistriesTest, WithoutAnEngineEveryRegistryCallThrows) {
    Stop();
    EXPECT_THROW(Layers::NameToLayer("Default"), std::logic_error);
    EXPECT_THROW(Layers::SetName(9, "Cars"), std::logic_error);
    EXPECT_THROW(SortingLayers::OrderOf("Default"), std::logic_error);
    EXPECT_THROW(SortingLayers::Set("Front", 5), std::logic_error);
    EXPECT_THROW(ImageLibrary::Find("badge"), std::logic_error);
    EXPECT_THROW(ImageLibrary::Register("badge", std::make_shared<const Image>(2, 2)),
                 std::logic_error);
}

}  // namespace
}  // namespace engine
