// InputField: an editable single-line text, focused by a tap and fed by typed text.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    /// Which characters typing may add.
    enum class ContentType {
        Standard,       ///< anything but control characters
        EmailAddress,   ///< ASCII letters, digits, the address punctuation, one '@', no ".."
        PhoneNumber,    ///< decimal digits (Persian and Arabic-Indic too), a leading '+'
        IntegerNumber,  ///< decimal digits (Persian and Arabic-Indic too), a leading '-'
    };

    /// UTF-8. Callers trim if they need to.
    const std::string& text() const { return text_; }
    /// Cut to the character limit; raises onValueChanged when that changes the text.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Most characters (code points) the text may hold; 0 is no limit. Throws
    /// std::invalid_argument when negative. A longer text is cut.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }

    /// Shows the text; the placeholder shows while the text is empty. Either may be null.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);

    /// True while typing goes into this field.
    bool isFocused() const { return focused_; }
    /// The caret as a character (code point) index, 0..length.
    int caretPosition() const { return caret_; }
    /// Focuses the field with the caret at the end and makes it the event system's selection.
    void ActivateInputField();
    /// Ends editing; raises onEndEdit when the field was focused.
    void DeactivateInputField();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    /// Raised when editing ends: Return, a tap elsewhere, or DeactivateInputField.
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    /// A tap on the field selects it, which focuses it when interactable.
    void OnSelect() override;
    /// A tap elsewhere ends editing.
    void OnDeselect() override;
    void OnDisable() override;
    /// Takes this frame's typing while focused.
    void Update() override;

private:
    bool Accepts(char32_t c, const std::u32string& text, int at) const;
    void Type(std::string_view utf8, std::u32string& text);
    void Store(std::u32string text, bool notify);
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    int caret_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UiEvent<const std::string&> onValueChanged_{"InputField.onValueChanged"};
    UiEvent<const std::string&> onEndEdit_{"InputField.onEndEdit"};
};

}  // namespace engine::ui
