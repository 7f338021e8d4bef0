// The home screen drawn headless on each level tab, for a player with five missions and 1 200
// units of adventure roads behind them. The pictures are written for review
// (docs/screenshots/home-<tab>.png) when JADDE_HOME_PNG_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/home/LevelsShower.h"
#include "tests/menus/home/HomeFixture.h"

namespace home_test {
namespace {

class HomeLooksTest : public HomeMenuTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    void Draw() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    /// A pixel of an element's face beside its label (screen y up).
    SDL_Color Face(const engine::render::Image& frame, const engine::Component& element) const {
        const auto corners = engine::ui::RequireRect(element).GetWorldCorners();
        const engine::Vector2 size = corners[2] - corners[0];
        const engine::Vector2 at = corners[0] + engine::Vector2{size.x * 0.08f, size.y * 0.5f};
        return frame.PixelAt(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
    }
};

struct TabCase {
    const char* name;
    LevelType tab;
};

TEST_F(HomeLooksTest, EachTabIsDrawnChosenOverItsPart) {
    Progress progress = Finished(5);
    progress.adventureDistance = 1200;
    OpenMenu(progress);
    Draw();
    const LevelsShower& tabs = *Home()._levelsShower;
    for (const TabCase& c : {TabCase{"mission", LevelType::mission},
                             TabCase{"adventure", LevelType::adventure},
                             TabCase{"event", LevelType::Event}}) {
        Tap(c.tab == LevelType::mission     ? *tabs._taxiTabBtn
            : c.tab == LevelType::adventure ? *tabs._adventureTabBtn
                                            : *tabs._eventTabBtn);
        engine().Advance(2);  // the slide and the carousel's glide
        const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
        if (const char* folder = std::getenv("JADDE_HOME_PNG_DIR"))
            frame.SavePng((std::filesystem::path(folder) / ("home-" + std::string(c.name) + ".png")).string());
        // The chosen tab is drawn in the warm active look, the others in the cool one.
        for (const auto* tab : {tabs._taxiTabBtn.Get(), tabs._adventureTabBtn.Get(),
                                tabs._eventTabBtn.Get()}) {
            const SDL_Color colour = Face(frame, *tab);
            const bool chosen = (tab == tabs._taxiTabBtn.Get() && c.tab == LevelType::mission) ||
                                (tab == tabs._adventureTabBtn.Get() && c.tab == LevelType::adventure) ||
                                (tab == tabs._eventTabBtn.Get() && c.tab == LevelType::Event);
            EXPECT_EQ(colour.r > colour.b, chosen) << c.name;
        }
    }
}

}  // namespace
}  // namespace home_test
