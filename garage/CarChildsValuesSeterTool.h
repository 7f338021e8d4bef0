// Sets the mass and break force of a car template's breakable part, found by its name.
#pragma once

#include <string_view>

struct CarTemplateDef;

namespace CarChildsValuesSeterTool {

/// The first part named `partName` (depth first, in the template's order) takes the mass and
/// the break force that parse; a text that does not parse, a mass of 0 or less and a name no
/// part has change nothing.
void ApplyChildMassAndBreakForceValues(CarTemplateDef& car, std::string_view partName,
                                       std::string_view massText, std::string_view breakForceText);

}  // namespace CarChildsValuesSeterTool
