// Running layout: on demand for one subtree, or once a frame for the subtrees marked dirty.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out the subtree under `root` now: sizes are gathered children first and set parents
    /// first, widths before heights (so wrapped text knows its width before its height is read).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Queues the layout root above `rect` (the highest of an unbroken chain of layout groups,
    /// or `rect` itself when it controls its own size) for the next RebuildDirty.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Rebuilds every queued root that still exists; the UI does this before drawing.
    static void RebuildDirty();

private:
    static inline std::vector<Ref<RectTransform>> dirty_;
    static inline bool rebuilding_ = false;  // sizes set by layout itself mark nothing
};

}  // namespace engine::ui
