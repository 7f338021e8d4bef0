// The account and settings popups drawn headless in the main menu, each checked for texts that
// run out of their boxes, out of the panel or into each other. The pictures are written for
// review (docs/screenshots/) into the folder JADDE_ACCOUNT_PNG_DIR names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/AudioPopupMenu.h"
#include "menus/CreatorsPopupMenu.h"
#include "menus/SetEmailPopup.h"
#include "menus/SetNameAndPlateCodePopupMenu.h"
#include "menus/SetPhoneNumberPopup.h"
#include "menus/SettingPopupMenu.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Typing.h"

namespace {
using namespace menu_test;

// Opens the account and settings popups in the main menu on a 1280 by 720 target and measures the
// rectangles of their texts against the panel, against one another and against the width the text
// wants. A popup is opened, given a second to settle, then measured, and some are also saved as
// pictures. The measuring works on rectangles and not on pixels, so the verdict does not depend on
// whether pictures are written.
struct Box {
    float left, bottom, right, top;
    // Boxes may share up to one unit before they count as overlapping: with one ending at 100, a
    // neighbour starting at 99 passes and one starting at 98 does not.
    bool Overlaps(const Box& other) const {
        return left < other.right - 1 && other.left < right - 1 && bottom < other.top - 1 &&
               other.bottom < top - 1;
    }
    // Allows one unit of overhang on each side, so rounding in the layout does not fail a text
    // that fills its panel.
    bool Inside(const Box& outer) const {
        return left >= outer.left - 1 && right <= outer.right + 1 && bottom >= outer.bottom - 1 &&
               top <= outer.top + 1;
    }
};

// Takes corner 0 as bottom left and corner 2 as top right, which describes the whole rectangle as
// long as it is not rotated.
Box BoxOf(engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

class AccountPopupPicturesTest : public MenuSceneTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    AccountPopupPicturesTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }

    /// Every text shown in the popup's panel fits its box and the panel and meets no other.
    void ExpectClearLayout(PopupMenu& popup, const std::string& name) {
        const Box panel = BoxOf(*popup.__panelRect);
        std::vector<std::pair<Box, const engine::ui::Text*>> shown;
        for (engine::ui::Text* text : popup.__panelRect->gameObject().GetComponentsInChildren<engine::ui::Text>()) {
            // Hidden and empty texts draw nothing, so their boxes may lie anywhere.
            if (!text->gameObject().activeInHierarchy() || text->text().empty()) continue;
            const Box box = BoxOf(engine::ui::RequireRect(*text));
            EXPECT_TRUE(box.Inside(panel)) << name << ": " << text->text();
            // A wrapping text can break into more lines, so its wanted width says nothing; one
            // that does not wrap must fit its box on a single line.
            if (!text->wrap()) {
                EXPECT_LE(text->preferredSize(engine::ui::Axis::Horizontal), box.right - box.left + 1)
                    << name << ": " << text->text();
            }
            // Compares with the texts already accepted into the list, so a pair is tested once and
            // no text is tested against itself.
            for (const auto& [other, otherText] : shown)
                EXPECT_FALSE(box.Overlaps(other)) << name << ": " << text->text() << " / "
                                                  << otherText->text();
            shown.emplace_back(box, text);
        }
        // Guards against an empty pass: a panel with no visible texts would otherwise satisfy all
        // the checks above.
        EXPECT_GT(shown.size(), 1u) << name;
    }
    void Save(const char* file) {
        const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
        if (const char* dir = std::getenv("JADDE_ACCOUNT_PNG_DIR"))
            frame.SavePng(std::string(dir) + "/" + file);
    }
    template <typename Popup>
    Popup& Opened() {
        engine().Advance(1.0);
        // Searches by type, so a popup is found even while others are still open.
        Popup* popup = engine().FindObjectOfType<Popup>();
        if (!popup) throw std::runtime_error("the popup did not open");
        return *popup;
    }
};

TEST_F(AccountPopupPicturesTest, TheSettingsAndTheirPopupsLayTheirTextsOutClear) {
    popups->ShowSettingPopUp();
    ExpectClearLayout(Opened<SettingPopupMenu>(), "settings");
    Save("settings.png");
    // The settings popup is left open beneath; the check stays inside one popup's panel, so the
    // stacked popups do not disturb each other.
    popups->ShowSoundSettingPopup();
    ExpectClearLayout(Opened<AudioPopupMenu>(), "sound");
    popups->ShowCreatorsPopup();
    ExpectClearLayout(Opened<CreatorsPopupMenu>(), "credits");
}

TEST_F(AccountPopupPicturesTest, TheAccountPopupsLayTheirTextsOutClear) {
    popups->ShowSetEmailAccountPopup();
    auto& email = Opened<SetEmailPopup>();
    // The field is filled first, so the layout is measured with typed text in it.
    test_support::TypeInto(engine(), *email._setEmail_Input, "player@example.ir");
    engine().Advance(0.2);
    ExpectClearLayout(email, "e-mail");
    Save("set-email.png");
    // Closed before the next popup is opened, so the picture saved next does not show this one.
    email.HideAndDestroy();

    popups->ShowSetPhoneNumberAccountPopup(PhonePopupMode::AccountVerification);
    auto& phone = Opened<SetPhoneNumberPopup>();
    ExpectClearLayout(phone, "phone");
    Save("set-phone.png");
    phone.HideAndDestroy();

    popups->ShowSetNameAndPlateCodePopup(nullptr);
    auto& plate = Opened<SetNameAndPlateCodePopupMenu>();
    test_support::TypeInto(engine(), *plate.name_field, "رهنورد");
    test_support::TypeInto(engine(), *plate.plate_code_field, "۴۵");
    engine().Advance(0.2);
    ExpectClearLayout(plate, "name and plate");
    Save("name-plate.png");
}

}  // namespace
