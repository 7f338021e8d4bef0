// Driver and passenger templates: the ragdolls of data/characters/, registered as engine
// templates so that Instantiate(name) builds a character.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "driving/car/CarTemplateDef.h"
#include "engine/core/Templates.h"

namespace engine {
class Engine;
}

/// One body part: a limb from one point to another, or a round head. Points are in the
/// character's space (its seat placement), units.
struct BodyPartDef {
    std::string name;
    engine::Vector2 from;
    engine::Vector2 to;
    /// Limb thickness; for a head its diameter.
    float width = 0.1f;
    /// Round part centred on `from`.
    bool round = false;
    float mass = 0.1f;
    engine::render::Color color;
    int order = 0;
    /// Touching the ground with this part kills the character.
    bool deathSensor = false;
    /// Extra pictures in the part's own space (eyes, hair...).
    std::vector<ShapeDef> details;
};

/// A hinge between two parts at a point of the character's space.
struct BodyHingeDef {
    std::string part;
    std::string to;
    engine::Vector2 at;
    /// Angle limits in degrees; a hinge without them swings freely.
    bool limited = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
};

/// Where a part is held to the car.
struct HoldDef {
    std::string part;
    engine::Vector2 at;
};

struct CharacterTemplateDef {
    std::string name;
    int ID = 0;
    std::vector<BodyPartDef> parts;
    std::vector<BodyHingeDef> hinges;
    HoldDef seat;
    /// Seat spring, Hz and ratio.
    float seatFrequency = 5.0f;
    float seatDampingRatio = 1.0f;
    HoldDef hand;
    HoldDef feet;
};

namespace CharacterTemplates {

/// The template a level seats when the player's selection has no driver.
inline constexpr const char* kDefaultDriver = "Driver";

/// Reads and checks one character file. Throws engine::data::DataFileError naming the file and the
/// field.
CharacterTemplateDef Load(const std::filesystem::path& file);
/// Builds the character into `root` (named after the template).
void Build(engine::GameObject& root, const CharacterTemplateDef& data);
/// Registers every *.json of `folder` under its name. Throws engine::data::DataFileError for a bad
/// file.
void RegisterFolder(engine::Engine& engine, const std::filesystem::path& folder);
/// The default driver; empty until the game's characters are registered.
engine::Template DefaultDriver(engine::Engine& engine);

}  // namespace CharacterTemplates
