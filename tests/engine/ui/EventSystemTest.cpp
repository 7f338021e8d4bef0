// Pointer routing: topmost target, blockers, bubbling, groups, masks, drag threshold, touches.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes "name:event" for each event it receives into a shared journal.
class Recorder : public engine::Component,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IPointerClickHandler {
public:
    // The journal is held by reference and must outlive the recorder. Sharing one among several
    // objects makes the order of events between them visible.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(const ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const ui::PointerEventData&) override { Note("click"); }

protected:
    void Note(const std::string& what) { journal_.push_back(gameObject().name() + ":" + what); }

private:
    std::vector<std::string>& journal_;
};

// Adds the drag events to the pointer ones. Moves are kept as deltas and stay out of the journal,
// which then shows just where a drag begins and ends, however many moves lie between.
class DragRecorder : public Recorder,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
public:
    using Recorder::Recorder;
    std::vector<Vector2> deltas;
    void OnBeginDrag(const ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(const ui::PointerEventData& e) override { deltas.push_back(e.delta); }
    void OnEndDrag(const ui::PointerEventData&) override { Note("end"); }
};

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() { MakeEventSystem(); }

    /// An image (a raycast target) with a recorder, `size` pixels, centred on the screen.
    engine::GameObject& Target(const std::string& name, ui::RectTransform& parent,
                               Vector2 size = {200, 200}) {
        auto& image = MakeWith<ui::Image>(name, parent, {.sizeDelta = size});
        image.gameObject().AddComponent<Recorder>(journal);
        return image.gameObject();
    }
    // Spans the parent from {0, 0} to {1, 1} instead of having a pixel size. It gets no recorder,
    // so a tap that it catches leaves no trace in the journal.
    ui::Image& FullScreen(const std::string& name, ui::RectTransform& parent) {
        return MakeWith<ui::Image>(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    }

    const Vector2 centre{640, 360};
    std::vector<std::string> journal;
};

TEST_F(EventSystemTest, TapReachesTheTopmostTargetAndABlockerSwallowsIt) {
    ui::RectTransform& menu = MakeCanvas("menu", 0);
    Target("first", menu);
    Target("second", menu);  // a later sibling: above the first
    Tap(centre);
    EXPECT_THAT(journal, ElementsAre("second:down", "second:up", "second:click"));

    journal.clear();
    // Sort order 3 puts this canvas above the menu. The image has no handler, but being hit first
    // is enough to keep the tap from the targets below.
    ui::Image& blocker = FullScreen("backdrop", MakeCanvas("popups", 3));
    blocker.SetColor(ui::Color::Clear());  // invisible, still catching taps
    Tap(centre);
    EXPECT_THAT(journal, IsEmpty());

    // An inactive blocker takes no part in the hit test, so the menu is reachable again.
    blocker.gameObject().SetActive(false);
    Tap(centre);
    EXPECT_THAT(journal, ElementsAre("second:down", "second:up", "second:click"));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    ui::RectTransform& canvas = MakeCanvas();
    engine::GameObject& cell = Target("cell", canvas);
    // The icon is what gets hit, but it handles nothing, so the events go up to its parent cell.
    MakeWith<ui::Image>("icon", *cell.GetComponent<ui::RectTransform>(), {.sizeDelta = {50, 50}});
    Tap(centre);
    EXPECT_THAT(journal, ElementsAre("cell:down", "cell:up", "cell:click"));

    journal.clear();
    // The badge lies over the icon and has its own recorder. Events stop at the first handler
    // found, so the cell no longer hears of the tap.
    Target("badge", *cell.GetComponent<ui::RectTransform>(), {50, 50});
    Tap(centre);
    EXPECT_THAT(journal, ElementsAre("badge:down", "badge:up", "badge:click"));
}

