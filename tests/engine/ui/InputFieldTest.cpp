// Input field: focus by tap, typed text (Persian included), limit, filters and edit events.
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using testing::ElementsAre;
using Kind = ui::InputField::ContentType;

// Feeds SDL mouse, text and key events into the engine's current Input, advances a frame, then
// checks text, focus and caret. The constructor's listeners append to two lists, value changes and
// finished edits, so a test can check which events came and how many. Typing needs focus first,
// and a frame must pass before the result is read.
class InputFieldTest : public UiTest {
protected:
    // The field covers x 490 to 790 and y 335 to 385, so a tap at (100, 100) meets only the
    // background. The label overlaps the field's middle, and taking it out of raycasts leaves taps
    // there to the field's own image.
    InputFieldTest() {
        MakeEventSystem();
        ui::RectTransform& canvas = MakeCanvas();
        MakeWith<ui::Image>("background", canvas, {.sizeDelta = {1280, 720}});
        field = &MakeWith<ui::InputField>("field", canvas, {.sizeDelta = {300, 50}});
        field->gameObject().AddComponent<ui::Image>();
        shown = &MakeWith<ui::Text>("text", ui::RequireRect(*field));
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // SDL2's text buffer holds 32 bytes with the terminator and longer input is cut, so 15 Persian
    // letters are the limit for one call.
    void Type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        engine::Input::Current().Feed(e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        engine::Input::Current().Feed(e);
        e.type = SDL_KEYUP;
        engine::Input::Current().Feed(e);
    }

    ui::InputField* field;
    ui::Text* shown;
    std::vector<std::string> changes, ends;
    const Vector2 centre{640, 360};
};

TEST_F(InputFieldTest, TapFocusesPersianTextArrivesAndTheLimitHolds) {
    field->SetCharacterLimit(6);
    Type("سلام");
    engine().AdvanceFrames(1);
    EXPECT_EQ(field->text(), "") << "typing before focus goes nowhere";

    Tap(centre);
    ASSERT_TRUE(field->isFocused());
    Type("سلام");
    engine().AdvanceFrames(1);
    Type(" دنیا");  // only " د" fits
    engine().AdvanceFrames(1);
    // The limit counts characters, not bytes: 4 letters leave room for 2 more, though the result
    // is 11 bytes of UTF-8.
    EXPECT_EQ(field->text(), "سلام د");
    EXPECT_EQ(field->caretPosition(), 6);
    EXPECT_EQ(shown->text(), "سلام د");
    // Both deletions fall in one frame and add a single entry to `changes`.
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    engine().AdvanceFrames(1);
    EXPECT_EQ(field->text(), "سلام");
    EXPECT_THAT(changes, ElementsAre("سلام", "سلام د", "سلام"));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, EditingEndsOnReturnOrATapElsewhere) {
    Tap(centre);
    Type("a");
    // Return shares a frame with the letter, yet the letter is in the text that the end event
    // reports.
    Key(SDLK_RETURN);
    engine().AdvanceFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ends, ElementsAre("a"));

    // Refocusing and leaving without typing still raises the end event, with the unchanged text.
    Tap(centre);
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ends, ElementsAre("a", "a"));
}

// Filters work by position as well as by character: a minus or plus is kept only at the start, a
// repeated dot or @ is dropped, and digits of other scripts pass as numbers.
TEST_F(InputFieldTest, ContentKindsFilterWhatTypingAdds) {
    struct Case {
        Kind kind;
        const char* typed;
        const char* kept;
    } const cases[] = {
        {Kind::Standard, "a\tب۲", "aب۲"},
        {Kind::IntegerNumber, "-12-a۳٤", "-12۳٤"},
        {Kind::PhoneNumber, "+۰۹12+3 4", "+۰۹1234"},
        {Kind::EmailAddress, "ali..reza@@x.ir!", "ali.reza@x.ir!"},
        {Kind::EmailAddress, "نام@x", "@x"},
    };
    for (const Case& c : cases) {
        field->DeactivateInputField();
        field->SetText("");
        field->SetContentType(c.kind);
        field->ActivateInputField();
        Type(c.typed);
        engine().AdvanceFrames(1);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, SettingTextCutsToTheLimitAndRejectsANegativeOne) {
    field->SetText("۱۲۳۴۵");
    // Lowering the limit shortens text already there and raises a change event.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "۱۲۳");
    field->SetTextWithoutNotify("x");
    EXPECT_THAT(changes, ElementsAre("۱۲۳۴۵", "۱۲۳"));
    EXPECT_THROW(field->SetCharacterLimit(-1), std::invalid_argument);
}

}  // namespace
}  // namespace ui_test
