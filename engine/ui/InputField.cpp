// Input field editing: focus, typed text through the content filters, limit and events.
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Utf8.h"

namespace engine::ui {
namespace {

// Edits text as code points but stores it as UTF-8. Update() replays the frame's edits on a
// decoded copy, with typed characters filtered by Type() and Accepts(), then Store() applies the
// limit, clamps the caret, refreshes the display and raises the change event. Text set from code
// goes straight to Store(), so the content filters do not touch it. Focus and the event system's
// selection drive each other, with focused_ stopping the loop.
bool IsDecimalDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsAsciiAlphanumeric(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool IsEmailPunctuation(char32_t c) {
    // '.' and '@' are absent because Accepts() has separate rules for them.
    return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
}

}  // namespace

void InputField::SetText(std::string text) { Store(DecodeUtf8(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Store(DecodeUtf8(text), false); }

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0)
        throw std::invalid_argument("InputField: the character limit must not be negative");
    characterLimit_ = limit;
    // Storing the current text again cuts it to the new limit at once.
    Store(DecodeUtf8(text_), true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::ActivateInputField() {
    if (focused_) return;
    // Set before SetSelected(), which calls back here through OnSelect().
    focused_ = true;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();  // lets the IME deliver text
    if (EventSystem* events = EventSystem::Instance.Get()) events->SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, because dropping the selection calls back through OnDeselect(); the guard
    // above then keeps onEndEdit to one call.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    // If another object has just been selected, selected() already names it and must be left
    // alone.
    if (EventSystem* events = EventSystem::Instance.Get();
        events && events->selected() == &gameObject())
        events->SetSelected(nullptr);
    onEndEdit_.Invoke(text_);
}

void InputField::OnSelect() {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    const Input& input = Input::Current();
    std::u32string text = DecodeUtf8(text_);
    for (const TextEdit& edit : input.textEdits()) {
        if (edit.kind == TextEdit::Kind::Insert) {
            Type(edit.text, text);
        } else if (caret_ > 0) {
            // Removes the character before the caret: from caret 3 it erases index 2 and leaves
            // the caret at 2.
            text.erase(static_cast<std::size_t>(--caret_), 1);
        }
    }
    // Stored once after all edits, so a frame raises at most one change event here, and before
    // Return is checked, so onEndEdit gets the final text.
    Store(std::move(text), true);
    if (input.GetKeyDown(SDLK_RETURN) || input.GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

void InputField::Type(std::string_view utf8, std::u32string& text) {
    for (char32_t c : DecodeUtf8(utf8)) {
        // A full field drops the rest of the input, while a refused character is merely skipped.
        if (characterLimit_ > 0 && static_cast<int>(text.size()) >= characterLimit_) return;
        if (!Accepts(c, text, caret_)) continue;
        text.insert(static_cast<std::size_t>(caret_++), 1, c);
    }
}

bool InputField::Accepts(char32_t c, const std::u32string& text, int at) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return IsDecimalDigit(c) ||
                   (c == U'-' && at == 0 && text.find(U'-') == std::u32string::npos);
        case ContentType::PhoneNumber:
            return IsDecimalDigit(c) ||
                   (c == U'+' && at == 0 && text.find(U'+') == std::u32string::npos);
        case ContentType::EmailAddress: {
            if (IsAsciiAlphanumeric(c) || IsEmailPunctuation(c)) return true;
            if (c == U'@') return text.find(U'@') == std::u32string::npos;
            if (c != U'.') return false;
            // The neighbours of the insertion point are at - 1 and at: in "a.b" a second dot is
            // refused at caret 1 and at caret 2.
            const bool afterDot = at > 0 && text[at - 1] == U'.';
            const bool beforeDot = at < static_cast<int>(text.size()) && text[at] == U'.';
            return !afterDot && !beforeDot;
        }
    }
    return false;
}

void InputField::Store(std::u32string text, bool notify) {
    if (characterLimit_ > 0 && static_cast<int>(text.size()) > characterLimit_)
        text.resize(characterLimit_);
    // A shorter text pulls the caret back, for example from 8 to 5 for five characters.
    caret_ = std::min(caret_, static_cast<int>(text.size()));
    std::string encoded = EncodeUtf8(text);
    // Unchanged text ends here, without a refresh or an event.
    if (encoded == text_) return;
    text_ = std::move(encoded);
    ShowText();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* shown = textComponent_.Get()) shown->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get())
        placeholder->gameObject().SetActive(text_.empty());
}

}  // namespace engine::ui
