// The engine: object registry, lifecycle dispatch, scenes and the frame loop.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {
// Set as one of the last steps of the constructor and cleared as the last step of the destructor,
// so Current() still works inside the destroy callbacks that run during shutdown.
Engine* current = nullptr;
// Absorbs rounding in repeated additions and subtractions: with a step of 0.02, an accumulator of
// 0.0199999999 still counts as a full step, and Advance drops a remainder this small instead of
// ticking for it.
constexpr double kTimeEpsilon = 1e-9;
// Frames of an asynchronous load before the switch, so that a loading bar sees it progress.
constexpr int kAsyncLoadFrames = 2;

/// Every component in the subtree, in tree order; only through active children unless asked.
std::vector<Ref<Component>> CollectComponents(const GameObject& root, bool includeInactive) {
    // Refs rather than plain pointers, because callers run callbacks while walking this list and a
    // callback may destroy components further along; each caller tests the Ref before using it.
    std::vector<Ref<Component>> found;
    auto visit = [&](const GameObject& go) {
        for (const auto& c : go.components()) found.emplace_back(c.get());
        return true;
    };
    root.VisitFrom(includeInactive, visit);
    return found;
}

std::vector<GameObject*> CollectObjects(GameObject& root) {
    std::vector<GameObject*> found;
    auto visit = [&](const GameObject& go) {
        // The visitor sees const objects, but the root came in as non-const, so casting the
        // constness away is legitimate here.
        found.push_back(const_cast<GameObject*>(&go));
        return true;
    };
    root.VisitFrom(true, visit);
    return found;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), routines_(clock_), timedCalls_(clock_) {
    // Checked before any folder or settings work, so a second engine fails without touching the
    // first one's state.
    if (current) throw std::logic_error("only one Engine may run at a time");
    if (options_.dataFolder.empty()) throw std::invalid_argument("Engine needs a data folder");
    PrepareDataFolder(options_.dataFolder);
    Settings::Current().Load(options_.dataFolder / "settings.json");
    preferences_ = std::make_unique<Preferences>(options_.dataFolder / "preferences.db");
    activeScene_ = std::make_unique<Scene>("", -1);
    // Published only after the steps above have succeeded: if one of them throws, current stays
    // null and another Engine can still be constructed.
    current = this;
    Clock::SetCurrent(&clock_);
}

Engine::~Engine() {
    // Modules shut down while the objects still exist, yet stay in modules_ until the objects are
    // gone, because destroy callbacks may still reach them.
    ForEachModule("engine module shutdown", [&](EngineModule& m) { m.Shutdown(*this); });
    // By index: destroy callbacks may still create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (GameObject* object = objects_[i].get(); object && !object->transform().parent())
            DestroyImmediate(*object);
    graveyard_.clear();
    componentGraveyard_.clear();
    modules_.clear();
    // Saved after the destroy callbacks, so values they store in the preferences are included.
    Guard("saving preferences", [&] { preferences_->Save(); });
    preferences_.reset();
    Clock::SetCurrent(nullptr);
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

std::size_t Engine::NextRegistrySlot() {
    // One counter for the whole process: it carries on across engines, so a slot number is never
    // handed out twice.
    static std::size_t next = 0;
    return next++;
}

// --- Objects ---------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // The tag decides a root's fate at a scene change. RootObjects looks only at roots, so a child
    // follows its root whatever its own tag says.
    ref.scene_ = activeScene_.get();
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        // The parent link is set directly above, so the cached state must be recomputed here;
        // otherwise a child created under an inactive parent would count as active.
        ref.RefreshActiveInHierarchy();
    }
    Register(std::move(object));
    return ref;
}

GameObject& Engine::Instantiate(const Template& t, Transform* parent) {
    if (!t) throw std::invalid_argument("Instantiate: empty template");
    GameObject& root = CreateObject(t.name, parent);
    // Holds back Awake until the template is complete, so an Awake can find siblings and children
    // that the build adds later. A template instantiated inside another build waits for the
    // outermost EndBuild.
    BeginBuild();
    Guard("template " + t.name, [&] { t.build(root); });
    EndBuild();
    return root;
}

GameObject& Engine::Instantiate(std::string_view templateName, Transform* parent) {
    const Template t = templates_.Find(templateName);
    if (!t) throw std::invalid_argument("unknown template: " + std::string(templateName));
    return Instantiate(t, parent);
}

