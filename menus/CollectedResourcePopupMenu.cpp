// Reward popup rows, titles and the close that flies the icons.
#include "menus/CollectedResourcePopupMenu.h"

#include <ranges>

#include "core/AudioManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "garage/GarageManager.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

namespace {
// A shop purchase flies this many icons per currency, whatever the amount.
constexpr int kPurchaseIconCount = 20;
constexpr float kStartOffset = 0.2f;
constexpr float kFadeSeconds = 0.3f;
constexpr int kNoCar = -1;

// Fades from whatever alpha the group has now, so a hide that interrupts a show starts where the
// show had got to. The tween belongs to the group, which lets Tweens::Kill on that group stop it.
// Real time keeps it moving while game time stands still.
engine::Tween FadeGroup(engine::ui::CanvasGroup& group, float to) {
    return engine::Tweens::To(
               &group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); },
               to, kFadeSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTime(engine::TimeKind::Real);
}

}  // namespace

std::string CarItemSpInPurchasePopup::GetSpWithCarID(
    const std::vector<CarItemSpInPurchasePopup>& table, int carID) {
    // Compares only the carID of each entry, in table order, so the first of two entries for one
    // car wins.
    const auto found = std::ranges::find(table, carID, &CarItemSpInPurchasePopup::carID);
    return found == table.end() ? std::string() : found->carSprite;
}

// Participation is tested first and wins over any rank: rank 3 with the flag set reads as
// participation, without it as the rank text followed by 3. A rank of -1 without the flag gives an
// empty line.
std::string EventRewardRankText(int rankPos, bool isParticipation) {
    if (rankPos == 0 || isParticipation) return Texts::Get("reward_participation");
    if (rankPos > 0) return Texts::Get("reward_rank") + std::to_string(rankPos);
    return {};
}

// Clears what an earlier show left behind before the caller adds its rows. SetupPopupCloseAction
// drops every backdrop listener, so it has to run before AddCollectAnimationsOnClose adds the one
// for the flights.
void CollectedResourcePopupMenu::BeginShow(std::function<void()> onClose,
                                           CollectedResourcePopupMode mode) {
    onClosePopup = std::move(onClose);
    AudioManager::PlaySound(kShowSound);
    HideAllRewardItems();
    SetActiveTitle(mode);
    SetupPopupCloseAction();
    // ShowRow appends to this list, so flights of an earlier show would otherwise start again with
    // the new ones.
    _requests.clear();
}

void CollectedResourcePopupMenu::ShowCollectedResourseOnPurshureItemInShop(
    std::function<void()> onClose, int gemsReceive, int coinReceive, int carReceiveID,
    int moneyReceive) {
    BeginShow(std::move(onClose), CollectedResourcePopupMode::Purchase);
    if (gemsReceive > 0) ShowRow(ResourceType::Gem, gemsReceive, kPurchaseIconCount, kStartOffset);
    if (coinReceive > 0) ShowRow(ResourceType::Coin, coinReceive, kPurchaseIconCount, kStartOffset);
    if (moneyReceive > 0)
        ShowRow(ResourceType::Money, moneyReceive, kPurchaseIconCount, kStartOffset);
    // The car row is only shown: it has no counter to fly to, so it adds no request. A purchase of
    // a car alone therefore closes without flights.
    if (carReceiveID != kNoCar && _carReciveItem) {
        _carReciveItem->SetActive(true);
        if (_carReciveItemImg) {
            const std::string sprite =
                CarItemSpInPurchasePopup::GetSpWithCarID(_carSpInPurchasePopup, carReceiveID);
            _carReciveItemImg->SetSprite(sprite);
            // No picture: nothing drawn rather than a blank plate.
            _carReciveItemImg->SetColor(
                _carReciveItemImg->color().WithAlpha(sprite.empty() ? 0 : 1));
        }
        if (_carRecieveItemTxt && GarageManager::Instance)
            _carRecieveItemTxt->SetText(GarageManager::Instance->GetShowingCarName(carReceiveID));
    }
    // Comes after the rows, because it decides by whether any of them left a request.
    AddCollectAnimationsOnClose();
}

void CollectedResourcePopupMenu::ShowCollectedResourseOnWOF(ResourceType resourceType, int counts,
                                                            std::function<void()> onClose) {
    // The single prize becomes a one-line reward list, so it takes the same path as the other
    // rewards. A prize of 5 shows 5 on its row and asks for 5 icons.
    ShowCollectedResources({ResourceRewardData(resourceType, counts, counts, kStartOffset)},
                           std::move(onClose), CollectedResourcePopupMode::WheelOfFortune);
}

void CollectedResourcePopupMenu::ShowCollectedResources(
    const std::vector<ResourceRewardData>& rewards, std::function<void()> onClose,
    CollectedResourcePopupMode mode) {
    BeginShow(std::move(onClose), mode);
    BuildCollectRequests(rewards);
    AddCollectAnimationsOnClose();
}

