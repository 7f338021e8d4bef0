// The rules of an event. Declared only with what the popup factory calls; built with the event
// rules popups work.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/RenderTexture.h"
#include "menus/PopupMenu.h"

class EventRulesPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "EventRulesPopupMenu";

    /// Shows the rules with the event car.
    virtual void Show(std::string_view /*rulesText*/,
                      std::shared_ptr<engine::render::RenderTexture> /*carSprite*/,
                      Action /*onClosePopup*/) {}
};
