// Walking the canvases in draw order: building the frame's draw list and finding pointer hits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;

/// A graphic met on the walk, with what the tree above it says.
struct GraphicVisit {
    Graphic& graphic;
    UiDrawState state;
    /// False when a canvas group above lets pointer hits through.
    bool blocksRaycasts;
};

/// Visits every active, enabled graphic of every active root canvas in draw order, writing each
/// RectTransform into its Transform on the way. Objects without a RectTransform end a branch.
void ForEachGraphicInDrawOrder(Engine& engine,
                               const std::function<void(const GraphicVisit&)>& visit);

/// Lays out dirty subtrees, then lists what to draw this frame.
UiDrawList BuildDrawList(Engine& engine);

/// The topmost graphic at a screen point (pixels) that takes pointer hits, or null.
Graphic* RaycastTopmost(Engine& engine, Vector2 screenPoint);

/// Runs the frame's layout for dirty subtrees and writes every rect into its Transform, so that
/// game code reading Transform positions sees the laid-out screen. Canvases add it.
class UiModule final : public EngineModule {
public:
    /// The running engine's module, added to it on first use.
    static UiModule& Current();
    /// Places the root canvases; the rects below them only when the layout may have moved
    /// (a rect changed, or the tree, the screen or a scaler), since a rect's Transform depends
    /// on nothing else.
    void Render(Engine& engine) override;

private:
    struct LayoutStamp {
        std::uint64_t structure = 0;
        std::uint64_t rects = 0;
        std::uint64_t screen = 0;
        std::uint64_t scaler = 0;
        bool operator==(const LayoutStamp&) const = default;
    };
    std::optional<LayoutStamp> applied_;
    std::vector<Canvas*> roots_;  // the active root canvases as of applied_->structure
};

}  // namespace engine::ui
