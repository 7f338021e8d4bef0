// The restart in place after the account changed: every service that survives scene loads goes,
// and the boot scene makes them again over the same storage.
#include <string_view>
#include <vector>

#include "backend/AbTestManagment.h"
#include "backend/AccountManager.h"
#include "backend/MyGameAnalytics.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "core/Texts.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "menus/AllertUI.h"

using AB_TestSystem::AbTestManagment;

namespace {

/// The self-creating service objects that survive scene loads.
constexpr std::string_view kServiceHostNames[] = {
    "PlayerHistoryFlushHost", "AdEventFlushHost", "RemoteAssetVideoPrepareCache",
    "DirectRewardedPlayer", "AndroidAccountReloadRestart"};

// An empty reference is skipped, so ReloadGame can pass on what ObjectOf gave it for a service
// that does not exist.
void DestroyNow(engine::Engine& engine, const engine::Ref<engine::GameObject>& object) {
    if (object) engine.DestroyImmediate(*object);
}

// An empty component reference becomes an empty object reference and is not dereferenced, so the
// result can go straight to DestroyNow.
template <typename T>
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<T>& component) {
    return component ? engine::Ref<engine::GameObject>(&component->gameObject())
                     : engine::Ref<engine::GameObject>();
}

}  // namespace

// Closes analytics and saves while the services still exist, then clears the static references,
// and last destroys the objects and loads scene 0. The loader itself sits under the root, so the
// function is static and must not touch a SceneLoader member after the root is destroyed.
void SceneLoader::ReloadGame() {
    engine::Engine& engine = engine::Engine::Current();
    MyGameAnalytics::SuspendEventSubmission();
    if (AbTestManagment::Instance) AbTestManagment::Instance->PrepareForAccountIdentityChange();
    MyGameAnalytics::ShutdownAnalyticsForProcessRestart();
    engine.preferences().Save();

    // The objects are looked up before the resets below: from an empty Instance, ObjectOf could
    // only return an empty reference.
    engine::Ref<engine::GameObject> root = ObjectOf(GameManager::Instance);
    const engine::Ref<engine::GameObject> bridge = ObjectOf(MyGameAnalytics::instance);
    const engine::Ref<engine::GameObject> ab = ObjectOf(AbTestManagment::Instance);
    // Static references outlive a scene, so they are emptied by hand. Code that tests one of them
    // during the destruction below finds no manager.
    GameManager::Instance.Reset();
    LevelsDataManagers::Instance.Reset();
    DataSaving::DataManager::Instance.Reset();
    AccountManager::Instance.Reset();
    LevelManager::Instance.Reset();
    AbTestManagment::Instance.Reset();
    SceneLoader::Instance.Reset();

    // The notice is optional: without an AllertUI the restart goes on silently.
    if (AllertUI::instance) AllertUI::ShowMiniLoading(Texts::Get("restarting"));

    DestroyNow(engine, bridge);
    DestroyNow(engine, ab);
    // With no GameManager::Instance at entry, a manager may still be in the scene. The search
    // finds it, so its tree does not stay beside the one the boot makes.
    if (!root)
        if (GameManager* found = engine.FindObjectOfType<GameManager>(true))
            root = &found->gameObject();
    DestroyNow(engine, root);
    // Matches are gathered first and destroyed afterwards, so no search runs while hosts are being
    // removed. A name may give several objects or none.
    std::vector<engine::Ref<engine::GameObject>> hosts;
    for (std::string_view name : kServiceHostNames)
        for (engine::GameObject* host : engine.FindObjectsByName(name, true)) hosts.emplace_back(host);
    for (const auto& host : hosts) DestroyNow(engine, host);
    // Ending the session above cleared the service's initialised record: the next boot starts it.
    engine.LoadScene(0);
}
