// The backdrop manager: switches a track's scenery between environments (the backdrop rows'
// look, the environment's own props and the level music) as the car passes the triggers.
#pragma once

#include <vector>

#include "core/AudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace EnvironmentTarvik {

/// One stretch of the track with its own scenery.
struct Environment {
    EnvironmentsName environmentName = EnvironmentsName::City;
    /// Objects of this environment only, shown while it is current; destroyed ones are skipped.
    std::vector<engine::Ref<engine::GameObject>> BackGroundItems;
};

/// The backdrop's look in one environment.
struct EnvironmentAsset {
    EnvironmentsName environment = EnvironmentsName::City;
    /// The objects drawing this look, one per backdrop row; only the current look's are active.
    std::vector<engine::Ref<engine::GameObject>> pictures;
};

class EnvironmentManager : public engine::Component {
public:
    /// The scene's backdrop manager; the last to wake.
    static inline engine::Ref<EnvironmentManager> Instance;

    /// Set while the car passes an environment trigger.
    bool IsChaningEnvironment = false;
    /// The track's environments from left to right; index 0 is where the car starts.
    std::vector<Environment> environments;
    /// The backdrop's look of each environment name in use.
    std::vector<EnvironmentAsset> environmentSprites;

    /// Index into `environments` of the one showing.
    int CurrentEnvironmentID() const { return _currentEnvironmentID; }
    /// Switches to the environment at that index and has the mission music follow it.
    void ChangeEnvironment(int newEnvironment);
    /// The same switch without the music. An index outside `environments` is logged and
    /// changes nothing.
    void ChangeEnvironmentEditor(int newEnvironment);
    /// Numbers the environment triggers among the object's children from the left: each one's
    /// `nextEnvironmenID` becomes 1 + the number of triggers further left.
    static void SortNextIDEnvironment(engine::GameObject& parentOfTriggers);

    void Awake() override;
    /// Prepares the music and shows the look and props of environment 0 only.
    void Start() override;

private:
    /// The switch both operations share; false (logged) for an index outside `environments`.
    bool Switch(int newEnvironment);
    /// Shows the look of `name` and hides every other; a missing look is logged and the
    /// backdrop keeps the one it shows.
    void ShowLook(EnvironmentsName name);

    int _currentEnvironmentID = 0;
};

}  // namespace EnvironmentTarvik
