// Builds the engine, opens the window when asked and runs the frame loop.
#include "app/GameRunner.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/GameSetup.h"
#include "core/AesExample.h"
#include "driving/pickups/ItemPlacement.h"
#include "driving/props/PropLooks.h"
#include "driving/tools/TestDrive.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFileReader.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderModule.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/ShapedTextMeasurer.h"
#include "engine/ui/UiPainter.h"
#include "engine/video/ClipRecorder.h"
#include "engine/video/VideoError.h"

namespace game {
namespace {
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
/// Recorded clips: a third of the frame rate at three eighths of the size keeps a few seconds
/// well under a megabyte.
constexpr int kClipFrameStep = 3;
constexpr engine::video::EncoderSettings kClipSettings{
    .width = 480, .height = 270, .rateNumerator = 61, .rateDenominator = kClipFrameStep,
    .bitRate = 900'000};

/// The data folder (the user's one when `folder` is empty), made ready and locked for this
/// process before anything in it is read; on failure prints the one line that says why and what
/// to do, and returns nothing.
std::optional<std::filesystem::path> ClaimDataFolder(std::filesystem::path folder,
                                                     std::optional<engine::DataFolderLock>& lock) {
    try {
        if (folder.empty())
            folder = engine::DefaultDataFolder(kAppFolderName);
        else
            engine::PrepareDataFolder(folder);
        lock.emplace(folder);
        return folder;
    } catch (const engine::FolderRefused& e) {
        std::fprintf(stderr, "game: %s or start with --data-dir DIR\n", e.what());
        return std::nullopt;
    }
}

}  // namespace

void LoadSounds(engine::audio::ClipLibrary& clips, const std::filesystem::path& folder) {
    // Every recipe file must load: a bad one stops the start rather than leaving sounds out.
    for (const auto& file : engine::data::DataFileReader::FilesIn(folder, ".json"))
        clips.LoadFile(file);
    // A recorded sound that cannot be used is reported and left out; the game plays on.
    for (const char* recorded : {".wav", ".ogg"})
        for (const auto& file : engine::data::DataFileReader::FilesIn(folder, recorded))
            clips.LoadSoundFile(file);
}

void AddPlayModules(engine::Engine& engine, engine::render::RenderTarget* target, bool headless,
                    bool withInterface) {
    if (target) {
        // Cameras first, then the interface over them.
        auto renderer = std::make_unique<engine::render::RenderModule>(*target);
        if (withInterface) renderer->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine.AddModule(std::move(renderer));
    }
    engine::ui::TextMeasurer::SetCurrent(std::make_shared<engine::ui::ShapedTextMeasurer>());
    auto audio =
        headless ? engine::audio::AudioSystem::Headless() : engine::audio::AudioSystem::ForWindow();
    LoadSounds(audio->clips(), std::filesystem::path(JADDE_DATA_DIR) / "sounds");
    engine.AddModule(std::move(audio));
    engine.AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::net::Http::Install(engine);
}

int RunGame(const CommandLine& options) {
    if (!options.fillLevel.empty()) {
        std::printf("%s\n", LevelFill::Fill(options.fillLevel).c_str());
        return 0;
    }
    engine::Log::SetConsoleVerbose(options.verbose);
    PropLooks::showTriggerAreas = options.debugView;
    // From the start: a signal while the game loads still quits orderly at the first frame.
    const engine::QuitOnSignals quitOnSignals;
    std::optional<engine::DataFolderLock> lock;
    const auto dataDir = ClaimDataFolder(options.dataDir, lock);
    if (!dataDir) return 1;
    engine::Subscription inputFeed;
    // Headless frames go to a surface in memory (none without drawing); it outlives the engine
    // that draws into it.
    std::unique_ptr<engine::render::OffscreenTarget> offscreen;
    if (options.headless && options.draw)
        offscreen = std::make_unique<engine::render::OffscreenTarget>(kWindowWidth, kWindowHeight);
    engine::Engine engine(engine::EngineOptions{*dataDir});
    // Checked before the game reads a saved value: parts of the wrong length would make every
    // one of them fail to decrypt, and the save would be wiped.
    if (const auto problem = AesExample::SettingsProblem()) {
        std::fprintf(stderr, "game: %s\n", problem->c_str());
        return 1;
    }
    // A test drive loads its level itself: the boot stays in the boot scene.
    RegisterGame(engine, options.level.empty() ? Boot::ToFirstScene : Boot::Stay);

    engine::render::RenderTarget* target = offscreen.get();
    if (!options.headless) {
        auto window = std::make_unique<engine::platform::DesktopWindow>();
        if (!window->Open("Jadde", kWindowWidth, kWindowHeight, engine.vSync(), true)) {
            std::fprintf(
                stderr,
                "game: cannot open a window (%s); use --headless to run without a display\n",
                window->error().c_str());
            return 1;
        }
        target = window.get();
        inputFeed = window->eventReceived().Subscribe([](const SDL_Event& event) {
            engine::Input& input = engine::Input::Current();
            input.Feed(event);
            // Keys held when the window lost focus would otherwise stay held.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input.ReleaseAll();
        });
        engine.AddModule(std::move(window));
    }
    // A recorded clip shows the world alone: pedals and counters would look like play.
    AddPlayModules(engine, target, options.headless, options.recordClip.empty());
    if (!options.recordClip.empty()) {
        try {
            engine.AddModule(std::make_unique<engine::video::ClipRecorder>(
                *offscreen, options.recordClip, kClipSettings, kClipFrameStep));
        } catch (const engine::video::VideoError& e) {
            std::fprintf(stderr, "game: %s\n", e.what());
            return 1;
        }
    }
    engine::platform::Services::SetDevice(
        std::make_unique<engine::platform::DesktopDeviceInfo>(JADDE_VERSION));
    engine.Start();
    ThrowIfDataFailed(engine);
    if (!options.level.empty())
        TestDrive::Start(engine, options.level,
                         {options.holdRight, options.holdLeft, options.skilled},
                         options.headless && options.frames < 0, options.car);
    if (options.headless)
        engine::RunVirtualTime(engine, options.frames);
    else
        engine::RunRealTime(engine, options.frames);
    if (!options.level.empty()) std::printf("%s\n", TestDrive::Outcome().c_str());
    if (!options.screenshot.empty()) {
        engine::render::ReadPixels(offscreen->renderer()).SavePng(options.screenshot);
    }
    return 0;
}

}  // namespace game
