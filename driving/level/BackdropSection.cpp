// The "backdrop" level section: rows of background tiles at different depths, their look in
// each environment, and the track's environments with their own props.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "core/EnvironmentManager.h"
#include "driving/car/CarTemplateData.h"
#include "driving/level/LevelFile.h"
#include "driving/level/Paralex.h"
#include "driving/props/PropSections.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ShapeSprites.h"

using engine::data::DataFileReader;

namespace PropSections {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using EnvironmentTarvik::EnvironmentManager;

/// Copies of a tile side by side: enough to fill the view while the row waits to step.
constexpr int kTilesEachSide = 2;

/// Drawing order of the backdrop, behind everything of the road.
constexpr int kBackdropOrder = -100;
/// Drawing order the environments' props count theirs from: behind the road, before the rows.
constexpr int kEnvironmentPropOrder = -50;

// Turns the "backdrop" section into plain data and later builds the scene objects from it. Rows
// are read first because the looks are checked against them, and the environments last because
// each needs a look of its own name. Every look keeps its tiles in row order, and Build relies on
// that to pair tiles, rows and strips by index. Build makes one moving strip per row, hangs the
// tiles of every look under it, and hands the pictures and the environments' props to one
// EnvironmentManager.
struct TileRow {
    std::string name;
    float z = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    /// Height the skylines are filled down to.
    float bottom = 0.0f;
};

/// A row's tile in one environment.
struct TileLook {
    /// The skyline of one tile, in the tile's space.
    std::vector<engine::Vector2> outline;
    // Used for the skyline's edge as well as its inside.
    engine::render::Color fill;
    /// Small pictures on the tile (trees, houses).
    std::vector<ShapeData> shapes;
};

// ReadLook adds exactly one tile per row, so tiles[r] always belongs to rows[r].
struct Look {
    EnvironmentsName environment;
    /// One per row, in row order.
    std::vector<TileLook> tiles;
};

// Kept in the order of the file, which is the order the triggers lead through them.
struct EnvironmentData {
    EnvironmentsName name;
    /// Shapes placed in the world.
    std::vector<ShapeData> props;
};

struct BackdropData {
    std::vector<TileRow> rows;
    std::vector<Look> looks;
    std::vector<EnvironmentData> environments;
};

// Tries each enumerator from 0 up to Beach and compares the whole text. Beach therefore has to
// stay the last enumerator and the values must have no gaps, or a valid name would be refused.
std::optional<EnvironmentsName> EnvironmentNamed(std::string_view text) {
    for (int i = 0; i <= static_cast<int>(EnvironmentsName::Beach); ++i)
        if (EnvironmentsNameText(static_cast<EnvironmentsName>(i)) == text)
            return static_cast<EnvironmentsName>(i);
    return std::nullopt;
}

std::vector<ShapeData> ReadShapes(const DataFileReader& reader, std::string_view field) {
    std::vector<ShapeData> shapes;
    for (const DataFileReader& shape : reader.OptionalObjects(field))
        shapes.push_back(ReadShape(shape));
    return shapes;
}

std::vector<TileRow> ReadRows(const DataFileReader& section) {
    std::vector<TileRow> rows;
    std::set<std::string> names;
    for (const DataFileReader& reader : section.Objects("rows")) {
        // The values are given in the order of TileRow's fields, so a new field in the middle
        // shifts the ones after it. The width must be above zero because it is the distance
        // between neighbouring tiles: at 0 they would all lie on one spot.
        TileRow row{reader.Text("name"), reader.Positive("z"), reader.Number("y", 0.0f),
                    reader.Positive("width"), reader.Number("bottom")};
        // The looks name their rows.
        if (!names.insert(row.name).second)
            reader.Fail("name", "another row is named '" + row.name + "'");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Checks the look from both sides: each name in it must be a row, and each row is then read from
// it by name.
Look ReadLook(const DataFileReader& looks, const std::string& name,
              const std::vector<TileRow>& rows) {
    const std::optional<EnvironmentsName> environment = EnvironmentNamed(name);
    // The environment is dereferenced further down, so this relies on Fail throwing.
    if (!environment) looks.Fail(name, "not an environment name");
    const DataFileReader reader = looks.Child(name);
    // Catches a misspelt or leftover row name, which the loop below would never look at.
    for (const std::string& row : reader.Names())
        if (std::none_of(rows.begin(), rows.end(), [&](const TileRow& r) { return r.name == row; }))
            reader.Fail(row, "no row has this name");
    Look look{*environment, {}};
    // Goes by the rows, not by the order in the file, so two looks that list their rows
    // differently still line up.
    for (const TileRow& row : rows) {
        const DataFileReader tile = reader.Child(row.name);
        look.tiles.push_back(
            {tile.Points("outline", 2), tile.Colour("fill"), ReadShapes(tile, "shapes")});
    }
    return look;
}

BackdropData Read(const DataFileReader& section) {
    BackdropData backdrop{ReadRows(section), {}, {}};
    const DataFileReader looks = section.Child("looks");
    for (const std::string& look : looks.Names())
        backdrop.looks.push_back(ReadLook(looks, look, backdrop.rows));
    for (const DataFileReader& reader : section.Objects("environments")) {
        const std::string name = reader.Text("name");
        const std::optional<EnvironmentsName> environment = EnvironmentNamed(name);
        if (!environment) reader.Fail("name", "unknown environment '" + name + "'");
        // The reverse is allowed: a look that no environment uses is still read and built.
        if (!looks.Has(name)) reader.Fail("name", "no look of '" + name + "' in backdrop.looks");
        backdrop.environments.push_back({*environment, ReadShapes(reader, "props")});
    }
    return backdrop;
}

/// The row's tiles of one look, under an object of the look's name.
engine::GameObject& AddLook(engine::Engine& e, engine::GameObject& strip, const TileRow& row,
                            const TileLook& look, EnvironmentsName environment) {
    engine::GameObject& picture =
        e.CreateObject(std::string(EnvironmentsNameText(environment)), &strip.transform());
    // Runs from -2 to 2, so five tiles: with a width of 20 they sit at -40, -20, 0, 20 and 40 from
    // the middle of the strip.
    for (int k = -kTilesEachSide; k <= kTilesEachSide; ++k) {
        engine::GameObject& tile = e.CreateObject("Tile", &picture.transform());
        tile.transform().SetLocalPosition({static_cast<float>(k) * row.width, 0.0f, 0.0f});
        auto& skyline = tile.AddComponent<engine::render::PolygonRenderer>();
        skyline.SetGround(look.outline, row.bottom);
        skyline.SetFillColor(look.fill);
        // The same colour as the fill, so no line marks the joint between two tiles.
        skyline.SetEdgeColor(look.fill);
        skyline.SetSortingOrder(kBackdropOrder);
        // The shapes hang under the tile, so they move with it and repeat on all five copies.
        for (const ShapeData& shape : look.shapes)
            ShapeSprites::Add(e.CreateObject(shape.name, &tile.transform()), shape);
    }
    return picture;
}

void Build(engine::Engine& e, const BackdropData& backdrop) {
    engine::GameObject& root = e.CreateObject("Backdrop");
    auto& manager = root.AddComponent<EnvironmentManager>();
    std::vector<engine::GameObject*> strips;
    for (const TileRow& row : backdrop.rows) {
        engine::GameObject& strip = e.CreateObject(row.name, &root.transform());
        // The row's own depth and height; x starts at 0 and is left to Paralex.
        strip.transform().SetPosition({0.0f, row.y, row.z});
        // AddLook spaces the tiles by this same width, and the two must agree for a shifted row to
        // meet its neighbours' places.
        strip.AddComponent<Paralex>().spriteSize = row.width;
        strips.push_back(&strip);
    }
    // All looks are built up front for all rows: 3 rows and 4 looks make 12 pictures and 60 tiles.
    // Each asset lists its pictures in row order.
    for (const Look& look : backdrop.looks) {
        EnvironmentTarvik::EnvironmentAsset asset{look.environment, {}};
        for (std::size_t r = 0; r < strips.size(); ++r)
            asset.pictures.push_back(
                &AddLook(e, *strips[r], backdrop.rows[r], look.tiles[r], look.environment));
        manager.environmentSprites.push_back(std::move(asset));
    }
    for (const EnvironmentData& data : backdrop.environments) {
        EnvironmentTarvik::Environment environment{data.name, {}};
        // A copy, because the order is changed below while the backdrop data is const and belongs
        // to the section.
        for (ShapeData shape : data.props) {
            // Shifts the prop's own order into the band of the environments: 3 becomes -47, still
            // in front of the rows at -100.
            shape.order += kEnvironmentPropOrder;
            // Props hang on the root and not on a strip, so the movement of a row does not carry
            // them along.
            engine::GameObject& prop = e.CreateObject(shape.name, &root.transform());
            ShapeSprites::Add(prop, shape);
            environment.BackGroundItems.push_back(&prop);
        }
        manager.environments.push_back(std::move(environment));
    }
}

}  // namespace

// Gives the section's key and the function that parses it. The parsed data sits in a const Def, so
// checking and building cannot change it.
LevelSection Backdrop() {
    struct Def final : LevelSectionDef {
        explicit Def(BackdropData data) : backdrop(std::move(data)) {}
        void CheckWith(const LevelFile& level, const DataFileReader& section) const override {
            // The count is known only from the whole level, so this cannot be checked while the
            // section is read. Two triggers need three environments, and a level with no trigger
            // still needs one.
            const std::size_t triggers = EnvironmentTriggerCount(level);
            // Each trigger leads into the next environment, so every one past the first needs one.
            if (backdrop.environments.size() != triggers + 1)
                section.Fail("environments", "expected " + std::to_string(triggers + 1) +
                                                 ", one more than the environment triggers (" +
                                                 std::to_string(triggers) + ")");
        }
        void Build(engine::Engine& e, const LevelFile&) const override {
            // The qualified name is needed: inside Def a plain Build would find the member
            // function, not the free one.
            PropSections::Build(e, backdrop);
        }
        BackdropData backdrop;
    };
    return {"backdrop", [](const DataFileReader& section) {
                return std::make_shared<const Def>(Read(section));
            }};
}

}  // namespace PropSections
