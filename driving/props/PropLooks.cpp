// Prop looks.
#include "driving/props/PropLooks.h"

#include "engine/render/ShapeLooks.h"

namespace PropLooks {

// Registers the prop looks from a data file and draws them on objects. Load has to run before Add,
// which otherwise finds no look and returns an empty list.
void Load(const std::filesystem::path& file) {
    engine::render::ShapeLooks::Load(file, {{std::string(kFinishGate), {}},
                                            {std::string(kCrate), {"wood"}},
                                            {std::string(kLog), {"wood"}},
                                            {std::string(kStartMarker), {}},
                                            {std::string(kEndMarker), {}}});
}

std::vector<engine::GameObject*> Add(engine::GameObject& object, std::string_view look,
                                     engine::Vector2 size, int order,
                                     std::optional<engine::render::Color> wood) {
    const engine::render::ShapeLook* shapes = engine::render::ShapeLooks::Find(look);
    if (!shapes) return {};
    std::vector<engine::render::Tint> tints;
    // The key has to match the "wood" name that Load lists for the crate and the log; without a
    // colour no tint is passed.
    if (wood) tints.emplace_back("wood", *wood);
    return engine::render::ShapeLooks::Add(object, *shapes, size, order, tints);
}

}  // namespace PropLooks
