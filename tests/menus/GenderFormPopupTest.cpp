// The gender form in the main menu: what it reports to analytics once confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/platform/DeviceClock.h"
#include "menus/GenderFormPopup.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Typing.h"

namespace {
using namespace menu_test;

// Fills in the gender form with simulated taps and typing, then searches the recorded analytics
// for the expected entries. The device clock is fixed before the form opens, because the age
// bucket depends on the current solar year, and it is released again in the destructor.
class GenderFormPopupTest : public MenuSceneTest {
protected:
    GenderFormPopupTest() {
        using namespace std::chrono;
        // 1 July 2025: the solar year 1404.
        engine::platform::Services::SetDeviceClock(std::make_unique<engine::platform::ManualDeviceClock>(
            sys_seconds(sys_days(year(2025) / July / 1)).time_since_epoch().count()));
    }
    ~GenderFormPopupTest() override { engine::platform::Services::SetDeviceClock(nullptr); }

    // True if a single record holds all the given fields with equal values. Extra fields are
    // ignored, so a test names just the ones it cares about.
    bool Recorded(const nlohmann::ordered_json& part) const {
        return std::ranges::any_of(analytics->records(), [&](const auto& record) {
            return std::ranges::all_of(part.items(), [&](const auto& item) {
                return record.contains(item.key()) && record[item.key()] == item.value();
            });
        });
    }
};

TEST_F(GenderFormPopupTest, TheChoiceAndTheAgeBucketGoToAnalytics) {
    auto& form = *engine()
                      .Instantiate(GenderFormPopup::kTemplateName, &popups->transform())
                      .GetComponent<GenderFormPopup>();
    form.Show(nullptr);
    engine().Advance(0.5);
    test_support::TapCentre(engine(), *form._femaleBtn);
    // The leading blank and the Persian digits must both be accepted, as the event below carries
    // the plain number 1375.
    test_support::TypeInto(engine(), *form._birtDayYear_input, " ۱۳۷۵");
    test_support::TapCentre(engine(), *form._confirmBtn);
    engine().Advance(0.5);
    // Confirming closes the form, so from here on its reference must not be used.
    EXPECT_EQ(engine().FindObjectOfType<GenderFormPopup>(), nullptr);
    EXPECT_TRUE(Recorded({{"event", "custom_dimension"}, {"index", 2}, {"value", "Female"}}));
    // 1404 - 1375 = 29 years, which falls into the bucket "30".
    EXPECT_TRUE(Recorded({{"event", "custom_dimension"}, {"index", 3}, {"value", "30"}}));
    EXPECT_TRUE(Recorded({{"name", "Gender:Female:1375"}, {"value", 1375}}));
}

}  // namespace
