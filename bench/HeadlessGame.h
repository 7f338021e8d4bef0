// A headless game set up as `game --headless` (or `--no-draw`) sets itself up, in a fresh data
// folder (or a kept one), for benchmarks that drive levels or boot. One at a time: the game keeps global instances.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "driving/tools/TestDrive.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTarget.h"

class Car;

namespace bench {

enum class Drawing { On, Off };
/// A fresh data folder, or the one the last game of that name left (a returning player).
enum class Folder { Fresh, Kept };
/// Where the data folder lies: in memory, which keeps the disk's syncs out of the figures, or on
/// disk, for figures of what the syncs cost.
enum class Scratch { Memory, Disk };

class HeadlessGame {
public:
    /// The game as `game --headless` starts it; with Boot::Stay (drives) the boot scene stays.
    HeadlessGame(Drawing drawing, const std::string& folderName,
                 game::Boot boot = game::Boot::Stay, Folder folder = Folder::Fresh,
                 Scratch scratch = Scratch::Memory);

    engine::Engine& engine() { return engine_; }

    /// Loads `level` as a scripted drive (without its story or lesson), with the pedals held as
    /// asked, and runs frames until the pedals' gate is open, any intro clip is over and the car
    /// has come to rest on the road; throws std::logic_error when the run has not let the pedals
    /// start it after ten seconds.
    void Drive(const std::string& level, TestDrive::Pedals pedals);
    /// Holds the pedals from now on.
    void Hold(TestDrive::Pedals pedals);

    /// The car of the running level; throws std::logic_error without one.
    Car& car() const;
    /// The run ended (finish or loss) and its panel is up.
    bool Ended() const;
    bool Finished() const;

    /// Seconds of game time per frame.
    double FrameSeconds() const;

private:
    /// The pedals' gate is open, the run may start (an intro clip is over) and the car is in the
    /// level.
    bool Ready() const;
    static std::filesystem::path DataFolder(const std::string& name, Folder folder,
                                            Scratch scratch);

    // The surface outlives the engine that draws into it.
    std::unique_ptr<engine::render::OffscreenTarget> target_;
    engine::Engine engine_;
};

/// Every authored level's scene name (data/levels), in file order.
std::vector<std::string> AuthoredLevels();

/// Median, 99th percentile and maximum of a sample of durations (any unit).
struct Spread {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
Spread SpreadOf(std::vector<double> samples);

/// Wall and process CPU seconds since it was made. The timed loops neither sleep nor wait for
/// the disk, so on a quiet machine the two agree; on a loaded one the CPU time is the figure
/// that other processes do not disturb.
class Stopwatch {
public:
    Stopwatch();
    double wallSeconds() const;
    double cpuSeconds() const;

private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_;
};

}  // namespace bench
