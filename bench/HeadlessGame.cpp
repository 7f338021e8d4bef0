// Headless games for benchmarks.
#include "bench/HeadlessGame.h"

#include <time.h>

#include <algorithm>
#include <stdexcept>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "driving/car/Car.h"
#include "engine/data/DataFileReader.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/level/LevelFile.h"
#include "driving/run/LevelHandler.h"
#include "driving/control/ScriptedPedals.h"
#include "engine/core/Log.h"

namespace bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
/// Frames after the gate opens for the car to land and settle on its wheels.
constexpr int kSettleFrames = 30;
/// A level whose run has not let the pedals start it (gate, intro clip, car) this long is broken.
constexpr int kMaxGateFrames = 600;

/// The game syncs its saves to disk (at the boot and at a run's end); on a shared disk each
/// sync waits for everyone's writes, tens of milliseconds, which measures neither the engine
/// nor the game. A memory file system, where there is one, keeps them out unless the figure is
/// what the syncs cost.
std::filesystem::path ScratchRoot(Scratch scratch) {
    std::error_code error;
    if (scratch == Scratch::Memory && std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

HeadlessGame::HeadlessGame(Drawing drawing, const std::string& folderName, game::Boot boot,
                           Folder folder, Scratch scratch)
    : target_(drawing == Drawing::On
                  ? std::make_unique<engine::render::OffscreenTarget>(kWidth, kHeight)
                  : nullptr),
      engine_(engine::EngineOptions{DataFolder(folderName, folder, scratch)}) {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterGame(engine_, boot);
    game::AddPlayModules(engine_, target_.get(), true);
    engine_.Start();
}

std::filesystem::path HeadlessGame::DataFolder(const std::string& name, Folder folder,
                                               Scratch scratch) {
    const auto dir = ScratchRoot(scratch) / ("jadde-bench-" + name);
    if (folder == Folder::Fresh) std::filesystem::remove_all(dir);
    return dir;
}

void HeadlessGame::Drive(const std::string& level, TestDrive::Pedals pedals) {
    // Started as a script even when nothing is held yet (the caller may hold the pedals later):
    // a scripted drive leaves out the story and the air-rotation lesson, which would hold the
    // run while the car stood still.
    TestDrive::Pedals script = pedals;
    script.right = true;
    TestDrive::Start(engine_, level, script);
    Hold(pedals);
    for (int frame = 0; frame < kMaxGateFrames && !Ready(); ++frame) engine_.AdvanceFrames(1);
    if (!Ready()) throw std::logic_error("the run of " + level + " never let the pedals start it");
    engine_.AdvanceFrames(kSettleFrames);
}

bool HeadlessGame::Ready() const {
    const InputSystemGamePlayManager* gate = InputSystemGamePlayManager::Instance.Get();
    const LevelHandler* run = LevelHandler::Instance.Get();
    return gate && gate->CanUseInput && run && run->CanRunGameplay() && run->carCS;
}

void HeadlessGame::Hold(TestDrive::Pedals pedals) {
    for (ScriptedPedals* script : engine_.FindObjectsOfType<ScriptedPedals>()) {
        script->holdRight = pedals.right;
        script->holdLeft = pedals.left;
    }
}

Car& HeadlessGame::car() const {
    const LevelHandler* run = LevelHandler::Instance.Get();
    Car* car = run ? run->carCS.Get() : nullptr;
    if (!car) throw std::logic_error("the level has no car");
    return *car;
}

bool HeadlessGame::Ended() const {
    const LevelHandler* run = LevelHandler::Instance.Get();
    return run && run->IsGamePlayEnded;
}

bool HeadlessGame::Finished() const {
    const LevelHandler* run = LevelHandler::Instance.Get();
    return run && run->__isDone;
}

double HeadlessGame::FrameSeconds() const { return 1.0 / engine_.targetFrameRate(); }

std::vector<std::string> AuthoredLevels() {
    std::vector<std::string> scenes;
    const std::filesystem::path folder = std::filesystem::path(JADDE_DATA_DIR) / "levels";
    for (const auto& file : engine::data::DataFileReader::FilesIn(folder, ".level.json"))
        scenes.push_back(LoadLevelFile(file).sceneName);
    return scenes;
}

namespace {
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

Stopwatch::Stopwatch() : wallStart_(std::chrono::steady_clock::now()), cpuStart_(ProcessCpuSeconds()) {}

double Stopwatch::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

double Stopwatch::cpuSeconds() const { return ProcessCpuSeconds() - cpuStart_; }

Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.5), at(0.99), samples.back()};
}

}  // namespace bench
