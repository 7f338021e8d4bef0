// The backdrop manager.
#include "core/EnvironmentManager.h"

#include <algorithm>
#include <string>

#include "core/MissionAudioManager.h"
#include "driving/props/EnvironmentTrigger.h"
#include "engine/core/Log.h"

namespace EnvironmentTarvik {
namespace {

void ShowItems(const Environment& environment, bool shown) {
    for (const engine::Ref<engine::GameObject>& item : environment.BackGroundItems)
        if (item) item->SetActive(shown);
}

}  // namespace

void EnvironmentManager::Awake() { Instance = this; }

void EnvironmentManager::Start() {
    if (environments.empty()) return;
    const EnvironmentsName first = environments.front().environmentName;
    if (MissionAudioManager* music = MissionAudioManager::Current()) music->FirsPlayMusicBG(first);
    ShowLook(first);
    // Sets the props of every environment, so those left active in the scene are hidden too. The
    // one shown matches the initial _currentEnvironmentID of 0.
    for (std::size_t i = 0; i < environments.size(); ++i) ShowItems(environments[i], i == 0);
}

void EnvironmentManager::ChangeEnvironment(int newEnvironment) {
    // A refused index ends here, which keeps the music unchanged and the lookup below within
    // range.
    if (!Switch(newEnvironment)) return;
    if (MissionAudioManager* music = MissionAudioManager::Current())
        music->UpdateBackgroundMusic(environments[newEnvironment].environmentName);
}

void EnvironmentManager::ChangeEnvironmentEditor(int newEnvironment) { Switch(newEnvironment); }

bool EnvironmentManager::Switch(int newEnvironment) {
    // With an empty list every index is refused, so the access to the current environment below is
    // reached only when there is one.
    if (newEnvironment < 0 || newEnvironment >= static_cast<int>(environments.size())) {
        engine::Log::Error("EnvironmentManager: no environment " + std::to_string(newEnvironment) +
                           " among " + std::to_string(environments.size()));
        return false;
    }
    // The old props are hidden before the new ones are shown: an object listed in both
    // environments ends up active, and switching to the environment already showing leaves its
    // props visible.
    ShowItems(environments[_currentEnvironmentID], false);
    _currentEnvironmentID = newEnvironment;
    const Environment& shown = environments[newEnvironment];
    // A missing look does not stop the switch; the index and the props still change.
    ShowLook(shown.environmentName);
    ShowItems(shown, true);
    return true;
}

void EnvironmentManager::ShowLook(EnvironmentsName name) {
    const auto look =
        std::find_if(environmentSprites.begin(), environmentSprites.end(),
                     [name](const EnvironmentAsset& asset) { return asset.environment == name; });
    if (look == environmentSprites.end()) {
        engine::Log::Error("EnvironmentManager: no backdrop look for " +
                           std::string(EnvironmentsNameText(name)));
        return;
    }
    // Compares positions, not names, so if two entries share a name only the first one's pictures
    // are shown.
    for (auto asset = environmentSprites.begin(); asset != environmentSprites.end(); ++asset)
        for (const engine::Ref<engine::GameObject>& picture : asset->pictures)
            if (picture) picture->SetActive(asset == look);
}

void EnvironmentManager::SortNextIDEnvironment(engine::GameObject& parentOfTriggers) {
    std::vector<EnvironmentTrigger*> triggers;
    for (engine::Transform* child : parentOfTriggers.transform().children())
        if (auto* trigger = child->gameObject().GetComponent<EnvironmentTrigger>())
            triggers.push_back(trigger);
    // The order of the children does not matter: triggers at x = 40, 10 and 25 get 3, 1 and 2.
    // Numbers start at 1 because environment 0 is where the car starts. Triggers at the same x
    // share a number.
    for (EnvironmentTrigger* trigger : triggers) {
        const float x = trigger->transform().position().x;
        trigger->nextEnvironmenID =
            1 + static_cast<int>(std::count_if(triggers.begin(), triggers.end(), [x](auto* other) {
                return other->transform().position().x < x;
            }));
    }
}

}  // namespace EnvironmentTarvik
