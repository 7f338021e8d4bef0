// The car popup: buying a car with coins, opening a locked car with gems, and its story. Declared
// only with what the popup factory calls; built with the garage work.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/RenderTexture.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class CarPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CarPopupMenu";

    /// Opens the purchase with coins; fills `onSuccesBuyCar` with the action that closes it.
    virtual void ShowCarBuyPopup(std::string_view /*carName*/, int /*carWidth*/,
                                 std::string_view /*carStory*/,
                                 std::shared_ptr<engine::render::RenderTexture> /*carTexture*/,
                                 Action /*buttonConfirm*/, int /*caramount*/,
                                 ActionSlot /*onSuccesBuyCar*/, Action /*onClosePopup*/) {}
    /// Opens the opening of a locked car with gems; fills `onSuccesBuyCar` likewise.
    virtual void ShowBuyWCarPopupWithGem(
        std::string_view /*carName*/, int /*carWidth*/, std::string_view /*carStory*/,
        std::shared_ptr<engine::render::RenderTexture> /*carTexture*/, Action /*buttonConfirm*/,
        int /*carGemAmount*/, ActionSlot /*onSuccesBuyCar*/, Action /*onClosePopup*/) {}
    /// Shows the car's story.
    virtual void ShowCarStory(std::string_view /*carName*/, int /*carWidth*/,
                              std::string_view /*carStory*/,
                              std::shared_ptr<engine::render::RenderTexture> /*carTexture*/,
                              Action /*onClosePopup*/) {}
};
