// The mission carousel drawn headless with the game's catalogue, three missions finished and the
// next one centred. The picture is written for review (docs/screenshots/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/DataManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/levelcells/MissionItemRecycler.h"
#include "tests/menus/carousel/CarouselFixture.h"

namespace carousel_test {
namespace {

class LevelCarouselShowcaseTest : public CarouselTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    LevelCarouselShowcaseTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    /// Of a point in the banner's sky, clear of the lock.
    int BannerBrightness(const engine::render::Image& frame, const ui::Image& banner) const {
        const auto corners = ui::RequireRect(banner).GetWorldCorners();
        const engine::Vector2 size = corners[2] - corners[0];
        const engine::Vector2 at = corners[0] + engine::Vector2{size.x * 0.15f, size.y * 0.85f};
        const SDL_Color c =
            frame.PixelAt(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
        return c.r + c.g + c.b;
    }
};

TEST_F(LevelCarouselShowcaseTest, MissionsAroundTheNextOne) {
    auto& root = engine().CreateObject("GameManager");
    root.AddComponent<DataSaving::DataManager>();
    auto& progress = root.AddComponent<LevelsDataManagers>();
    progress.catalogue = LevelCatalogue::Load(std::filesystem::path(JADDE_DATA_DIR) / "levels" /
                                              "catalogue.json");
    progress.InitializeDatas();
    for (int id = 0; id < 3; ++id) {
        auto record = std::make_shared<MissionLevelData>();
        record->ID = id;
        record->D = 1;
        progress.MissionLevelDatas.push_back(record);
    }
    MakeWith<ui::Image>("Backdrop", MakeCanvas("Home", -1),
                        ui_test::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}})
        .SetColor(engine::render::Color::FromBytes(0x3E, 0x7C, 0xB1));
    RecyclableScroll& scroll = MakeCarousel(level_lists::kMissionCarousel, 1200);
    scroll.Initialize(static_cast<int>(progress.catalogue.missions.size()));
    scroll.GotoPos(3);
    engine().Advance(3);

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_CAROUSEL_PNG")) frame.SavePng(file);
    const auto& next = dynamic_cast<MissionItemRecycler&>(*CellOf(scroll, 3));
    const auto& locked = dynamic_cast<MissionItemRecycler&>(*CellOf(scroll, 4));
    const auto& lockedTaxi = dynamic_cast<MissionItemRecycler&>(*CellOf(scroll, 5));
    // The centred cell is larger and stands clear of its neighbours.
    const auto centre = ui::RequireRect(next).GetWorldCorners();
    const auto right = ui::RequireRect(locked).GetWorldCorners();
    const auto left = ui::RequireRect(*CellOf(scroll, 2)).GetWorldCorners();
    EXPECT_GT(centre[2].x - centre[0].x, right[2].x - right[0].x);
    EXPECT_LT(centre[2].x, right[0].x);
    EXPECT_LT(left[2].x, centre[0].x);
    // A locked taxi mission is shaded over its banner; the next one, a taxi too, is not.
    EXPECT_LT(BannerBrightness(frame, *lockedTaxi._banarImg) * 2,
              BannerBrightness(frame, *next._banarImg));
}

}  // namespace
}  // namespace carousel_test