void Engine::Register(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void Engine::Register(Component& component) {
    // Remembering the slot lets destruction null the entry directly instead of searching. The
    // number holds until Compact closes the gaps and renumbers.
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    // A component enters only the lists for callbacks its class overrides, so the per-frame passes
    // never visit the others. Within a list, call order is registration order.
    if (component.Overrides(kFixedUpdateCallback)) fixedUpdaters_.push_back(&component);
    if (component.Overrides(kUpdateCallback)) updaters_.push_back(&component);
    if (component.Overrides(kLateUpdateCallback)) lateUpdaters_.push_back(&component);
    unstarted_.push_back(&component);
    registeredLookups_.Forget();
    StructureChanged();
}

void Engine::RegistryChanged() {
    registryHasHoles_ = true;
    StructureChanged();
    registeredLookups_.Forget();
}

void Engine::WakeOrDefer(Component& component) {
    // A component on an inactive object is neither woken nor queued outside a build; ActivateTree
    // wakes it when the object becomes active.
    if (buildDepth_ > 0)
        pendingWake_.emplace_back(&component);
    else if (component.gameObject().activeInHierarchy())
        Wake(component);
}

void Engine::Wake(Component& c) {
    if (c.awake_ || !c.IsAlive()) return;
    // Set before the call, so a nested wake cannot run Awake twice and an Awake that throws is not
    // tried again.
    c.awake_ = true;
    try {
        c.Awake();
    } catch (...) {
        ReportFailure(c.TypeName() + ".Awake");
    }
    // Everything is tested again because Awake itself may have destroyed, disabled or deactivated
    // the component.
    if (c.IsAlive() && c.enabled_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Engine::EndBuild() {
    // Builds nest: going from depth 2 to 1 returns here, and only going from 1 to 0 wakes what was
    // collected.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    // Taking the list first lets an Awake run a build of its own: that build fills and empties
    // pendingWake_ without disturbing the loop below.
    pending.swap(pendingWake_);
    for (const Ref<Component>& c : pending)
        if (c && c->gameObject().activeInHierarchy()) Wake(*c);
}

void Engine::EnableComponent(Component& c) {
    try {
        c.OnEnable();
    } catch (...) {
        ReportFailure(c.TypeName() + ".OnEnable");
    }
}

void Engine::DisableComponent(Component& c) {
    // Routines already running end before OnDisable, so none of them can resume on a component
    // that has been told it is disabled.
    routines_.StopAllOf(c);
    try {
        c.OnDisable();
    } catch (...) {
        ReportFailure(c.TypeName() + ".OnDisable");
    }
}

void Engine::ActivateTree(GameObject& object) {
    for (const Ref<Component>& c : CollectComponents(object, false)) {
        // Retested for each component, since an earlier callback in this loop may have destroyed
        // it or switched its object off again.
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        if (!c->awake_) {
            if (buildDepth_ == 0) Wake(*c);  // during a build the pending wake takes care of it
        } else if (c->enabled_) {
            EnableComponent(*c);
        }
    }
}

void Engine::DeactivateTree(GameObject& object) {
    // The activity test runs just before each call: if an OnDisable reactivates the tree, the
    // remaining components are active again and get no OnDisable.
    for (const Ref<Component>& c : CollectComponents(object, false))
        if (c && c->awake_ && c->enabled_ && !c->gameObject().activeInHierarchy()) DisableComponent(*c);
}

void Engine::Destroy(GameObject& object) {
    // Only queues the object; FinishFrame does the work, so it stays usable for the rest of the
    // frame. The flag keeps a repeated request from queueing it twice.
    if (!object.IsAlive() || object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (!component.IsAlive() || component.destroyRequested_) return;
    component.destroyRequested_ = true;
    pendingDestroyComponents_.emplace_back(&component);
}

// Runs in stages over the whole subtree: OnDisable for active components, OnDestroy for those that
// were awake, then detaching and marking dead. Every OnDestroy therefore still finds its parents,
// children and sibling components, unless another callback removed them.
void Engine::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive()) return;
    if (object.activeInHierarchy())
        for (const Ref<Component>& c : CollectComponents(object, false))
            if (c && c->awake_ && c->enabled_) DisableComponent(*c);
    for (const Ref<Component>& c : CollectComponents(object, true)) {
        if (!c) continue;
        routines_.StopAllOf(*c);
        // A component that never ran Awake gets no OnDestroy either, though its routines are
        // stopped above.
        if (!c->awake_) continue;
        try {
            c->OnDestroy();
        } catch (...) {
            ReportFailure(c->TypeName() + ".OnDestroy");
        }
    }
    if (!object.IsAlive()) return;  // an OnDestroy destroyed it already
    object.transform_.DetachFromParent();
    object.RefreshActiveInHierarchy();
    for (GameObject* go : CollectObjects(object)) {
        for (const auto& c : go->components_) {
            if (!c->IsAlive()) continue;
            c->MarkDestroyed();
            // The slot is nulled, not erased, so the registryIndex_ of other components stays
            // right until Compact.
            components_[c->registryIndex_] = nullptr;
            RegistryChanged();
        }
        go->ForgetComponentLookups();
        go->MarkDestroyed();
        // Moves ownership to the graveyard instead of freeing the object: one of its own methods
        // may still be on the call stack, and the update lists still point at its components.
        ForgetObject(*go);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    if (c.awake_ && c.enabled_ && c.gameObject().activeInHierarchy()) DisableComponent(c);
    routines_.StopAllOf(c);
    if (c.awake_) {
        try {
            c.OnDestroy();
        } catch (...) {
            ReportFailure(c.TypeName() + ".OnDestroy");
        }
    }
    // OnDisable or OnDestroy may have destroyed the component through a nested call, in which case
    // the bookkeeping below is already done.
    if (!c.IsAlive()) return;
    c.MarkDestroyed();
    components_[c.registryIndex_] = nullptr;
    RegistryChanged();
    auto& owned = c.owner_->components_;
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owned.end()) {
        // Keeps the component allocated after it leaves its owner, because the update lists hold
        // its plain pointer until Compact runs.
        componentGraveyard_.push_back(std::move(*it));
        owned.erase(it);
    }
    c.owner_->ForgetComponentLookups();
}

void Engine::ForgetObject(GameObject& object) {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return;
    graveyard_.push_back(std::move(*it));
    RegistryChanged();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Tags the root, not the object itself, because scene changes destroy whole trees by their
    // root's scene. The entire tree around the object therefore persists.
    object.transform().root().gameObject().scene_ = &persistentScene_;
}

bool Engine::Findable(const Component& c, bool includeInactive) {
    return c.IsAlive() && (includeInactive || c.gameObject().activeInHierarchy());
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && object->IsAlive() && object->name() == name && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object && object->IsAlive() && object->name() == name &&
            (includeInactive || object->activeInHierarchy()))
            found.push_back(object.get());
    return found;
}

std::vector<GameObject*> Engine::RootObjects(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object && object->IsAlive() && !object->transform().parent() && object->scene_ == &scene)
            roots.push_back(object.get());
    return roots;
}

