// Pedal input: the gate, its delay on game time, a second manager, and the keyboard keys.
#include <gmock/gmock.h>

#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/control/PedalKeyboard.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Records the manager's four pedal events in one list, so a test compares whole sequences, order
// included. Presses arrive by direct calls or as key events that the keyboard component picks up
// on the next frame. Both ways lead through the manager's gate, which starts closed and is opened
// by SetCanUseInput.
class PedalInputTest : public test_support::HeadlessEngineTest {
protected:
    PedalInputTest() {
        input = &engine().CreateObject("Input").AddComponent<InputSystemGamePlayManager>();
        subscriptions.push_back(
            input->OnRightPedalDown.Subscribe([this] { events.push_back("R down"); }));
        subscriptions.push_back(
            input->OnRightPedalUp.Subscribe([this] { events.push_back("R up"); }));
        subscriptions.push_back(
            input->OnLeftPedalDown.Subscribe([this] { events.push_back("L down"); }));
        subscriptions.push_back(
            input->OnLeftPedalUp.Subscribe([this] { events.push_back("L up"); }));
    }

    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        return event;
    }

    InputSystemGamePlayManager* input = nullptr;
    std::vector<std::string> events;
    // Declared after the list, so the subscriptions are destroyed before what their handlers write
    // to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PedalInputTest, TheClosedGateDropsPressesAndAReleaseAfterItOpensPasses) {
    EXPECT_EQ(InputSystemGamePlayManager::Instance.Get(), input);
    // This press is lost, not queued: opening the gate does not bring it back. Its release below
    // still passes, so listeners can get an up without a down.
    input->OnRightPedalBtnDown();
    input->SetCanUseInput(true, 0.0f);
    EXPECT_TRUE(input->CanUseInput) << "a delay of 0 opens in the same call";
    input->OnRightPedalBtnUp();
    input->OnLeftPedalBtnDown();
    input->OnLeftPedalBtnUp();
    EXPECT_THAT(events, testing::ElementsAre("R up", "L down", "L up"));
}

TEST_F(PedalInputTest, ADelayedOpeningRunsOnGameTimeAndWaitsWhileTimeStands) {
    input->SetCanUseInput(true, 2.0f);
    engine::Time::SetTimeScale(0.0f);
    // With the time scale at 0 these 3 seconds count for nothing. Afterwards 1.9 falls short of
    // the delay of 2 and 2.1 passes it.
    engine().Advance(3.0);
    EXPECT_FALSE(input->CanUseInput);
    engine::Time::SetTimeScale(1.0f);
    engine().Advance(1.9);
    EXPECT_FALSE(input->CanUseInput);
    engine().Advance(0.2);
    EXPECT_TRUE(input->CanUseInput);
}

TEST_F(PedalInputTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheInstance) {
    auto& secondObject = engine().CreateObject("Input 2");
    secondObject.AddComponent<InputSystemGamePlayManager>();
    engine().AdvanceFrames(1);
    EXPECT_EQ(InputSystemGamePlayManager::Instance.Get(), input);
    EXPECT_EQ(secondObject.GetComponent<InputSystemGamePlayManager>(), nullptr);
    // Only the extra component goes; the object that carried it stays.
    EXPECT_TRUE(secondObject.IsAlive());
}

TEST_F(PedalInputTest, KeysPressEachPedalOnceThroughTheGate) {
    engine().CreateObject("Keys").AddComponent<PedalKeyboard>();
    engine::Input& keys = engine::Input::Current();
    keys.Feed(Key(SDLK_RIGHT, true));
    engine().AdvanceFrames(1);
    EXPECT_THAT(events, testing::IsEmpty()) << "the gate is closed";
    // Released before the gate opens, so no key is held over into the next part.
    keys.Feed(Key(SDLK_RIGHT, false));
    engine().AdvanceFrames(1);
    input->SetCanUseInput(true, 0.0f);
    keys.Feed(Key(SDLK_d, true));
    // Both keys work the right pedal, so together they give one press. Letting go of D changes
    // nothing while the arrow is still held.
    keys.Feed(Key(SDLK_RIGHT, true));
    engine().AdvanceFrames(1);
    keys.Feed(Key(SDLK_d, false));
    engine().AdvanceFrames(1);
    keys.Feed(Key(SDLK_RIGHT, false));
    // Fed in the same frame as the arrow's release; the right pedal's up must still come before
    // the left one's down.
    keys.Feed(Key(SDLK_a, true));
    engine().AdvanceFrames(1);
    keys.Feed(Key(SDLK_a, false));
    engine().AdvanceFrames(1);
    EXPECT_THAT(events, testing::ElementsAre("R down", "R up", "L down", "L up"));
}

}  // namespace
