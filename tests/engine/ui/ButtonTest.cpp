// Button clicks: listener snapshot per dispatch, contained failures, the interactable flag.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using testing::ElementsAre;

// Taps a button through the event system and records which click listeners ran and in what order.
// The fixture sets up the event system, a canvas and a button with an image, so tests only add
// listeners and send mouse input at `centre`, the middle of a 1280 by 720 screen.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        MakeEventSystem();
        button = &MakeWith<ui::Button>("button", MakeCanvas());
        button->gameObject().AddComponent<ui::Image>();
    }
    ui::Button* button;
    std::vector<std::string> ran;
    const Vector2 centre{640, 360};
};

TEST_F(ButtonTest, ListenersRemovedDuringAClickStillRunInThatClick) {
    button->onClick().AddListener([&] {
        ran.push_back("first");
        // Changes the list while it is being dispatched. The running click keeps to the listeners
        // it began with, so "second" and "third" still run and "added" has to wait for the next
        // tap.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([&] { ran.push_back("added"); });
    });
    button->onClick().AddListener([&] { ran.push_back("second"); });
    button->onClick().AddListener([&] { ran.push_back("third"); });
    Tap(centre);
    EXPECT_THAT(ran, ElementsAre("first", "second", "third"));
    Tap(centre);
    EXPECT_THAT(ran, ElementsAre("first", "second", "third", "added"));
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndTheOthersRun) {
    button->onClick().AddListener([] { throw std::runtime_error("boom"); });
    button->onClick().AddListener([&] { ran.push_back("after"); });
    Tap(centre);
    // The exception neither stops the dispatch nor gets out through Tap.
    EXPECT_THAT(ran, ElementsAre("after"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "boom"));
}

TEST_F(ButtonTest, NonInteractableIgnoresTapsButRunsWhenInvokedFromCode) {
    button->onClick().AddListener([&] { ran.push_back("click"); });
    button->SetInteractable(false);
    Tap(centre);
    EXPECT_TRUE(ran.empty());
    // No target graphic was set, yet the image on the same object takes the disabled color.
    EXPECT_EQ(button->GetComponent<ui::Image>()->tint(), button->colors().disabled);
    // The flag filters pointer input only; invoking the event directly goes past it.
    button->onClick().Invoke();
    EXPECT_THAT(ran, ElementsAre("click"));
}

TEST_F(ButtonTest, PressedLookLastsWhileHeldAndAReleaseElsewhereDoesNotClick) {
    button->onClick().AddListener([&] { ran.push_back("click"); });
    Mouse(SDL_MOUSEBUTTONDOWN, centre);
    engine().AdvanceFrames(1);
    EXPECT_EQ(button->state(), ui::Selectable::State::Pressed);
    // Let go near a corner of the screen: the pressed look ends, but press and release must land
    // on the same button to make a click.
    Mouse(SDL_MOUSEBUTTONUP, {10, 10});
    engine().AdvanceFrames(1);
    EXPECT_EQ(button->state(), ui::Selectable::State::Normal);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace ui_test
