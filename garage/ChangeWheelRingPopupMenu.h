// The wheel-rim popup of the garage. Declared only with what the popup factory calls; built with
// the garage work.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class ChangeWheelRingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "ChangeWheelRingPopupMenu";

    /// Opens the rims; fills `ClosePopup` with its own close action.
    virtual void Show(int /*selectedRingID*/, std::vector<int> /*opededRings*/, int /*carID*/,
                      int /*carWidth*/,
                      std::shared_ptr<engine::render::RenderTexture> /*carTexture*/,
                      std::function<void(int)> /*OnConfirmBtnClick*/,
                      std::function<void(bool)> /*resetToPurchesdItem*/, Action /*onClosePopup*/,
                      ActionSlot /*ClosePopup*/) {}
};
