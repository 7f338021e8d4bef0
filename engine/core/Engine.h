// The engine: owns every object and component, the scenes, the clock, the routines and timed
// calls, preference storage, the registries of names and the frame loop that calls the
// components.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimedCalls.h"

namespace engine {

class Component;
class Preferences;

struct EngineOptions {
    /// Folder of the preference store and the settings file; created when missing.
    std::filesystem::path dataFolder;
    /// Frames per second the runners aim for; also the frame length Advance() uses.
    int targetFrameRate = 61;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; throws when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    // --- Objects -----------------------------------------------------------------------------
    /// A new active object in the active scene (or under `parent`).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds a template's tree (under `parent`, keeping local values) and wakes it.
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
    /// Instantiates a registered template; throws std::invalid_argument for an unknown name.
    GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
    /// Destroys at the end of the frame (the subtree too).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys now: callbacks run and every Ref reads absent before this returns.
    void DestroyImmediate(GameObject& object);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with this name, or null.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindObjectsByName(std::string_view name, bool includeInactive) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& m : RegisteredOf<T>())
            if (Findable(*m.component, includeInactive)) return static_cast<T*>(m.typed);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& m : RegisteredOf<T>())
            if (Findable(*m.component, includeInactive)) found.push_back(static_cast<T*>(m.typed));
        return found;
    }
    std::vector<GameObject*> RootObjects(const Scene& scene) const;

    TemplateRegistry& templates() { return templates_; }

    /// This engine's registry of type T, made (default-constructed) on first use and destroyed
    /// with the engine, so that two engines never share a name. Layers, SortingLayers and
    /// ImageLibrary keep their tables here, and so do the game's registries the engine cannot
    /// name.
    template <typename T>
    T& Registry() {
        const std::size_t slot = RegistrySlot<T>();
        if (slot >= registries_.size()) registries_.resize(slot + 1);
        if (!registries_[slot]) registries_[slot] = std::make_shared<T>();
        return *static_cast<T*>(registries_[slot].get());
    }

    /// Changes whenever a component is added, enabled, disabled or destroyed or an object changes
    /// parent or is activated or deactivated; caches of what derives from the tree's shape
    /// compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // --- Scenes ------------------------------------------------------------------------------
    SceneRegistry& sceneRegistry() { return scenes_; }
    const Scene& activeScene() const { return *activeScene_; }
    /// Replaces the active scene; inside a frame the switch happens at the end of the frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex);
    /// Raised once a scene is loaded and its objects are awake and enabled.
    Event<const Scene&>& sceneLoaded() { return sceneLoaded_; }

    // --- Frame loop --------------------------------------------------------------------------
    /// Runs hooks registered for start-up, then loads the boot scene (build index 0).
    void Start();
    void RunBeforeFirstScene(std::function<void()> hook) { beforeFirstScene_.push_back(std::move(hook)); }
    /// Runs one frame of `realSeconds` real time.
    void Tick(double realSeconds);
    /// Runs frames of 1/targetFrameRate (the last one shorter) until `seconds` have passed.
    void Advance(double seconds);
    void AdvanceFrames(int frames);
    bool InFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    void AddModule(std::unique_ptr<EngineModule> module);
    template <typename T>
    T* GetModule() const {
        // Asked many times a frame (Input::Current, PhysicsWorld::Of): the answer is kept until
        // a module is added.
        for (const FoundModule& found : foundModules_)
            if (*found.type == typeid(T)) return static_cast<T*>(found.module);
        T* match = nullptr;
        for (const auto& m : modules_)
            if ((match = dynamic_cast<T*>(m.get()))) break;
        foundModules_.push_back({&typeid(T), match});
        return match;
    }

    // --- Application -------------------------------------------------------------------------
    int targetFrameRate() const { return options_.targetFrameRate; }
    void SetTargetFrameRate(int fps);
    bool vSync() const { return vSync_; }
    void SetVSync(bool on) { vSync_ = on; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }
    void SetScreenNeverSleeps(bool on) { screenNeverSleeps_ = on; }
    /// Asks the application to end; honoured at the end of the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// True once the quit has run (pause, quit callbacks); the runner should stop then.
    bool hasQuit() const { return hasQuit_; }
    /// Sends OnApplicationPause(paused) to every awake component, when the state changes.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void SetApplicationFocused(bool focused);

    Preferences& preferences() { return *preferences_; }
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }

private:
    friend class GameObject;
    friend class Component;

    // Registration and lifecycle plumbing used by GameObject and Component.
    void Register(std::unique_ptr<GameObject> object);
    void Register(Component& component);
    void Wake(Component& component);
    void WakeOrDefer(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CallDestroyCallbacks(GameObject& object);
    void DestroyComponentNow(Component& c);
    void ForgetObject(GameObject& object);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    static bool Findable(const Component& c, bool includeInactive);
    /// Registered components implementing T, attach order; remembered until one comes or goes.
    template <typename T>
    const std::vector<ComponentLookups::Match>& RegisteredOf() const {
        return registeredLookups_.Find<T>([this](auto&& consider) {
            for (Component* c : components_)
                if (c) consider(c);
        });
    }
    /// A small number per registry type, the same for every engine.
    template <typename T>
    static std::size_t RegistrySlot() {
        static const std::size_t slot = NextRegistrySlot();
        return slot;
    }
    static std::size_t NextRegistrySlot();
    void RegistryChanged();
    void StructureChanged() { ++structureVersion_; }
    template <typename Callback>
    void ForEachActiveComponent(const std::vector<Component*>& callers, const char* phase,
                                Callback&& callback);
    template <typename Callback>
    void BroadcastToAwake(const char* callbackName, Callback&& callback);
    template <typename Call>
    void ForEachModule(const char* phase, Call&& call);
    void RunStarts();
    void RunFixedSteps();
    void FinishFrame();
    void PerformSceneLoad(int buildIndex);
    void AdvancePendingLoads();
    void DestroySceneObjects();
    void PerformQuit();
    void Compact();

    EngineOptions options_;
    std::vector<std::shared_ptr<void>> registries_;  // by RegistrySlot; null until first used
    Clock clock_;
    RoutineScheduler routines_;
    TimedCalls timedCalls_;
    std::unique_ptr<Preferences> preferences_;
    TemplateRegistry templates_;
    SceneRegistry scenes_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistentScene_{"DontDestroyOnLoad", -1};
    Event<const Scene&> sceneLoaded_;
    std::vector<std::function<void()>> beforeFirstScene_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    struct FoundModule {
        const std::type_info* type;
        void* module;  // the module as the type asked for, or null
    };
    mutable std::vector<FoundModule> foundModules_;

    std::vector<std::unique_ptr<GameObject>> objects_;    // creation order; null once forgotten
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Component*> components_;                  // attach order; null once destroyed
    bool registryHasHoles_ = false;                        // a null in components_ or objects_
    // Attach order, those whose class overrides the frame callback; and those not started yet.
    // Destroyed ones stay until the end of the frame, which drops them before their memory goes.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> unstarted_;
    mutable ComponentLookups registeredLookups_;
    std::uint64_t structureVersion_ = 0;
    // The structure version at the start of the last pass of starts that changed nothing.
    std::uint64_t startsSettledAt_ = ~std::uint64_t{0};
    std::vector<Ref<Component>> pendingWake_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    int buildDepth_ = 0;
    int pendingSyncLoad_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

    bool inFrame_ = false;
    bool vSync_ = false;
    bool screenNeverSleeps_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace engine
