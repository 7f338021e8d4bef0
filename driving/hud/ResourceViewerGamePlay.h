// The HUD's coin or gem counter. Declared only with what the in-level overlay calls; it shows the
// value at once until the consumables work brings its count-up.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class ResourceViewerGamePlay : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _resourceViwerTxt;

    /// Shows `targetValue`.
    virtual void UpdateResource(int targetValue) {
        if (_resourceViwerTxt) _resourceViwerTxt->SetText(std::to_string(targetValue));
    }
};