void CollectedResourcePopupMenu::ShowCollectedEventReward(
    int rankPos, const std::vector<ResourceRewardData>& rewards, std::function<void()> onClose,
    bool isParticipation) {
    ShowCollectedResources(rewards, std::move(onClose), CollectedResourcePopupMode::EventReward);
    // SetActiveTitle has already switched this text on for the event mode; only the wording is
    // still to be filled in.
    if (_eventRewardRankTxt)
        _eventRewardRankTxt->SetText(EventRewardRankText(rankPos, isParticipation));
}

void CollectedResourcePopupMenu::ShowCollectedAdReward(
    const std::vector<ResourceRewardData>& rewards, std::function<void()> onClose) {
    ShowCollectedResources(rewards, std::move(onClose), CollectedResourcePopupMode::AdReward);
}

void CollectedResourcePopupMenu::SetActiveTitle(CollectedResourcePopupMode mode) {
    const std::pair<engine::GameObject*, CollectedResourcePopupMode> titles[] = {
        {_titleSuccesfulPurchure.Get(), CollectedResourcePopupMode::Purchase},
        {_titleCollectedResourceOnWOF.Get(), CollectedResourcePopupMode::WheelOfFortune},
        {_titleCollectedEventReward.Get(), CollectedResourcePopupMode::EventReward},
        {_titleAdReward.Get(), CollectedResourcePopupMode::AdReward},
    };
    // At most the title of the current mode stays visible; the others are switched off, and a
    // title the template lacks is skipped.
    for (const auto& [title, titleMode] : titles)
        if (title) title->SetActive(titleMode == mode);
    if (!_eventRewardRankTxt) return;
    const bool isEvent = mode == CollectedResourcePopupMode::EventReward;
    _eventRewardRankTxt->gameObject().SetActive(isEvent);
    if (!isEvent) _eventRewardRankTxt->SetText("");
}

void CollectedResourcePopupMenu::HideAllRewardItems() {
    // Every row starts hidden, so a show has to switch on only the rows it grants.
    for (engine::GameObject* row :
         {_carReciveItem.Get(), _gemReciveItem.Get(), _coinReciveItem.Get(), _moneyReciveItem.Get(),
          _nitroReciveItem.Get(), _eFuelReciveItem.Get(), _ropeBarReciveItem.Get()})
        if (row) row->SetActive(false);
}

void CollectedResourcePopupMenu::SetupPopupCloseAction() {
    if (!__backGround) return;
    // Leaves exactly one close binding however often the popup is shown.
    __backGround->onClick().RemoveAllListeners();
    __backGround->onClick().AddListener(WhileShowing([this] {
        AudioManager::PlaySound(kCloseSound);
        HideAndDestroy();
        __backGround->onClick().RemoveAllListeners();
    }));
}

void CollectedResourcePopupMenu::BuildCollectRequests(
    const std::vector<ResourceRewardData>& rewards) {
    for (const ResourceRewardData& line : rewards) SetupResourceRewardItem(line);
}

void CollectedResourcePopupMenu::SetupResourceRewardItem(const ResourceRewardData& line) {
    // A line of zero or less gets neither a row nor a flight.
    if (line.Amount <= 0) return;
    ShowRow(line.ResourceType, line.Amount, line.VisualItemCount, line.RandomOffsetInStartPos);
}

// Picks the row and its text by resource, fills and shows them, then asks for the flight. A row
// without a text still appears and still flies its icons.
void CollectedResourcePopupMenu::ShowRow(ResourceType resourceType, int amount, int visualItemCount,
                                         float randomOffsetInStartPos) {
    engine::GameObject* row = nullptr;
    engine::ui::Text* text = nullptr;
    switch (resourceType) {
        case ResourceType::Coin:
            row = _coinReciveItem.Get(), text = _coinRecieveItemTxt.Get();
            break;
        case ResourceType::Gem:
            row = _gemReciveItem.Get(), text = _gemRecieveItemTxt.Get();
            break;
        case ResourceType::Money:
            row = _moneyReciveItem.Get(), text = _moneyRecieveItemTxt.Get();
            break;
        case ResourceType::Nitro:
            row = _nitroReciveItem.Get(), text = _nitroRecieveItemTxt.Get();
            break;
        case ResourceType::EmergencyFuel:
            row = _eFuelReciveItem.Get(), text = _e_FuelRecieveItemTxt.Get();
            break;
        case ResourceType::RopeBarband:
            row = _ropeBarReciveItem.Get(), text = _ropeBarRecieveItemTxt.Get();
            break;
        // These two have no row here, so `row` stays null and the reward is passed over without a
        // flight.
        case ResourceType::Switchs:
        case ResourceType::AdventureRecord:
            break;
    }
    if (!row) return;
    if (text) text->SetText(KelTools::Math::KelMath::ToStingInt3Space(amount));
    row->SetActive(true);
    TryAddCollectRequest(resourceType, *row, visualItemCount, randomOffsetInStartPos);
}

