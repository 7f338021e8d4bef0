// The paint popup of the garage. Declared only with what the popup factory calls; built with the
// garage work.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class ChangeCarColorPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "ChangeCarColorPopupMenu";

    /// Opens the paints; fills `onSuccesChangeColor` with the action that closes it.
    virtual void Show(int /*selectedColor*/, int /*carWidth*/,
                      std::shared_ptr<engine::render::RenderTexture> /*carTexture*/,
                      std::vector<engine::render::Color> /*colors*/, int /*changeColorAmount*/,
                      std::function<void(int)> /*OnSelectColor*/, Action /*setToPurchasedColor*/,
                      Action /*OnConfirmBtnClick*/, ActionSlot /*onSuccesChangeColor*/,
                      Action /*onClosePopup*/) {}
};
