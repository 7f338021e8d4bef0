// A name plate: a player's name and plate code. The home screen's plate shows the local player
// and opens the name-and-plate popup when tapped; leaderboard rows fill theirs through Set.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Plate : public engine::Component {
public:
    /// The first plate of the local player to wake.
    static inline engine::Ref<Plate> Instance;

    engine::Ref<engine::ui::Text> plateNameTxt;
    engine::Ref<engine::ui::Text> plateCodeTxt;
    bool useLocalAccount = true;

    /// An empty name or "-" shows the guest text; an empty code or "-" shows "0".
    void Set(std::string_view name, std::string_view plateCode);
    void RefreshFromLocalAccount();
    /// Called by the name-and-plate popup after a change.
    void UpdatePlateNameAndPlateCode() { RefreshFromLocalAccount(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> plateBtn;
};
