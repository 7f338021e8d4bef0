// Start-up of the game as `game --headless` boots it (no backend host, a device in the +03:30
// zone, so no notice waits for an answer): from the engine's construction to the first drawn
// frame of the loading screen, and on to the first frame of the first scene with the loading
// screen gone: the first mission for a new player, the main menu for a returning one. Frames run on the virtual clock at the game's 61 per second, so the loading
// screen's 2 s minimum costs only the frames drawn during it; `over_minimum_ms` is the wall time
// the player waits beyond those 2 s: everything before the scene load starts, the load itself
// when it takes more than 2 s, and the first frame of the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "core/DataManager.h"
#include "core/SceneLoader.h"
#include "engine/platform/Services.h"
#include "engine/platform/TimeZone.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 61.0;
constexpr int kFrameLimit = 2000;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool LoadingScreenShown() {
    const SceneLoader* loader = SceneLoader::Instance.Get();
    return loader && loader->_canvasLoading && loader->_canvasLoading->activeInHierarchy();
}

enum class Player { New, Returning };

/// A data folder of a player who has played a mission, as a first boot leaves it.
void PrepareReturningPlayer(const std::string& folder) {
    HeadlessGame first(Drawing::Off, folder, game::Boot::Stay);
    DataSaving::DataManager::Instance->SaveMissionsLevelsData({MissionLevelData{}});
}

/// Boots as `player` until the first scene shows without the loading screen; `expected` is the
/// scene that boot must reach.
void MeasureStartup(benchmark::State& state, Player player, const std::string& expected) {
    using namespace std::chrono_literals;
    engine::platform::Services::SetTimeZone(
        std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
    const std::string folder = player == Player::New ? "startup" : "startup-returning";
    if (player == Player::Returning) PrepareReturningPlayer(folder);
    std::vector<double> toLoading, toLoadStart, load, firstSceneFrame, over;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        HeadlessGame game(Drawing::On, folder, game::Boot::ToFirstScene,
                          player == Player::New ? Folder::Fresh : Folder::Kept);
        const std::string bootScene = game.engine().activeScene().name();
        game.engine().Tick(kFrame);
        if (!LoadingScreenShown()) {
            state.SkipWithError("the first frame shows no loading screen");
            return;
        }
        toLoading.push_back(MsSince(start));
        // The load starts when the percentage loses its blank ("30 %" becomes "30%").
        int frames = 0;
        while (SceneLoader::Instance->_loadingText->text() == "30 %" && ++frames < kFrameLimit)
            game.engine().Tick(kFrame);
        toLoadStart.push_back(MsSince(start));
        const Clock::time_point loadStart = Clock::now();
        while (game.engine().activeScene().name() == bootScene && ++frames < kFrameLimit)
            game.engine().Tick(kFrame);
        load.push_back(MsSince(loadStart));
        while (LoadingScreenShown() && ++frames < kFrameLimit) game.engine().Tick(kFrame);
        const Clock::time_point lastFrame = Clock::now();
        game.engine().Tick(kFrame);
        firstSceneFrame.push_back(MsSince(lastFrame));
        if (frames >= kFrameLimit || game.engine().activeScene().name() != expected) {
            state.SkipWithError(("the boot never reached " + expected).c_str());
            return;
        }
        over.push_back(toLoadStart.back() + std::max(0.0, load.back() - 2000.0) +
                       firstSceneFrame.back());
    }
    state.counters["to_loading_screen_ms"] = SpreadOf(toLoading).median;
    state.counters["to_load_start_ms"] = SpreadOf(toLoadStart).median;
    state.counters["scene_load_ms"] = SpreadOf(load).median;
    state.counters["first_scene_frame_ms"] = SpreadOf(firstSceneFrame).median;
    state.counters["over_minimum_ms"] = SpreadOf(over).median;
    // The slowest boot of the run beside the median, so that an outlier shows as one.
    state.counters["over_minimum_max_ms"] = SpreadOf(over).max;
    state.counters["target_over_minimum_ms"] = 300;
    engine::platform::Services::ResetToDefaults();
}

void BM_StartupToFirstScene(benchmark::State& state) {
    MeasureStartup(state, Player::New, "M 1 T");
}
BENCHMARK(BM_StartupToFirstScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupToMainMenu(benchmark::State& state) {
    MeasureStartup(state, Player::Returning, std::string(SceneLoader::kMainMenuScene));
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bench
