// A test screen drawn headless: the top bar with its counters, a Persian dialog with both
// buttons and a toast. The picture is written for review (docs/screenshots/).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/AllertUI.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/TopCanvasController.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"

namespace {
using namespace menu_test;

// Only makes itself the global instance. The base class's Awake does not run, so the counters show
// exactly the amounts the test sets.
class ShowcaseWallet : public GameManager {
public:
    void Awake() override { Instance = this; }
};

class UiShowcaseTest : public MenuTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    // Adds drawing to the engine: the render module paints into an image of 1280 by 720 in memory,
    // with the interface painter as an overlay.
    UiShowcaseTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    // Interface positions count upwards from the bottom while image rows count down from the top,
    // so y is flipped: 20 becomes row 699.
    SDL_Color At(const engine::render::Image& frame, int x, int y) const {
        return frame.PixelAt(x, 720 - 1 - y);
    }
};

TEST_F(UiShowcaseTest, DialogToastAndTopBar) {
    auto& wallet = engine().CreateObject("GameManager").AddComponent<ShowcaseWallet>();
    wallet.Coins = 12500;
    wallet.Gems = 340;
    wallet.Money = 1250000;

    auto& menu = MakeCanvas("Menu", 0);
    // The anchors stretch this plain blue over the whole canvas, which gives the dimming check a
    // known colour to start from.
    MakeWith<ui::Image>("Backdrop", menu,
                        ui_test::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}})
        .SetColor(engine::render::Color::FromBytes(0x3E, 0x7C, 0xB1));
    auto& bar = *engine()
                     .Instantiate(TopCanvasController::kTemplateName)
                     .GetComponent<TopCanvasController>();
    bar.gameObject()
        .transform()
        .Find("Panel/Plate/Name")
        ->gameObject()
        .GetComponent<ui::Text>()
        ->SetText(kGuestName);
    engine().Instantiate(AllertUI::kTemplateName);
    auto& popups = MakeCanvas("Popups", 100);
    auto& dialog = *engine()
                        .Instantiate(MiniDialogPopupMenu::kTemplateName, &popups.transform())
                        .GetComponent<MiniDialogPopupMenu>();
    dialog.Show(kLogOutTitle, kLogOutQuestion, "", "", kYes, "", nullptr, kNo, nullptr, nullptr,
                nullptr, false, true);
    bar.SetMode(TopCanvasMode::SourcesOnly);
    AllertUI::ShowAllert(kShopToast, 5);
    // Long enough for the dialog to open and the bar to change, and well inside the toast's 5
    // seconds, so all three are in the picture.
    engine().Advance(0.6);

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    // The picture is saved only when the variable names a file; the checks below run either way.
    if (const char* file = std::getenv("JADDE_SHOWCASE_PNG")) frame.SavePng(file);
    const auto ok = ui::RequireRect(*dialog._miniDialog_ConfirmBtn_Btn).GetWorldCorners();
    const auto cancel = ui::RequireRect(*dialog._miniDialog_CancelBtn_Btn).GetWorldCorners();
    // Compares the left edge of OK with the right edge of cancel, so the buttons may not even
    // overlap.
    EXPECT_GT(ok[0].x, cancel[2].x);  // OK on the right, as Persian reads
    // Samples 20 pixels inside the button's corner, away from its edge and its label.
    EXPECT_GT(At(frame, static_cast<int>(ok[0].x) + 20, static_cast<int>(ok[0].y) + 20).g,
              120);  // green, undimmed
    const SDL_Color bottom = At(frame, 20, 20);
    // The backdrop's blue is 0xB1, or 177, and must fall below 62, about a third of it. The
    // sampled point is in the screen's corner, outside the dialog.
    EXPECT_LT(bottom.b, 0x7C / 2);  // the menu behind the dialog is dimmed
}

}  // namespace
