// Builds the intro clip layer of a level: its canvas, the screen and the player.
#include "driving/hud/IntroVideoSection.h"

#include "driving/hud/LevelMenus.h"
#include "driving/hud/TimeLineVideoController.h"
#include "driving/level/LevelFile.h"
#include "engine/core/Engine.h"
#include "menus/MenuScreens.h"

namespace IntroVideoSection {
namespace {

using Slots = ScreenSlots<TimeLineVideoController>;

/// Over the HUD (20), under the level's menus (30), so a pause still shows above the clip.
constexpr int kSortOrder = 25;

const Slots& LayerSlots() {
    using D = TimeLineVideoController;
    static const Slots slots({
        Slots::Bind("intro_video", &D::_canvas),
        Slots::Bind("intro_video_picture", &D::_picture),
        Slots::Bind("intro_video_over", &D::_overBtn),
        Slots::Bind("intro_video_skip", &D::_skipBtn),
    });
    return slots;
}

struct Def final : LevelSectionDef {
    /// A file name in data/video/.
    std::string clip;

    void Build(engine::Engine& engine, const LevelFile& level) const override {
        engine::GameObject& root = LevelMenus::AddCanvas(engine, "Intro Video (Canvas)", kSortOrder);
        auto& controller = root.AddComponent<TimeLineVideoController>();
        menu_screens::Build(root, kScreen, LayerSlots(), controller);
        // On the layer itself: hiding the layer ends the playback.
        auto& player = controller._canvas->AddComponent<engine::video::VideoPlayer>();
        player.url = std::filesystem::path(level.source).parent_path().parent_path() / "video" / clip;
        controller._videoPlayer = &player;
    }
};

}  // namespace

LevelSection Section() {
    return {kKey, [](const engine::data::DataFileReader& section) {
                auto def = std::make_shared<Def>();
                def->clip = section.Name("clip");
                // A name, never a path: the clip stays inside the data folder.
                if (def->clip.find_first_of("/\\") != std::string::npos || def->clip == "." ||
                    def->clip == "..")
                    section.Fail("clip", "a file name in data/video, not a path");
                return def;
            }};
}

void CheckScreen(const ScreenLayout& layout) { LayerSlots().Check(layout); }

}  // namespace IntroVideoSection
