// The "mode" section of level files: the kind of run (test drive, taxi, freight, adventure),
// what its controller seats and carries and the car a direct start drives. Rent and reward are
// the catalogue's. Format in docs/data-formats.md.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driving/level/LevelSections.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/core/Vector.h"
#include "engine/render/Color.h"

/// The mode section as read: the controller it makes, with passengers, cargo bars and the
/// finish-line switch.
struct LevelModeDef final : LevelSectionDef {
    enum class Kind { TestDrive = 0, Taxi, Freight, Adventure };
    static constexpr int kLayouts = 8;

    struct Sound {
        std::string clip;
        float volume = 1.0f;  ///< 0..1
        float pitch = 1.0f;
    };
    /// A broken piece of a bar, hidden inside it until the bar is lost.
    struct Piece {
        engine::Vector2 size;
        engine::Vector2 at;
        float mass = 1.0f;
        engine::render::Color colour;
        bool tipOnGround = false;
    };
    /// A picture drawn over a bar while it rides in the bed.
    struct Decoration {
        engine::Vector2 size;
        engine::Vector2 at;
        engine::render::Color colour;
    };
    struct Bar {
        engine::Vector2 size;
        float mass = 1.0f;
        engine::render::Color colour;
        bool hideOnFail = false;
        std::optional<Sound> failSound;
        std::optional<Sound> collisionSound;
        std::vector<Piece> pieces;
        std::vector<Decoration> decorations;
    };

    Kind kind = Kind::TestDrive;
    /// The car template a direct start drives; empty when the mode names none.
    std::string car;
    /// Character templates of a taxi's passengers.
    std::vector<std::string> passengers;
    /// A freight mission's cargo.
    std::vector<Bar> bars;
    /// Cargo layouts by the car's capacity (barsState_1 to barsState_8): empty or one place per
    /// bar.
    std::array<std::vector<BarPlace>, kLayouts> layouts;

    void Build(engine::Engine& engine, const LevelFile& level) const override;
};

namespace LevelModeSection {

inline constexpr const char* kKey = "mode";

/// Reads and checks the section. Throws engine::data::DataFileError naming the file and the field.
LevelModeDef Read(const engine::data::DataFileReader& mode);
/// The section kind, for the level sections.
LevelSection Section();
/// The car template a direct start of the level drives; empty when the mode names none.
std::string StartingCar(const LevelFile& level);
/// The kind as level files write it ("taxi").
std::string_view KindName(LevelModeDef::Kind kind);

}  // namespace LevelModeSection
