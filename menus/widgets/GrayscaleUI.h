// Turns every picture under an interface item gray, for locked or not-yet-open items, and back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class GrayscaleUI : public engine::Component {
public:
    /// The pictures are set in the template instead of collected under the object.
    bool CustomeForCustomObjects = false;
    std::vector<engine::Ref<engine::ui::Image>> renderers;

    /// Gray (apply) or each picture's own look; isNull instead clears every picture to the plain
    /// look, whatever apply says.
    void ApplyGrayscale(bool apply, bool isNull = false);

    void Awake() override;

private:
    /// Collects the pictures (hidden ones included, unless set in the template) and their looks.
    void MakeList();

    std::vector<bool> originalMaterials;  ///< each picture's own gray flag, by index
};
