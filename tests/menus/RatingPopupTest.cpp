// The rating popup in the main menu: stars chosen on its slider, five leading to the store's
// comment page, fewer to the feedback dialog and its mail, the design event, and nothing but
// the confirm closing it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/LinkOpener.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/RatingPopupMenu.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;

class RatingPopupTest : public MenuSceneTest {
protected:
    RatingPopupTest() {
        auto opener = std::make_unique<engine::platform::RecordingLinkOpener>();
        links = opener.get();
        engine::platform::Services::SetLinks(std::move(opener));
    }
    ~RatingPopupTest() override { engine::platform::Services::SetLinks(nullptr); }

    RatingPopupMenu& Open() {
        popups->ShowRatingPopup();
        engine().Advance(1.0);
        return *engine().FindObjectOfType<RatingPopupMenu>();
    }
    /// Taps the slider over the middle of star `star` (1 to 5).
    void Choose(RatingPopupMenu& rating, int star) {
        test_support::TapAcross(engine(), *rating._slider, (star - 0.5f) / RatingPopupMenu::kStars);
    }
    bool Reported(const std::string& event, double value) const {
        return std::ranges::any_of(analytics->records(), [&](const auto& record) {
            return record.value("name", "") == event && record.value("value", -1.0) == value;
        });
    }
    engine::platform::RecordingLinkOpener* links = nullptr;
};

TEST_F(RatingPopupTest, StarsLightUpToTheChoiceAndOnlyTheConfirmCloses) {
    RatingPopupMenu& rating = Open();
    EXPECT_FALSE(rating._confirmBtn->interactable());
    EXPECT_TRUE(rating._helpStartsAnimator->activeSelf());
    test_support::TapCentre(engine(), *rating.__backGround);
    engine().Advance(0.5);
    ASSERT_EQ(engine().FindObjectOfType<RatingPopupMenu>(), &rating);

    Choose(rating, 3);
    EXPECT_EQ(rating.rateIndex, 3);
    EXPECT_TRUE(rating._confirmBtn->interactable());
    EXPECT_FALSE(rating._helpStartsAnimator->activeSelf());
    EXPECT_EQ(rating._starBtn3_Img->color(), engine::render::Color::White());
    EXPECT_EQ(rating._starBtn4_Img->color(), engine::render::Color::Clear());

    Choose(rating, 5);
    test_support::TapCentre(engine(), *rating._confirmBtn);
    engine().Advance(1.0);
    EXPECT_EQ(engine().FindObjectOfType<RatingPopupMenu>(), nullptr);
    ASSERT_FALSE(links->Urls().empty());
    EXPECT_NE(links->Urls().back().find("game.jadde"), std::string::npos) << links->Urls().back();
    EXPECT_TRUE(Reported("Rating:Rate_5", 5));
}

TEST_F(RatingPopupTest, FewerStarsAskWhyAndTheAnswerGoesByMail) {
    struct Case {
        int stars;
        const char* ask;
    };
    const Case cases[] = {
        {1, "از اینکه نتونستیم رضایت  شما رو بدست بیاریم واقعا ناراحتیم. \n میشه برامون بگین چرا 1 تا ستاره به بازی دادین"},
        {4, "ممنون بابت ستاره ها. \n میشه برامون بگین چرا 4 تا ستاره به بازی دادین"},
    };
    for (const Case& c : cases) {
        RatingPopupMenu& rating = Open();
        Choose(rating, c.stars);
        test_support::TapCentre(engine(), *rating._confirmBtn);
        engine().Advance(1.0);
        auto* dialog = engine().FindObjectOfType<MiniDialogPopupMenu>();
        ASSERT_NE(dialog, nullptr) << c.stars;
        EXPECT_EQ(dialog->_miniDialog_Title_Txt->text(), "نظر سنجی");
        EXPECT_EQ(dialog->_miniDialog_Desc_Txt->text(), c.ask);
        EXPECT_TRUE(Reported("Rating:Rate_" + std::to_string(c.stars), c.stars));
        test_support::TapCentre(engine(), *dialog->_miniDialog_ConfirmBtn_Btn);
        engine().Advance(1.0);
        ASSERT_FALSE(links->Urls().empty());
        // The menu alone has no backend client: the id reads 0.
        EXPECT_NE(links->Urls().back().find("subject=Com%28" + std::to_string(c.stars) +
                                            "%29-ID%20%3A%200"),
                  std::string::npos)
            << links->Urls().back();
    }
}

}  // namespace
