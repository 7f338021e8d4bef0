// Layout passes over a RectTransform subtree and the dirty-root queue.
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Runs layout on a subtree by recursive walks over active child rects, and collects the roots that
// need it. A change anywhere is traced up to one root and queued; RebuildDirty later empties the
// queue and rebuilds each root still active. The flag rebuilding_ ties the two halves together:
// while a pass runs, marks are ignored.
template <typename Visit>
void ForEachChildRect(RectTransform& rect, Visit&& visit) {
    for (Transform* child : rect.transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) visit(*childRect);
    }
}

// Recurses before asking this object, because a group sums up sizes its children must already have
// worked out.
void CalculateInputs(RectTransform& rect, Axis axis) {
    ForEachChildRect(rect, [axis](RectTransform& child) { CalculateInputs(child, axis); });
    ForEachActive<ILayoutElement>(rect.gameObject(),
                                  [axis](ILayoutElement& e) { e.CalculateLayoutInput(axis); });
}

void Control(RectTransform& rect, Axis axis) {
    ForEachActive<ILayoutSelfController>(rect.gameObject(),
                                         [axis](ILayoutController& c) { c.SetLayout(axis); });
    ForEachActive<ILayoutController>(rect.gameObject(), [axis](ILayoutController& c) {
        // Self controllers are also ILayoutControllers, so this query finds them again; the cast
        // keeps them from running twice.
        if (!dynamic_cast<ILayoutSelfController*>(&c)) c.SetLayout(axis);
    });
    ForEachChildRect(rect, [axis](RectTransform& child) { Control(child, axis); });
}

bool HasGroup(const RectTransform& rect) {
    return FirstActive<ILayoutGroup>(rect.gameObject()) != nullptr;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Restoring the previous value instead of false keeps marks suppressed when this call is
    // nested in another rebuild.
    const bool wasRebuilding = std::exchange(rebuilding_, true);
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        CalculateInputs(root, axis);
        Control(root, axis);
    }
    rebuilding_ = wasRebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rebuilding_) return;
    RectTransform* root = FirstActive<ILayoutController>(rect.gameObject()) ? &rect : nullptr;
    // Climbs only while the direct parent has a group. In group A > group B > C, a change in C
    // queues A; a plain rect between B and C ends the climb, and C is queued only if it has a
    // controller itself.
    for (RectTransform* parent = rect.parentRect(); parent && HasGroup(*parent);
         parent = parent->parentRect())
        root = parent;
    if (root == nullptr) return;
    // Several changes under one root in a frame cost a single rebuild.
    if (std::find(dirty_.begin(), dirty_.end(), Ref<RectTransform>(root)) == dirty_.end())
        dirty_.emplace_back(root);
}

void LayoutRebuilder::RebuildDirty() {
    auto roots = std::move(dirty_);
    dirty_.clear();
    for (const Ref<RectTransform>& root : roots)
        if (root && root->gameObject().activeInHierarchy()) ForceRebuildLayoutImmediate(*root);
}

}  // namespace engine::ui
