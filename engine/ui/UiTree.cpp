// The draw-order walk over canvases, the draw list and the raycast built on it.
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct WalkState {
    UiDrawState draw;
    bool blocksRaycasts = true;
};

void Walk(GameObject& object, WalkState state,
          const std::function<void(const GraphicVisit&)>& visit) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->ApplyToTransform();
    ForEachActive<CanvasGroup>(object, [&](const CanvasGroup& group) {
        state.draw.alpha *= group.alpha();
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
    });
    ForEachActive<Graphic>(object, [&](Graphic& graphic) {
        visit(GraphicVisit{graphic, state.draw, state.blocksRaycasts});
    });
    if (const auto* mask = FirstActive<RectMask2D>(object)) {
        const Rect clip = mask->ClipRect();
        state.draw.clip = state.draw.clip ? Rect::Intersection(*state.draw.clip, clip) : clip;
    }
    // Copied: a visit may not reorder children, but the list must not shift under the walk.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf()) Walk(child->gameObject(), state, visit);
}

std::vector<Canvas*> RootCanvasesInOrder(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    return canvases;
}

}  // namespace

void ForEachGraphicInDrawOrder(Engine& engine,
                               const std::function<void(const GraphicVisit&)>& visit) {
    for (Canvas* canvas : RootCanvasesInOrder(engine))
        Walk(canvas->gameObject(), WalkState{}, visit);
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
        if (v.graphic.HitTest(screenPoint)) topmost = &v.graphic;
    });
    return topmost;
}

UiModule& UiModule::Current() {
    Engine& engine = Engine::Current();
    if (auto* module = engine.GetModule<UiModule>()) return *module;
    auto module = std::make_unique<UiModule>();
    UiModule& ref = *module;
    engine.AddModule(std::move(module));
    return ref;
}

void UiModule::Render(Engine& engine) {
    LayoutRebuilder::RebuildDirty();
    ForEachGraphicInDrawOrder(engine,
                              [](const GraphicVisit&) {});  // leaves every Transform current
}

}  // namespace engine::ui