TEST_F(EventSystemTest, CanvasGroupsLetHitsThroughOrDisableControls) {
    ui::RectTransform& canvas = MakeCanvas();
    // Made before the button and in the same place, so it lies underneath and shows whether a tap
    // gets through.
    Target("behind", canvas);
    auto& button = MakeWith<ui::Button>("button", canvas);
    auto& image = button.gameObject().AddComponent<ui::Image>();
    button.SetTargetGraphic(&image);
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    auto& group = button.gameObject().AddComponent<ui::CanvasGroup>();

    // The flag is set on the group, not on the button, and still has to disable the button and its
    // tint.
    group.SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(journal, IsEmpty()) << "a non-interactable control still blocks";
    EXPECT_EQ(button.state(), ui::Selectable::State::Disabled);
    EXPECT_EQ(image.tint(), button.colors().disabled);

    // The button is still not interactable, but now the hit test passes over it. Blocking and
    // interactivity are separate settings.
    group.SetBlocksRaycasts(false);
    Tap(centre);
    EXPECT_THAT(journal, ElementsAre("behind:down", "behind:up", "behind:click"));

    group.SetBlocksRaycasts(true);
    // Restoring the group is enough: the button returns to its normal state and color without
    // being changed itself.
    group.SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint(), button.colors().normal);
}

TEST_F(EventSystemTest, MaskedOutPartsTakeNoHits) {
    ui::RectTransform& canvas = MakeCanvas();
    Target("behind", canvas, {1280, 720});
    auto& viewport = MakeRect("viewport", canvas, {.sizeDelta = {200, 100}});
    viewport.gameObject().AddComponent<ui::RectMask2D>();
    // The cell covers x from 340 to 940, but the viewport shows only 540 to 740. A tap at 650 is
    // inside both. One at 900 is on the cell's hidden part and must fall to "behind", which fills
    // the screen.
    Target("cell", viewport, {600, 100});
    Tap({650, 360});
    Tap({900, 360});  // on the cell, outside the viewport
    EXPECT_THAT(journal, ElementsAre("cell:down", "cell:up", "cell:click", "behind:down",
                                     "behind:up", "behind:click"));
}

TEST_F(EventSystemTest, DragThresholdSeparatesTapsFromDrags) {
    ui::RectTransform& canvas = MakeCanvas();
    auto& list = MakeWith<ui::Image>("list", canvas, {.sizeDelta = {600, 400}});
    // The list takes drags and the cell on top takes taps, as in a scrolling view. The cell has no
    // drag handlers, so a drag that starts on it goes up to the list.
    auto& scroller = list.gameObject().AddComponent<DragRecorder>(journal);
    Target("cell", ui::RequireRect(list));

    // Both moves together come to 6 pixels, so the gesture remains a tap on the cell.
    Drag(centre, centre + Vector2{6, 0}, 2);  // under the 10-pixel threshold
    EXPECT_THAT(journal, ElementsAre("cell:down", "cell:up", "cell:click"));

    journal.clear();
    // Three moves of 20 pixels; the first already passes the threshold. From then on the list has
    // the drag, and the cell gets its release but no click.
    Drag(centre, centre + Vector2{0, 60}, 3);
    EXPECT_THAT(journal, ElementsAre("cell:down", "list:begin", "cell:up", "list:end"));
    // The first delta is the full 20: the pixels spent on reaching the threshold aren't
    // subtracted.
    EXPECT_THAT(scroller.deltas, ElementsAre(Vector2{0, 20}, Vector2{0, 20}, Vector2{0, 20}));
}

TEST_F(EventSystemTest, FingersTapLikeTheMouse) {
    Target("target", MakeCanvas());
    auto& input = engine::Input::Current();
    // Finger positions are fractions of the screen, so its size is needed to turn 0.5 and 0.5 into
    // (640, 360).
    input.SetScreenSize(1280, 720);
    SDL_Event finger{};
    // Press and release carry the same id, which marks them as one finger.
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    finger.type = SDL_FINGERDOWN;
    input.Feed(finger);
    // A frame between the two events lets the press be handled before the release arrives.
    engine().AdvanceFrames(1);
    finger.type = SDL_FINGERUP;
    input.Feed(finger);
    engine().AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("target:down", "target:up", "target:click"));
}

}  // namespace
}  // namespace ui_test
