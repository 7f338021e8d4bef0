// The home screen in the booted main menu: the tabs and their slide, the event card for each
// state of the visible event and without one, the name plate and the counters' info dialogs.
#include <gmock/gmock.h>

#include "core/AudioManager.h"
#include "core/TimeManager.h"
#include "engine/ui/Image.h"
#include "events/EventManagar.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/home/LevelsShower.h"
#include "menus/home/Plate.h"
#include "menus/home/SliderLevels.h"
#include "tests/menus/home/HomeFixture.h"

namespace home_test {
namespace {

using testing::StartsWith;

/// Records the sounds the menu plays.
class RecordingAudio : public AudioManager {
public:
    // Only notes the name and plays nothing. The name is copied into a string, since the view may
    // not outlive the call.
    void playSound(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

class HomeScreenTest : public HomeMenuTest {
protected:
    /// The menu with every tab open, sounds recorded from its first frame on.
    void OpenWithAllTabs() {
        // The menu is opened first because OpenMenu restarts the engine, and an object made
        // earlier would not belong to the final launch. Sounds played before the swap below are
        // therefore not in the list.
        OpenMenu(Finished(5));
        audio = &engine().CreateObject("Audio").AddComponent<RecordingAudio>();
        AudioManager::Instance = audio;
    }
    // Counts the tab sound alone, so other sounds played by the same tap do not disturb the
    // totals.
    int TabSounds() const {
        return static_cast<int>(std::ranges::count(audio->played, LevelsShower::kChangeTabSound));
    }
    static SliderLevels& Slider() { return *SliderLevels::Instane; }
    static float SliderX() {
        return engine::ui::RequireRect(Slider()).anchoredPosition().x;
    }
    static LevelsShower& Tabs() { return *Home()._levelsShower; }

    // Owned by the engine and null until OpenWithAllTabs has run, so TabSounds must not be called
    // before it.
    RecordingAudio* audio = nullptr;
};

// The three parts hang on one strip that moves against them: to show a part standing at +step the
// strip goes to -step. The adventure part is shown at 0, between the other two.
TEST_F(HomeScreenTest, TheFirstTabJumpsSilentlyAndAChosenTabSlidesWithOneSound) {
    OpenWithAllTabs();
    // The distance between two parts is the 1280 wide screen plus the gap between them.
    const float step = 1280 + Slider().divider;
    // The mission part stands one screen and a divider to the right, the event part as far left.
    EXPECT_FLOAT_EQ(engine::ui::RequireRect(*Slider()._missionPart).anchoredPosition().x, step);
    EXPECT_FLOAT_EQ(engine::ui::RequireRect(*Slider()._eventPart).anchoredPosition().x, -step);
    EXPECT_FLOAT_EQ(SliderX(), -step) << "the missions jumped to";
    EXPECT_FALSE(Slider().isSliding());

    Tap(*Tabs()._adventureTabBtn);
    EXPECT_EQ(Levels().SelectedLevelType, LevelType::adventure);
    EXPECT_EQ(Tabs()._adventureTabBtnImg->sprite(), Tabs()._ActiveTabBtnSp);
    EXPECT_EQ(Tabs()._taxiTabBtnImg->sprite(), Tabs()._DisableTabBtnSp);
    EXPECT_EQ(TabSounds(), 1);
    // Half a second in, the strip must be strictly between both ends, which tells a slide from a
    // jump. After 1.1 s in all it has arrived exactly.
    engine().Advance(0.5);
    EXPECT_GT(SliderX(), -step);
    EXPECT_LT(SliderX(), 0);
    engine().Advance(0.6);
    EXPECT_FLOAT_EQ(SliderX(), 0);
    EXPECT_FALSE(Slider().isSliding());

    // Tapping the chosen tab again must neither start a slide nor add a sound, so the count stays
    // at 1.
    Tap(*Tabs()._adventureTabBtn);
    EXPECT_EQ(TabSounds(), 1) << "the tab shown already";
    EXPECT_FALSE(Slider().isSliding());

    Tap(*Tabs()._eventTabBtn);
    engine().Advance(1.1);
    // The event part stands at -step, so the strip ends at +step, having crossed from the
    // adventure position.
    EXPECT_FLOAT_EQ(SliderX(), step);
    EXPECT_EQ(TabSounds(), 2);
    EXPECT_FALSE(Levels().canShowGaragBtn()) << "no level to play on the event tab";
}

/// An event manager with one visible event in a chosen state.
class OneEvent : public EventManagar {
public:
    // Ignores the event asked about and its times, so a test can put the card in a state without
    // moving the clock.
    EventStatus GetCurrentStatus(std::string_view) override { return status; }
    EventStatus status = EventStatus::Active;
};

// One state of the event with what the card must show for it.
struct CardCase {
    EventStatus status;
    bool cover;
    bool pressable;
    bool gray;
    const char* buttonText;
    const char* speechStart;  ///< how the character's line starts
    bool endLine;
};

// Runs the same checks once per CardCase on a freshly opened menu.
class EventCardTest : public HomeScreenTest, public testing::WithParamInterface<CardCase> {};

TEST_P(EventCardTest, TheCardShowsTheVisibleEventByItsState) {
    const CardCase& c = GetParam();
    OpenWithAllTabs();
    auto& events = engine().CreateObject("Events").AddComponent<OneEvent>();
    EventManagar::Instance = &events;
    events.status = c.status;
    // The same times serve every state, although the start lies an hour ahead even for the active
    // one: the state comes from OneEvent, and the times only feed the texts.
    const std::int64_t now = TimeManager::Instance->GetCurrentServerTime();
    VisibleEventData event;
    event.title = "جام تابستان";
    event.start_at = now + 3600;
    event.end_at = now + 7200;
    event.needed_switch = 9;
    event.charachter_dialog_on_card = "بیا مسابقه بدیم";
    event.status = "active";
    events.VisibleEvents = event;
    // The card was filled when the menu opened, before this event existed, so it has to be
    // refreshed by hand.
    Home().UpdateEventUITab();

    EXPECT_EQ(Home().EventTitle_txt->text(), "جام تابستان");
    EXPECT_EQ(Home().There_is_no_event->activeSelf(), c.cover);
    EXPECT_EQ(Home().enterEvent_btn->interactable(), c.pressable);
    EXPECT_EQ(Home().eventCardRoadImage->grayscale(), c.gray);
    EXPECT_EQ(Home().enterEvent_txt->text(), c.buttonText);
    // Only the start is compared because a preview's line goes on with the time left. The empty
    // start of the disabled case matches whatever text is there.
    EXPECT_THAT(Home().Dialog_StartTime_txt->text(), StartsWith(c.speechStart));
    EXPECT_EQ(Home().EndTime->activeSelf(), c.endLine);
    EXPECT_EQ(Home()._need_switch_rect->activeSelf(), c.status == EventStatus::NeededSwitch);
    if (c.status == EventStatus::NeededSwitch) {
        EXPECT_EQ(Home()._need_switch_txt->text(), "9");
    }
    if (c.status == EventStatus::Active) {
        EXPECT_THAT(Home().EndTime_txt->text(), StartsWith("تا اتمام رویداد :   "));
    }

    // The same card is filled a second time, so whatever the first state changed has to be undone.
    // For the preview case the road picture goes from gray to coloured and the button from locked
    // to pressable.
    events.status = EventStatus::Active;  // the preview's start comes
    Home().UpdateEventUITab();
    EXPECT_FALSE(Home().eventCardRoadImage->grayscale());
    EXPECT_TRUE(Home().enterEvent_btn->interactable());
}

// Only the preview is gray, and only the active and pending states can be pressed and show the end
// line. The active card speaks the event's own dialog; the preview, pending and switch cases
// replace it with a line of their own.
INSTANTIATE_TEST_SUITE_P(
    States, EventCardTest,
    testing::Values(
        CardCase{EventStatus::Active, false, true, false, "ورود به رویداد", "بیا مسابقه بدیم",
                 true},
        CardCase{EventStatus::Preview, false, false, true, "ورود به رویداد", "تا شروع رویداد : ",
                 false},
        CardCase{EventStatus::Pending, false, true, false, "مشاهده نتایج", "برو ببین چندم شدی؟!",
                 true},
        CardCase{EventStatus::NeededSwitch, false, false, false, "ورود به رویداد",
                 "این رویداد به سوئیچ بیشتری نیاز داره !", false},
        CardCase{EventStatus::Disable, true, false, false, "ورود به رویداد", "", false}));

// The cover is checked twice: as the menu opens, and after a refresh with a manager that holds no
// event.
TEST_F(HomeScreenTest, WithoutAVisibleEventTheCardShowsTheNoEventCover) {
    OpenWithAllTabs();
    EXPECT_TRUE(Home().There_is_no_event->activeSelf());
    EXPECT_FALSE(Home().enterEvent_btn->interactable());

    // An event manager that has no event to show yet.
    EventManagar::Instance = &engine().CreateObject("Events").AddComponent<OneEvent>();
    // OneEvent would report Active here, but its VisibleEvents was never filled, so the missing
    // event decides and not the status.
    Home().UpdateEventUITab();
    EXPECT_TRUE(Home().There_is_no_event->activeSelf());
    EXPECT_FALSE(Home().EndTime->activeSelf());
}

TEST_F(HomeScreenTest, TheCountersOpenTheirInfoDialogsAndThePlateShowsAGuest) {
    OpenWithAllTabs();
    EXPECT_EQ(Plate::Instance->plateNameTxt->text(), "کاربر مهمان");
    // A dash stands for no name and falls back to the guest text, and an empty code is shown as 0.
    Plate::Instance->Set("-", "");
    EXPECT_EQ(Plate::Instance->plateNameTxt->text(), "کاربر مهمان");
    EXPECT_EQ(Plate::Instance->plateCodeTxt->text(), "0");

    engine::GameObject* counter = engine().Find("Switches");
    // Stops the test here if the counter is missing, as the next line dereferences it.
    ASSERT_NE(counter, nullptr);
    Tap(*counter->GetComponent<engine::ui::RectTransform>());
    const auto dialogs = engine().FindObjectsOfType<MiniDialogPopupMenu>();
    // Exactly one dialog may be open after the tap. This has to be an ASSERT, since front() on an
    // empty list is undefined.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->_miniDialog_Title_Txt->text(), "سوئیچ");
    EXPECT_EQ(dialogs.front()->_miniDialog_ConfirmBtnText_Txt->text(), "فهمیدم");
}

}  // namespace
}  // namespace home_test
