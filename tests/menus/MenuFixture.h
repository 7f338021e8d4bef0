// A headless engine with the interface looks loaded, the shaped text measurer, and a sound
// manager that records what it plays.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteFile.h"
#include "engine/ui/ShapedTextMeasurer.h"
#include "menus/MenuTemplates.h"
#include "tests/engine/ui/UiFixture.h"

namespace menu_test {
namespace ui = engine::ui;

class RecordingAudio : public AudioManager {
public:
    void playSound(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

class MenuTest : public ui_test::UiTest {
protected:
    MenuTest() {
        engine::ui::TextMeasurer::SetCurrent(std::make_shared<engine::ui::ShapedTextMeasurer>());
        // The image library is the engine's, so each test's engine gets the sprites (drawn
        // once a process: the shapes are cached).
        const std::filesystem::path data = JADDE_DATA_DIR;
        engine::render::SpriteFile::Load(data / "ui" / "sprites.json", data);
        RegisterMenuTemplates(engine().templates());
        AddRecordingAudio();
    }
    /// The sounds the scene plays are recorded; a restart of the engine needs a new recorder.
    void AddRecordingAudio() {
        audio = &engine().CreateObject("Audio").AddComponent<RecordingAudio>();
        AudioManager::Instance = audio;
    }
    int Played(std::string_view name) const {
        return static_cast<int>(std::ranges::count(audio->played, std::string(name)));
    }
    /// The centre of an element in screen pixels, for taps.
    static engine::Vector2 CentreOf(engine::Component& element) {
        auto corners = ui::RequireRect(element).GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    RecordingAudio* audio = nullptr;
};

}  // namespace menu_test
