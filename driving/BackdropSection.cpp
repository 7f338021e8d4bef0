// The "backdrop" level section: rows of background tiles at different depths.
#include "driving/CarTemplateData.h"
#include "driving/DataFileReader.h"
#include "driving/Paralex.h"
#include "driving/PropSections.h"
#include "driving/ShapeSprites.h"
#include "engine/core/Engine.h"
#include "engine/render/PolygonRenderer.h"

namespace PropSections {
namespace {

/// Copies of a tile side by side: enough to fill the view while the row waits to step.
constexpr int kTilesEachSide = 2;

/// Drawing order of the backdrop, behind everything of the road.
constexpr int kBackdropOrder = -100;

struct TileRow {
    std::string name;
    float z = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    /// The skyline of one tile, filled down to `bottom`.
    std::vector<engine::Vector2> outline;
    float bottom = 0.0f;
    engine::render::Color fill;
    /// Small pictures on the tile (trees, houses).
    std::vector<ShapeData> shapes;
};

TileRow ReadRow(const DataFileReader& reader) {
    TileRow row{reader.Text("name", "Backdrop"), reader.Positive("z"), reader.Number("y", 0.0f),
                reader.Positive("width"), reader.Points("outline", 2), reader.Number("bottom"),
                reader.Colour("fill"), {}};
    for (const DataFileReader& shape : reader.OptionalObjects("shapes"))
        row.shapes.push_back(ReadShape(shape));
    return row;
}

void AddRow(engine::Engine& e, const TileRow& row) {
    engine::GameObject& strip = e.CreateObject(row.name);
    strip.transform().SetPosition({0.0f, row.y, row.z});
    strip.AddComponent<Paralex>().spriteSize = row.width;
    for (int k = -kTilesEachSide; k <= kTilesEachSide; ++k) {
        engine::GameObject& tile = e.CreateObject("Tile", &strip.transform());
        tile.transform().SetLocalPosition({static_cast<float>(k) * row.width, 0.0f, 0.0f});
        auto& skyline = tile.AddComponent<engine::render::PolygonRenderer>();
        skyline.SetGround(row.outline, row.bottom);
        skyline.SetFillColor(row.fill);
        skyline.SetEdgeColor(row.fill);
        skyline.SetSortingOrder(kBackdropOrder);
        for (const ShapeData& shape : row.shapes)
            ShapeSprites::Add(e.CreateObject(shape.name, &tile.transform()), shape);
    }
}

}  // namespace

LevelSection Backdrop() {
    return {"backdrop",
            [](const DataFileReader& section, const LevelFile&) {
                for (const DataFileReader& row : section.Objects("rows")) ReadRow(row);
            },
            [](engine::Engine& e, const DataFileReader& section, const LevelFile&) {
                for (const DataFileReader& row : section.Objects("rows")) AddRow(e, ReadRow(row));
            }};
}

}  // namespace PropSections
