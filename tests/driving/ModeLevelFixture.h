// Fixture of the mode tests: a flat level scene with a "mode" section, a selected catalogue
// level, and every coin payment of the run recorded in order.
#pragma once

#include <functional>
#include <utility>

#include "driving/level/LevelModeSection.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {

/// A loss menu that remembers why the run was lost.
class LossRecordingScreen : public UIManagerLevel {
public:
    void ShowLossMenu(const Level&, CauseOfLoss cause) override { causes.push_back(cause); }
    std::vector<CauseOfLoss> causes;
};

class ModeLevelTest : public DrivingTest {
protected:
    using Payment = std::pair<std::string, int>;

    /// Loads a flat level (start at x 0, end at x 600) whose mode section is `mode`, with
    /// `selected` as the selected level; `extra` adds objects to the scene before it wakes and
    /// `pickups` is the level's pickups section, if any.
    void Load(nlohmann::json mode, std::shared_ptr<Level> selected, const std::string& car,
              std::function<void(engine::Engine&)> extra = {}, nlohmann::json pickups = {}) {
        LevelFile level;
        level.source = levelSource;
        level.sceneName = "Mode track " + std::to_string(++scenes_);
        level.start = {0.0f, 2.5f};
        level.end = {600.0f, 0.0f};
        level._coinForAirTimeUnit = {5};
        level.tracks.push_back({{{-50, 0}, {700, 0}}, "FarmGround", 1.0f, 0.0f, -100.0f, {}, {}});
        nlohmann::json sections = moreSections;
        sections["mode"] = std::move(mode);
        if (!pickups.is_null()) sections["pickups"] = std::move(pickups);
        ReadSections(sections, level);
        engine().sceneRegistry().Register(level.sceneName, [level, extra](engine::Engine& e) {
            LevelScenes::Build(e, level);
            if (extra) extra(e);
        });
        selected->SceneName = level.sceneName;
        game->selectedLevel = std::move(selected);
        game->selectedCarTemplate = engine().templates().Find(car);
        payments.clear();
        engine().LoadScene(level.sceneName);
        paid_ = LevelHandler::Instance->OnAddCoin.Subscribe(
            [this](int amount, std::string_view type, std::string_view) {
                payments.emplace_back(std::string(type), amount);
            });
        engine().AdvanceFrames(1);  // the first frame
    }

    std::vector<Payment> payments;
    /// The level file's path as its loader would have it; files it names resolve from there.
    std::string levelSource = "modes.level.json";
    /// Sections beside "mode" and "pickups" (an intro clip).
    nlohmann::json moreSections = nlohmann::json::object();

private:
    engine::Subscription paid_;
    int scenes_ = 0;
};

}  // namespace driving_test