void CollectedResourcePopupMenu::TryAddCollectRequest(ResourceType resourceType,
                                                      engine::GameObject& startObject,
                                                      int visualItemCount,
                                                      float randomOffsetInStartPos) {
    // Without a UIManager or an active counter for the resource there is nowhere to fly to, so no
    // request is made. The row stays visible either way.
    engine::Vector3 counter;
    if (!UIManager::Instance ||
        !UIManager::Instance->TryGetActiveResourceViewrPos(resourceType, counter))
        return;
    const engine::Vector3 start = startObject.transform().position();
    // These points are provisional: StartCollectAnimations reads both again at the tap. The row is
    // kept beside the request for that purpose.
    _requests.push_back(
        {{resourceType, visualItemCount, {start.x, start.y, 0}, counter, randomOffsetInStartPos},
         &startObject});
}

void CollectedResourcePopupMenu::AddCollectAnimationsOnClose() {
    // With no flight to wait for, the held counters are released at once rather than at the close.
    if (_requests.empty()) {
        if (UIManager::Instance) UIManager::Instance->ClearHeldResourceDisplays();
        return;
    }
    if (!__backGround) return;
    // The listener checks this reference before use, so a popup already gone by then is left
    // alone.
    const engine::Ref<CollectedResourcePopupMenu> self(this);
    // Not WhileShowing: the close binding before it has just started the hide.
    __backGround->onClick().AddListener([self] {
        if (self) self->StartCollectAnimations();
    });
}

void CollectedResourcePopupMenu::StartCollectAnimations() {
    // A second call must not send the same icons again.
    if (_collectStarted) return;
    std::vector<ResourceCollectAnimationRequest> requests;
    for (PendingCollect& pending : _requests) {
        // Works on a copy, so the stored requests keep the points they were made with.
        ResourceCollectAnimationRequest request = pending.request;
        if (pending.from) {
            auto* rect = pending.from->GetComponent<engine::ui::RectTransform>();
            // Brings the transform up to date with the layout before its position is read;
            // otherwise the icons could start from an old place.
            if (rect) rect->ApplyChainToTransform();
            const engine::Vector3 at = pending.from->transform().position();
            request.StartPoint = {at.x, at.y, 0};
        }
        // The bar may have slid since the show; a counter gone since keeps the old point.
        if (UIManager::Instance)
            UIManager::Instance->TryGetActiveResourceViewrPos(request.ResourceType,
                                                              request.EndPoint);
        requests.push_back(request);
    }
    if (UIPopupManager::Instance) {
        UIPopupManager::Instance->ShowCollectResources(requests);
        // Set only once the flights have been handed over. HideAnimation reads it to tell whether
        // the held counters still need releasing.
        _collectStarted = true;
    }
    // Runs even when there was no UIPopupManager to take the flights, so the counters do not stay
    // held.
    if (UIManager::Instance) UIManager::Instance->ClearHeldResourceDisplays();
}

void CollectedResourcePopupMenu::Start() {
    // A popup without a CanvasGroup still works: it appears and closes without a fade.
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    PopupMenu::Start();
}

void CollectedResourcePopupMenu::ShowAnimation() {
    // Marked before the group check, so a popup that cannot fade still counts as showing.
    MarkShowing();
    if (!_canvasGroup) return;
    // Stops a fade still running on the group, which would otherwise pull the alpha against the
    // new one.
    engine::Tweens::Kill(*_canvasGroup);
    _canvasGroup->SetAlpha(0);
    FadeGroup(*_canvasGroup, 1);
}

void CollectedResourcePopupMenu::HideAnimation(bool /*destroy*/) {
    // When BeginHide refuses, nothing below runs, so the close action is not set off a second
    // time.
    if (!BeginHide()) return;
    const engine::Ref<CollectedResourcePopupMenu> self(this);
    auto finish = [self] {
        if (!self) return;
        self->DestroyDelay();
        // Skipped when flights were started, because StartCollectAnimations has released the
        // counters by then. This covers a close that did not come through the backdrop.
        if (!self->_collectStarted && UIManager::Instance)
            UIManager::Instance->ClearHeldResourceDisplays();
        // Last, so the caller's action runs with the counters already released.
        if (self->onClosePopup) self->onClosePopup();
    };
    // Without a group there is no tween to wait for, so the close finishes at once instead of
    // after the 0.3-second fade.
    if (!_canvasGroup) {
        finish();
        return;
    }
    engine::Tweens::Kill(*_canvasGroup);
    FadeGroup(*_canvasGroup, 0).OnComplete(finish);
}
