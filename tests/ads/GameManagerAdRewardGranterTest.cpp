// The campaign reward's payment in the main menu: coins and gems into the wallet with the
// ad-reward popup, and nothing at all for a payload the wallet cannot pay.
#include <gmock/gmock.h>

#include "ads/application/GameManagerAdRewardGranter.h"
#include "core/KelMath.h"
#include "tests/menus/MainMenuFixture.h"

namespace {

using Ads::Application::GameManagerAdRewardGranter;
using Ads::Domain::AdRewardPayload;

class GameManagerAdRewardGranterTest : public menu_test::MainMenuTest {
protected:
    std::vector<CollectedResourcePopupMenu*> OpenPopups() {
        return popups->gameObject().GetComponentsInChildren<CollectedResourcePopupMenu>();
    }
    GameManagerAdRewardGranter granter;
};

TEST_F(GameManagerAdRewardGranterTest, CoinsAndGemsArePaidWithThePopupThatReleasesTheCounters) {
    CollectedResourcePopupMenu& popup = OpenThroughFactory([&](UIPopupManager&) {
        granter.Grant(AdRewardPayload{50, 3, {{"nitro", 2}}}, "AdOffer", "spring");
    });
    engine().Advance(0.4);
    EXPECT_EQ(wallet->Coins, 1050);
    EXPECT_EQ(wallet->Gems, 43);
    EXPECT_EQ(popup._coinRecieveItemTxt->text(), "50");
    EXPECT_EQ(popup.pendingCollects().size(), 2u);
    EXPECT_EQ(Shown(ResourceType::Coin), KelTools::Math::KelMath::ToStingInt3Space(1000))
        << "held until the icons land";
}

TEST_F(GameManagerAdRewardGranterTest, APayloadOfExtrasAloneOpensNoEmptyPopup) {
    granter.Grant(AdRewardPayload{0, 0, {{"nitro", 2}}}, "AdOffer", "spring");
    engine().Advance(0.4);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(wallet->Coins, 1000);
    EXPECT_EQ(wallet->Gems, 40);
}

}  // namespace
