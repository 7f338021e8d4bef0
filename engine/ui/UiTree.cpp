// The draw-order walk over canvases, the draw list and the raycast built on it.
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// Carries canvas state down the object tree and serves both painting and pointer hits. Walker goes
// depth first, a parent's graphics before its children's, and passes each visit the alpha, clip
// and raycast flag gathered so far. BuildDrawList and RaycastTopmost run that same walk, so hits
// follow the drawing order. UiModule::Render only places rects, and compares version stamps to
// skip the descent when nothing has moved. BuildDrawList and Render rebuild dirty layout first;
// RaycastTopmost takes the layout as it stands.
struct WalkState {
    UiDrawState draw;
    bool blocksRaycasts = true;
};

class Walker {
public:
    explicit Walker(const std::function<void(const GraphicVisit&)>& visit) : visit_(visit) {}

    // The state is passed by value, so what a child's group or mask changes never reaches its
    // siblings.
    void Walk(GameObject& object, WalkState state, std::size_t depth = 0) {
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) return;
        rect->ApplyToTransform();
        // Groups come before graphics, so a group also affects graphics on its own object. Alphas
        // multiply down the tree: 0.5 inside 0.5 gives 0.25.
        ForEachActive<CanvasGroup>(object, [&](const CanvasGroup& group) {
            state.draw.alpha *= group.alpha();
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
        });
        ForEachActive<Graphic>(object, [&](Graphic& graphic) {
            visit_(GraphicVisit{graphic, state.draw, state.blocksRaycasts});
        });
        // Read after this object's graphics were visited, so a mask clips the children but not the
        // graphics beside it. Nested masks narrow to their common area.
        if (const auto* mask = FirstActive<RectMask2D>(object)) {
            const Rect clip = mask->ClipRect();
            state.draw.clip = state.draw.clip ? Rect::Intersection(*state.draw.clip, clip) : clip;
        }
        if (object.transform().childCount() == 0) return;
        // Copied: a visit may not reorder children, but the list must not shift under the walk.
        // One buffer per depth, so a walk allocates a few buffers, not one per object.
        if (children_.size() <= depth) children_.resize(depth + 1);
        children_[depth] = object.transform().children();
        // Indexed afresh at each step, because a deeper call may resize the outer vector and leave
        // a reference to this buffer dangling.
        for (std::size_t i = 0; i < children_[depth].size(); ++i) {
            GameObject& child = children_[depth][i]->gameObject();
            // The object's own flag is enough, as its parents were checked on the way down.
            if (child.activeSelf()) Walk(child, state, depth + 1);
        }
    }

private:
    const std::function<void(const GraphicVisit&)>& visit_;
    std::vector<std::vector<Transform*>> children_;
};

/// The part of the walk that writes Transforms: rects only, no graphic, group or mask looked at.
void ApplyRects(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->ApplyToTransform();
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) ApplyRects(child->gameObject());
}

std::vector<Canvas*> RootCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
    return canvases;
}

std::vector<Canvas*> RootCanvasesInOrder(Engine& engine) {
    std::vector<Canvas*> canvases = RootCanvases(engine);
    // Stable, so canvases with equal sort order keep the order in which they were found. A higher
    // order is drawn later and so lies on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    return canvases;
}

}  // namespace

void ForEachGraphicInDrawOrder(Engine& engine,
                               const std::function<void(const GraphicVisit&)>& visit) {
    Walker walker(visit);
    for (Canvas* canvas : RootCanvasesInOrder(engine)) walker.Walk(canvas->gameObject(), WalkState{});
}

UiDrawList BuildDrawList(Engine& engine) {
    LayoutRebuilder::RebuildDirty();
    UiDrawList list;
    ForEachGraphicInDrawOrder(engine,
                              [&](const GraphicVisit& v) { v.graphic.Emit(list, v.state); });
    return list;
}

Graphic* RaycastTopmost(Engine& engine, Vector2 screenPoint) {
    Graphic* topmost = nullptr;
    ForEachGraphicInDrawOrder(engine, [&](const GraphicVisit& v) {
        if (!v.graphic.raycastTarget() || !v.blocksRaycasts) return;
        if (v.state.clip && !v.state.clip->Contains(screenPoint)) return;
        // Later graphics are drawn over earlier ones, so the last hit is the topmost and the walk
        // must run to its end.
        if (v.graphic.HitTest(screenPoint)) topmost = &v.graphic;
    });
    return topmost;
}

UiModule& UiModule::Current() {
    Engine& engine = Engine::Current();
    if (auto* module = engine.GetModule<UiModule>()) return *module;
    auto module = std::make_unique<UiModule>();
    // Taken before the pointer is moved away; the module itself stays at the same address.
    UiModule& ref = *module;
    engine.AddModule(std::move(module));
    return ref;
}

void UiModule::Render(Engine& engine) {
    LayoutRebuilder::RebuildDirty();
    // Read after the rebuild, so that rect changes made by the layout are counted in this frame's
    // stamp.
    const LayoutStamp now{engine.structureVersion(), RectTransform::changeVersion(),
                          Screen::sizeVersion(), CanvasScaler::settingsVersion()};
    if (applied_ == now) {
        // Game code may have moved a canvas itself; the rects below it are placed already.
        for (Canvas* canvas : roots_)
            if (auto* rect = canvas->GetComponent<RectTransform>()) rect->ApplyToTransform();
        return;
    }
    // The cached canvas pointers are reused while the structure version stays the same, so that
    // version has to change whenever a root canvas comes or goes. They are left unsorted, since
    // placing rects does not depend on draw order.
    if (!applied_ || applied_->structure != now.structure) roots_ = RootCanvases(engine);
    for (Canvas* canvas : roots_) ApplyRects(canvas->gameObject());
    applied_ = now;
}

}  // namespace engine::ui
