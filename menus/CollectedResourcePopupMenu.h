// The reward popup: what a purchase, a wheel spin, an event rank or an ad campaign has just
// granted, one row per resource. Tapping the backdrop closes it and flies each reward's icons
// from its row to the matching counter, which the wallet held at the old balance until then.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"
#include "menus/ResourceRewardData.h"

enum class CollectedResourcePopupMode {
    Purchase = 0,
    WheelOfFortune = 1,
    EventReward = 2,
    AdReward = 3
};

/// One picture of the car row's table.
struct CarItemSpInPurchasePopup {
    int carID = 0;
    std::string carSprite;

    /// The picture of the first entry for `carID`; empty when none has it.
    static std::string GetSpWithCarID(const std::vector<CarItemSpInPurchasePopup>& table,
                                      int carID);
};

class CollectedResourcePopupMenu : public PopupMenu {
public:
    static constexpr const char* kTemplateName = "CollectedResourcePopupMenu";
    static constexpr const char* kShowSound = "Success_purchase";

    /// A flight the close starts, from its row. The row and the counter are read again at the
    /// tap, when both are laid out where the player sees them.
    struct PendingCollect {
        ResourceCollectAnimationRequest request;
        engine::Ref<engine::GameObject> from;
    };

    // Template data; the money row and the rank text may be absent.
    engine::Ref<engine::GameObject> _carReciveItem;
    engine::Ref<engine::ui::Image> _carReciveItemImg;
    engine::Ref<engine::ui::Text> _carRecieveItemTxt;
    engine::Ref<engine::GameObject> _gemReciveItem;
    engine::Ref<engine::ui::Text> _gemRecieveItemTxt;
    engine::Ref<engine::GameObject> _coinReciveItem;
    engine::Ref<engine::ui::Text> _coinRecieveItemTxt;
    engine::Ref<engine::GameObject> _moneyReciveItem;
    engine::Ref<engine::ui::Text> _moneyRecieveItemTxt;
    engine::Ref<engine::GameObject> _nitroReciveItem;
    engine::Ref<engine::ui::Text> _nitroRecieveItemTxt;
    engine::Ref<engine::GameObject> _eFuelReciveItem;
    engine::Ref<engine::ui::Text> _e_FuelRecieveItemTxt;
    engine::Ref<engine::GameObject> _ropeBarReciveItem;
    engine::Ref<engine::ui::Text> _ropeBarRecieveItemTxt;
    engine::Ref<engine::GameObject> _titleSuccesfulPurchure;
    engine::Ref<engine::GameObject> _titleCollectedResourceOnWOF;
    engine::Ref<engine::GameObject> _titleCollectedEventReward;
    engine::Ref<engine::GameObject> _titleAdReward;
    engine::Ref<engine::ui::Text> _eventRewardRankTxt;
    std::vector<CarItemSpInPurchasePopup> _carSpInPurchasePopup;

    /// A shop purchase: 20 icons for each currency above 0, the car row for carReceiveID -1 none.
    void ShowCollectedResourseOnPurshureItemInShop(std::function<void()> onClosePopup,
                                                   int gemsReceive, int coinReceive,
                                                   int carReceiveID, int moneyReceive);
    /// A wheel prize: as many icons as the prize.
    void ShowCollectedResourseOnWOF(ResourceType resourceType, int counts,
                                    std::function<void()> onClosePopup);
    void ShowCollectedResources(const std::vector<ResourceRewardData>& rewards,
                                std::function<void()> onClosePopup,
                                CollectedResourcePopupMode mode);
    /// An event reward with its rank: participation for rank 0, "rank n" for n above 0.
    void ShowCollectedEventReward(int rankPos, const std::vector<ResourceRewardData>& rewards,
                                  std::function<void()> onClosePopup, bool isParticipation);
    void ShowCollectedAdReward(const std::vector<ResourceRewardData>& rewards,
                               std::function<void()> onClosePopup);

    /// Fades out, destroys the popup and then runs the close action. A close that started no
    /// icons releases the held counters, so they never stay at the old balance.
    void HideAnimation(bool destroy) override;
    void Start() override;

    const std::vector<PendingCollect>& pendingCollects() const { return _requests; }

protected:
    void ShowAnimation() override;

private:
    /// The steps every show shares up to the rows.
    void BeginShow(std::function<void()> onClosePopup, CollectedResourcePopupMode mode);
    void SetActiveTitle(CollectedResourcePopupMode mode);
    void HideAllRewardItems();
    void SetupPopupCloseAction();
    void BuildCollectRequests(const std::vector<ResourceRewardData>& rewards);
    void SetupResourceRewardItem(const ResourceRewardData& line);
    /// Shows `amount` on the resource's row, when the template has one, and asks for its icons.
    void ShowRow(ResourceType resourceType, int amount, int visualItemCount,
                 float randomOffsetInStartPos);
    /// Only for a resource the menu shows a counter of.
    void TryAddCollectRequest(ResourceType resourceType, engine::GameObject& startObject,
                              int visualItemCount, float randomOffsetInStartPos);
    void AddCollectAnimationsOnClose();
    /// Hands the flights to the factory and releases the held counters.
    void StartCollectAnimations();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<PendingCollect> _requests;
    bool _collectStarted = false;
};

/// The rank line of an event reward; empty for a negative rank that is not a participation.
std::string EventRewardRankText(int rankPos, bool isParticipation);