// --- Scenes ----------------------------------------------------------------------------------

void Engine::LoadScene(std::string_view name) {
    const int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    LoadScene(index);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.Count()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Inside a frame the load waits for FinishFrame, so running callbacks do not lose their
    // objects. One slot holds the request: if two loads are asked for in a frame, only the later
    // one happens.
    if (inFrame_)
        pendingSyncLoad_ = buildIndex;
    else
        PerformSceneLoad(buildIndex);
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    const int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.Count()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto load = std::shared_ptr<SceneLoad>(new SceneLoad(buildIndex));
    // Asynchronous loads queue up and run one after another in request order; AdvancePendingLoads
    // works only on the front one.
    pendingLoads_.push_back(load);
    return load;
}

void Engine::DestroySceneObjects() {
    for (GameObject* root : RootObjects(*activeScene_)) DestroyImmediate(*root);
}

void Engine::PerformSceneLoad(int buildIndex) {
    // Must come before activeScene_ is replaced, because the old scene's objects are recognised by
    // that Scene's address. Objects tagged with persistentScene_ do not match and stay.
    DestroySceneObjects();
    activeScene_ = std::make_unique<Scene>(scenes_.NameOf(buildIndex), buildIndex);
    BeginBuild();
    Guard("building scene " + activeScene_->name(), [&] { scenes_.BuilderOf(buildIndex)(*this); });
    // Awake and OnEnable of the new scene run here, before the sceneLoaded listeners; Start waits
    // for the next RunStarts.
    EndBuild();
    Guard("sceneLoaded listener", [&] { sceneLoaded_.Invoke(*activeScene_); });
}

void Engine::AdvancePendingLoads() {
    if (pendingLoads_.empty()) return;
    // A copy, so the load outlives its removal from the queue and can still be marked done, even
    // if the caller dropped its handle.
    const std::shared_ptr<SceneLoad> load = pendingLoads_.front();
    // With a limit of 2 and a count starting at 0, the first pass makes it 1 and reports 0.9; the
    // second makes it 2 and switches scenes.
    if (++load->framesWaited_ < kAsyncLoadFrames) {
        load->progress_ = 0.9f;
        return;
    }
    pendingLoads_.erase(pendingLoads_.begin());
    PerformSceneLoad(load->buildIndex_);
    load->progress_ = 1.0f;
    load->done_ = true;
}

