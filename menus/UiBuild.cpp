// Template building helpers.
#include "menus/UiBuild.h"

#include "engine/core/Engine.h"

namespace ui_build {

// Builds interface objects in code as a chain: a placed rect is a new child object, a picture is
// such a rect with an image on it, and a captioned button is a picture with a text child and a
// button component. The helpers hand back references to the components they added, and callers
// reach the object through them.
ui::RectTransform& Rect(engine::GameObject& parent, std::string name, const Place& place) {
    engine::GameObject& go = parent.engine().CreateObject(std::move(name), &parent.transform());
    auto& rect = go.AddComponent<ui::RectTransform>();
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return rect;
}

ui::Image& Picture(engine::GameObject& parent, std::string name, const Place& place,
                   std::string sprite, engine::render::Color color) {
    auto& image = Rect(parent, std::move(name), place).gameObject().AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

namespace {

/// A child text that takes no pointer hits.
ui::Text& Label(engine::GameObject& parent, std::string name, const Place& place, std::string text,
                int fontSize) {
    auto& label = Rect(parent, std::move(name), place).gameObject().AddComponent<ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(ui::Alignment::MiddleCenter);
    // The caption covers the whole button, so it must let taps through to the picture beneath.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

CaptionedButton CaptionButton(engine::GameObject& parent, std::string name, const Place& place,
                              std::string sprite, std::string caption, int fontSize) {
    ui::Image& face = Picture(parent, std::move(name), place, std::move(sprite));
    // The caption is a stretched child of the picture, so its area follows the button's size.
    ui::Text& text = Label(face.gameObject(), "Text", kStretch, std::move(caption), fontSize);
    return {face.gameObject().AddComponent<ui::Button>(), text};
}

}  // namespace ui_build
