// A small main menu as the game builds it: the wallet, the top bar's real counters routed by
// the shell's counter lists, a popup canvas, and a popup factory that flies reward icons under
// the top bar and opens the reward popup.
#pragma once

#include <set>
#include <vector>

#include "core/GameManager.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/ResourceViewerLists.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {

/// The top bar's template.
inline constexpr const char* kTopBar = "TopCanvas";

/// The root object's wallet without its boot-time loading.
class MenuWallet : public GameManager {
public:
    void Awake() override { Instance = this; }
};

/// The shell's counter routing: the home counters become the active ones on its first frame.
class MenuShell : public UIManager {
public:
    void Awake() override { Instance = this; }
    void Start() override {
        auto counter = [](const char* path) {
            return engine::Engine::Current()
                .Find(kTopBar)
                ->transform()
                .Find(path)
                ->gameObject()
                .GetComponent<ResourceViewer>();
        };
        lists.SetHomeCounters(counter("Panel/Coins"), counter("Panel/Gems"),
                              counter("Panel/Money"));
    }
    void HoldResourceDisplayAt(ResourceType type, int fromValue) override {
        lists.HoldResourceDisplayAt(type, fromValue);
    }
    void UpdateResource(ResourceType type) override { lists.UpdateResource(type); }
    void UpdateResources() override { lists.UpdateResources(); }
    void UpdateResourceWithLerp(ResourceType type) override { lists.UpdateResourceWithLerp(type); }
    void ClearHeldResourceDisplays() override { lists.ClearHeldResourceDisplays(); }
    bool TryGetActiveResourceViewrPos(ResourceType type, engine::Vector3& pos) override {
        return lists.TryGetActiveResourceViewrPos(type, pos);
    }
    engine::Vector3 GetActiveResourceViewrPos(ResourceType type) override {
        return lists.GetActiveResourceViewrPos(type);
    }

    ResourceViewerLists lists;
};

/// The factory's reward effects and its reward popup opened at once.
class RewardFactory : public UIPopupManager {
public:
    void Awake() override { Instance = this; }
    void ShowCollectResource(ResourceType type, int count, engine::Vector3 startPoint,
                             engine::Vector3 endPoint, float offset) override {
        ResourceCollectingMainMenu::Launch(_TopMenuCanvas->transform(),
                                           {type, count, startPoint, endPoint, offset});
        if (UIManager::Instance) UIManager::Instance->UpdateResourceWithLerp(type);
    }
    void ShowCollectResources(
        const std::vector<ResourceCollectAnimationRequest>& requests) override {
        std::set<ResourceType> types;
        for (const ResourceCollectAnimationRequest& request : requests) {
            ResourceCollectingMainMenu::Launch(_TopMenuCanvas->transform(), request);
            types.insert(request.ResourceType);
        }
        for (ResourceType type : types)
            if (UIManager::Instance) UIManager::Instance->UpdateResourceWithLerp(type);
    }
    std::string getDialogMenuSp(std::string_view name) override { return std::string(name); }

    CollectedResourcePopupMenu& NewRewardPopup() {
        return *engine()
                    .Instantiate(CollectedResourcePopupMenu::kTemplateName, &_popups->transform())
                    .GetComponent<CollectedResourcePopupMenu>();
    }

    engine::Ref<engine::GameObject> _TopMenuCanvas;
    engine::Ref<engine::ui::RectTransform> _popups;
};

class MainMenuTest : public MenuTest {
protected:
    MainMenuTest()
        : wallet(engine().CreateObject("GameManager").AddComponent<MenuWallet>()),
          shell(engine().CreateObject("MainMenu").AddComponent<MenuShell>()) {
        wallet.Coins = 1000;
        wallet.Gems = 40;
        wallet.Money = 0;
        MakeEventSystem();
        engine::GameObject& bar = engine().Instantiate(kTopBar);
        factory = &engine().CreateObject("UIPopupManager").AddComponent<RewardFactory>();
        factory->_TopMenuCanvas = &bar;
        factory->_popups = &MakeCanvas("Popups", 100);
        engine().AdvanceFrames(1);
    }
    ResourceViewer& Counter(ResourceType type) { return *shell.lists.ActiveViewer(type); }
    std::string Shown(ResourceType type) { return Counter(type)._resourceViwerTxt->text(); }
    /// The reward effects in flight under the top bar.
    std::vector<ResourceCollectingMainMenu*> Effects() {
        std::vector<ResourceCollectingMainMenu*> found;
        for (engine::Transform* child : factory->_TopMenuCanvas->transform().children())
            if (auto* effect = child->gameObject().GetComponent<ResourceCollectingMainMenu>())
                found.push_back(effect);
        return found;
    }

    MenuWallet& wallet;
    MenuShell& shell;
    RewardFactory* factory = nullptr;
};

}  // namespace menu_test
