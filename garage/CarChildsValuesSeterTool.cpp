// Part masses and break forces from the server's tuning rows.
#include "garage/CarChildsValuesSeterTool.h"

#include "driving/car/CarTemplateDef.h"
#include "garage/ParseExtensions.h"

namespace CarChildsValuesSeterTool {
namespace {

// A part's whole subtree is searched before its next sibling: with parts A (child X) and X, the X
// under A is returned. The pointer refers into the template's own vectors.
PartDef* FindPart(std::vector<PartDef>& parts, std::string_view name) {
    for (PartDef& part : parts) {
        if (part.name == name) return &part;
        if (PartDef* child = FindPart(part.children, name)) return child;
    }
    return nullptr;
}

}  // namespace

void ApplyChildMassAndBreakForceValues(CarTemplateDef& car, std::string_view partName,
                                       std::string_view massText, std::string_view breakForceText) {
    PartDef* part = FindPart(car.parts, partName);
    if (!part) return;
    // The two texts are handled independently, so a bad mass does not hold back the force. Only
    // the mass must be positive.
    if (const std::optional<float> mass = ParseExtensions::TryToFloat(massText); mass && *mass > 0)
        part->mass = *mass;
    if (const std::optional<int> force = ParseExtensions::TryToInt(breakForceText))
        part->breakForce = *force;
}

}  // namespace CarChildsValuesSeterTool