// --- Frame loop ------------------------------------------------------------------------------

void Engine::Start() {
    for (auto& hook : beforeFirstScene_) Guard("start-up hook", hook);
    if (scenes_.Count() > 0) PerformSceneLoad(0);
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    // The remembered module lookups may lack the new module, so they are dropped.
    foundModules_.clear();
}

template <typename Call>
void Engine::ForEachModule(const char* phase, Call&& call) {
    // By index: a module may be added while the modules run (input is made on first use).
    for (std::size_t i = 0; i < modules_.size(); ++i) Guard(phase, [&] { call(*modules_[i]); });
}

void Engine::SetTargetFrameRate(int fps) { options_.targetFrameRate = fps; }

template <typename Callback>
void Engine::ForEachActiveComponent(const std::vector<Component*>& callers, const char* phase,
                                    Callback&& callback) {
    // Those added during the pass wait for the next frame.
    const std::size_t count = callers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index because a callback may add components and make the vector reallocate.
        Component* c = callers[i];
        // Dead components stay listed until Compact, and a component gets no per-frame callback
        // before its Start has been called.
        if (!c->IsAlive() || !c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            callback(*c);
        } catch (...) {
            ReportFailure(c->TypeName() + "." + phase);
        }
    }
}

void Engine::RunStarts() {
    // Nothing can have become startable while the tree kept its shape since a pass that itself
    // changed nothing: the components left waiting are inactive or disabled.
    const std::uint64_t version = structureVersion_;
    if (version == startsSettledAt_) return;
    bool started = false;
    // By index: a Start may add components, which start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->IsAlive() || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is reported once and not repeated every
        // frame.
        c->started_ = started = true;
        try {
            c->Start();
        } catch (...) {
            ReportFailure(c->TypeName() + ".Start");
        }
    }
    // Removal waits until the loop is over, because erasing during it would shift the indices.
    if (started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    // Settles only if the structure stayed the same throughout. A Start that adds or enables a
    // component changes the version, so the next call looks again.
    if (structureVersion_ == version) startsSettledAt_ = version;
}

void Engine::RunFixedSteps() {
    const double step = clock_.fixedDeltaTime;
    if (clock_.timeScale <= 0.0f || step <= 0.0) return;
    clock_.fixedAccumulator += clock_.deltaTime;
    // Bounds the catch-up work per frame. With maximumDeltaTime 0.25 and a step of 0.125 the limit
    // is 2 + 1 = 3 steps, whatever the time scale.
    const int maxSteps = static_cast<int>(std::ceil(clock_.maximumDeltaTime / step)) + 1;
    int steps = 0;
    while (clock_.fixedAccumulator + kTimeEpsilon >= step && steps < maxSteps) {
        clock_.fixedAccumulator -= step;
        ++steps;
        clock_.fixedTime += step;
        ++clock_.fixedStepCount;
        clock_.inFixedTimeStep = true;
        ForEachActiveComponent(fixedUpdaters_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        // Modules step after every FixedUpdate, so they see what those callbacks set; routines
        // waiting for the fixed step resume after both.
        ForEachModule("physics step", [&](EngineModule& m) { m.FixedStep(*this, static_cast<float>(step)); });
        routines_.ResumeFixedStepWaits();
        clock_.inFixedTimeStep = false;
    }
    // Drops backlog beyond one step. With that limit of 3, a scaled delta of 1.0 on an empty
    // accumulator leaves 0.625 after three steps, cut here to 0.125, so a slow frame does not
    // burden the following ones.
    clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, step);
}

