// Drawable: sorting layer checks and the render pose.
#include "engine/render/Drawable.h"

#include <stdexcept>

#include "engine/render/PoseSource.h"
#include "engine/render/SortingLayers.h"

namespace engine::render {
namespace {

// Composes the matrix a component is drawn at by climbing the parents and multiplying local
// matrices, stopping at the first object with a PoseSource. There the pose supplies x, y and
// rotation in world terms, while depth and scale still come from the transform, so ancestors above
// it are not visited.
Matrix2D PoseMatrix(const Transform& t) {
    if (const auto* source = t.gameObject().GetComponent<PoseSource>()) {
        const Pose2D pose = source->RenderPose();
        return Matrix2D::Compose({pose.position.x, pose.position.y, t.position().z}, pose.rotation,
                                 t.lossyScale());
    }
    const Matrix2D local = Matrix2D::Compose(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? PoseMatrix(*t.parent()) * local : local;
}

}  // namespace

void Drawable::SetSortingLayer(std::string name) {
    // Checked before storing, so a throw leaves the old layer in place.
    if (!SortingLayers::OrderOf(name))
        throw std::invalid_argument("unknown sorting layer '" + name + "'");
    sortingLayer_ = std::move(name);
}

Matrix2D Drawable::RenderMatrix() const { return PoseMatrix(transform()); }

}  // namespace engine::render
