// Solid-colour shapes that look the same frame after frame (grounds, skylines) drawn once into
// square tiles at the scale a camera sees them and copied to the screen after: SDL's software
// renderer fills triangles pixel by pixel, but copies rects with its blitters. Only the tiles a
// frame shows are drawn; a zoom redraws them once it settles or strays by a tenth, and in
// between the tiles are stretched to fit. Each camera keeps its own scale and tiles, so a second
// camera at another zoom (a photo of the run's end) does not make the first draw all its tiles
// anew. A tile the shapes cover whole is copied without blending and one they miss is not copied
// at all: blending a screenful of pixels costs several times what copying them does.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawContext.h"

namespace engine::render {

/// One colour's triangles, in world units from the picture's origin (y up).
struct FlatLayer {
    std::vector<Vector2> points;
    std::vector<int> indices;  ///< three per triangle
    SDL_Color color{};        ///< opaque
};

class FlatPicture {
public:
    FlatPicture();

    /// Replaces what the picture shows, drawn in order; tiles drawn before are not shown again.
    void SetLayers(std::vector<FlatLayer> layers);
    /// Draws the picture with its origin at world point `origin`; false when it cannot (an
    /// accelerated renderer, no layers, a plane the camera does not see, a view of too many tiles, a tile SDL cannot
    /// make): the caller draws the shapes itself.
    bool Draw(DrawContext& context, Vector3 origin);

private:
    /// The tiles one camera is shown.
    struct View {
        const Camera* camera = nullptr;  // a key only, never followed
        std::uint64_t look = 0;    // names its tiles; changes with the layers and the tiles' scale
        float tileScale = 0.0f;    // pixels per unit the tiles are drawn at
        float lastScale = 0.0f;    // the camera's scale in the previous draw
        std::set<std::pair<int, int>> emptyTiles;  // (column, row) of this look that show nothing
    };
    enum class Cover { Empty, Whole, Part };
    Cover Paint(SDL_Renderer* renderer, SDL_Texture* tile, float tileScale, int column,
                int row) const;
    /// How much of the renderer's current target (a painted tile) the shapes cover.
    static Cover CoverOf(SDL_Renderer* renderer);
    View& ViewOf(const Camera& camera);
    /// Picks the scale the view's tiles are drawn at for a camera at `pixelsPerUnit`.
    void Rescale(View& view, float pixelsPerUnit);
    /// Gives the view a look of its own that no tile was drawn under.
    void NewLook(View& view);

    std::uint64_t id_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
    std::vector<FlatLayer> layers_;
    Vector2 min_, max_;  // bounds of the layers
    std::uint64_t lastLook_ = 0;
    std::vector<View> views_;
};

}  // namespace engine::render
