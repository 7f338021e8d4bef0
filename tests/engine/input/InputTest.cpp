// Input state across frames from synthetic window events.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Feeds hand-made SDL events to the current Input between frames and looks at what a component
// sees in its Update. Key builds the keyboard events; Watcher writes down the state of one key
// each frame, so a test can read the history afterwards. Nothing here needs a real window.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class Watcher : public engine::Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        auto& input = engine::Input::Current();
        if (input.GetKeyDown(SDLK_RIGHT)) seen.push_back("down");
        if (input.GetKey(SDLK_RIGHT)) seen.push_back("held");
        if (input.GetKeyUp(SDLK_RIGHT)) seen.push_back("up");
    }
};

class InputTest : public test_support::HeadlessEngineTest {};

TEST_F(InputTest, DownAndUpLastOneFrameHeldLastsAndRepeatsAreIgnored) {
    auto& watcher = engine().CreateObject("w").AddComponent<Watcher>();
    auto& input = engine::Input::Current();
    engine().AdvanceFrames(1);
    input.Feed(Key(SDL_KEYDOWN, SDLK_RIGHT));
    engine().AdvanceFrames(1);
    // Auto-repeat while the key is held: this frame must add "held" but no second "down".
    input.Feed(Key(SDL_KEYDOWN, SDLK_RIGHT, /*repeat=*/true));
    engine().AdvanceFrames(1);
    input.Feed(Key(SDL_KEYUP, SDLK_RIGHT));
    // The first frame sees the release and the second must see nothing, so "up" stays single.
    engine().AdvanceFrames(2);
    EXPECT_THAT(watcher.seen, testing::ElementsAre("down", "held", "held", "up"));
}

TEST_F(InputTest, TouchesAndReleaseAll) {
    auto& input = engine::Input::Current();
    // SDL gives finger positions as fractions of the window: 0.25 of 1000 and 0.5 of 500 both make
    // 250.
    input.SetScreenSize(1000, 500);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    input.Feed(finger);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches().at(3).position, (engine::Vector2{250, 250}));
    input.Feed(Key(SDL_KEYDOWN, SDLK_a));
    // No frame runs in between. The held key turns into a release, so code waiting for key-up
    // still gets it.
    input.ReleaseAll();
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.GetKey(SDLK_a));
    EXPECT_TRUE(input.GetKeyUp(SDLK_a));
}

}  // namespace
