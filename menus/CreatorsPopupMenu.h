// The credits popup: thanks to the two free media sites the game's sounds and pictures come
// from, each button opening its site.
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class CreatorsPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CreatorsPopupMenu";
    static constexpr const char* kScreenName = "credits";

    // Template data.
    engine::Ref<engine::ui::Button> _soundEffectsSiteBtn;
    engine::Ref<engine::ui::Button> _mediaSiteBtn;

    /// Keeps the close notification.
    virtual void Show(Action onClosePopup) { this->onClosePopup = std::move(onClosePopup); }
    /// The base's setup and the two site links.
    void Start() override;

protected:
    /// A darker backdrop than other popups.
    float BackdropAlpha() const override { return 0.9f; }
};

const ScreenSlots<CreatorsPopupMenu>& CreatorsSlots();
void BuildCreatorsPopupMenu(engine::GameObject& root);