void Engine::Tick(double realSeconds) {
    if (hasQuit_) return;
    realSeconds = std::max(0.0, realSeconds);
    inFrame_ = true;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = static_cast<float>(realSeconds);
    clock_.unscaledTime += realSeconds;
    clock_.realtimeSinceStartup += realSeconds;
    // Capped first, then scaled: with a maximum of 0.25 and a scale of 0.5, a 1-second stall
    // advances game time by 0.125, while unscaled time still moves by the full second.
    clock_.deltaTime = static_cast<float>(std::min<double>(realSeconds, clock_.maximumDeltaTime) * clock_.timeScale);
    clock_.time += clock_.deltaTime;

    ForEachModule("frame start", [&](EngineModule& m) { m.BeginFrame(*this); });
    RunStarts();
    RunFixedSteps();
    // A second pass, so components created during the fixed steps have started before this frame's
    // Update.
    RunStarts();
    ForEachActiveComponent(updaters_, "Update", [](Component& c) { c.Update(); });
    routines_.ResumeFrameWaits();
    // Due calls run after Update and the resumed routines but before LateUpdate, so LateUpdate
    // sees the results of all three.
    timedCalls_.RunDue();
    ForEachActiveComponent(lateUpdaters_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    ForEachModule("render", [&](EngineModule& m) { m.Render(*this); });
    routines_.ResumeEndOfFrameWaits();
    // inFrame_ is still true here, so a LoadScene from a destroy callback or from a new scene's
    // Awake is deferred rather than nested.
    FinishFrame();
    inFrame_ = false;
}

void Engine::FinishFrame() {
    // Destroy callbacks may ask for more destroys; run until none are left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Both queues are taken whole, so requests made by the callbacks below land in fresh lists
        // and are handled by the next turn of the loop.
        auto components = std::move(pendingDestroyComponents_);
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyComponents_.clear();
        pendingDestroyObjects_.clear();
        for (const Ref<Component>& c : components)
            if (c) DestroyComponentNow(*c);
        for (const Ref<GameObject>& o : objects)
            if (o) DestroyImmediate(*o);
    }
    if (pendingSyncLoad_ >= 0) {
        // Cleared before the load, so a LoadScene made while the new scene is being built is kept
        // for the next frame instead of being overwritten.
        const int index = std::exchange(pendingSyncLoad_, -1);
        PerformSceneLoad(index);
    } else {
        AdvancePendingLoads();
    }
    if (quitRequested_ && !hasQuit_) PerformQuit();
    ForEachModule("frame end", [&](EngineModule& m) { m.EndFrame(*this); });
    // Must precede clearing the graveyards: Compact calls IsAlive on dead components still in the
    // update lists, and the graveyards are what keep them allocated.
    Compact();
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Engine::Compact() {
    // The usual frame destroys nothing and returns here without scanning the lists.
    if (!std::exchange(registryHasHoles_, false)) return;
    const auto dead = [](const Component* c) { return !c->IsAlive(); };
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &unstarted_})
        std::erase_if(*list, dead);
    std::erase(components_, nullptr);
    // Closing the gaps moved entries, so each index is rewritten; a stale one would make a later
    // destroy null another component's slot.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    std::erase(objects_, nullptr);
}

void Engine::Advance(double seconds) {
    const double frame = 1.0 / (options_.targetFrameRate > 0 ? options_.targetFrameRate : 61);
    double remaining = seconds;
    while (remaining > kTimeEpsilon && !hasQuit_) {
        // The last tick may be shorter: at a target of 50 frames per second, 0.05 seconds run as
        // 0.02, 0.02 and 0.01.
        const double dt = std::min(frame, remaining);
        Tick(dt);
        remaining -= dt;
    }
}

void Engine::AdvanceFrames(int frames) {
    const double frame = 1.0 / (options_.targetFrameRate > 0 ? options_.targetFrameRate : 61);
    for (int i = 0; i < frames && !hasQuit_; ++i) Tick(frame);
}

// --- Application -----------------------------------------------------------------------------

template <typename Callback>
void Engine::BroadcastToAwake(const char* callbackName, Callback&& callback) {
    // Walks a copy because callbacks may add components to the registry; those added meanwhile do
    // not get this notification.
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        // enabled_ is not tested, so disabled components on active objects are notified too,
        // unlike in the per-frame passes.
        if (!c || !c->IsAlive() || !c->awake_ || !c->gameObject().activeInHierarchy()) continue;
        try {
            callback(*c);
        } catch (...) {
            ReportFailure(c->TypeName() + "." + callbackName);
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    // Repeats are ignored: if the application is already paused when it quits, the pause made by
    // PerformQuit ends here and sends no second callback.
    if (paused == paused_) return;
    paused_ = paused;
    BroadcastToAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    BroadcastToAwake("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::PerformQuit() {
    // A desktop close gives no separate pause first, so the quit always begins with one: what
    // the game saves when it goes to the background is saved on every orderly quit too.
    SetApplicationPaused(true);
    BroadcastToAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    // Follows both broadcasts, so preferences written in the pause and quit callbacks reach the
    // file.
    Guard("saving preferences", [&] { preferences_->Save(); });
    // From now on Tick returns at once, and Advance and AdvanceFrames leave their loops.
    hasQuit_ = true;
}

}  // namespace engine
