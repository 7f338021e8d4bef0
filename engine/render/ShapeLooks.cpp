// Shape looks.
#include "engine/render/ShapeLooks.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/ShapeSprites.h"

namespace engine::render::ShapeLooks {
namespace {

using engine::data::DataFileReader;

// Keeps a process-wide table of looks by name and builds child objects from them. Loading reads
// and checks a whole document against the uses the caller passes, and only a complete result
// reaches the table. Add takes a look, usually one returned by Find, and works on copies of its
// shapes, so one look can serve many objects at different scales and tints.
std::map<std::string, ShapeLook, std::less<>>& Looks() {
    static std::map<std::string, ShapeLook, std::less<>> looks;
    return looks;
}

LookPart ReadPart(const DataFileReader& reader, const LookUse& use) {
    LookPart part{ReadShape(reader), reader.Number("rotation", 0.0f), reader.Text("tint", "")};
    if (!part.tint.empty() &&
        std::find(use.tints.begin(), use.tints.end(), part.tint) == use.tints.end())
        reader.Fail("tint", "unknown value '" + part.tint + "'");
    return part;
}

std::vector<ShapeLook> ReadLooks(const DataFileReader& root, const std::vector<LookUse>& uses) {
    std::vector<ShapeLook> looks;
    for (const DataFileReader& entry : root.Objects("looks")) {
        ShapeLook look{entry.Name("name"), {}};
        const auto use = std::find_if(uses.begin(), uses.end(),
                                      [&](const LookUse& u) { return u.name == look.name; });
        // The matching use also supplies the permitted tints, so the code below relies on Fail
        // throwing before `use` is dereferenced.
        if (use == uses.end()) entry.Fail("name", "no look of this name is drawn");
        if (std::any_of(looks.begin(), looks.end(),
                        [&](const ShapeLook& other) { return other.name == look.name; }))
            entry.Fail("name", "the name is used twice");
        for (const DataFileReader& part : entry.Objects("parts"))
            look.parts.push_back(ReadPart(part, *use));
        looks.push_back(std::move(look));
    }
    // Entries are known and unique by now; this pass catches uses that have no entry.
    for (const LookUse& use : uses)
        if (std::none_of(looks.begin(), looks.end(),
                         [&](const ShapeLook& look) { return look.name == use.name; }))
            root.Fail("looks", "the look '" + use.name + "' is missing");
    return looks;
}

void Register(std::vector<ShapeLook> looks) {
    // A look loaded again under the same name is overwritten in place, so a pointer from an
    // earlier Find sees the new contents.
    for (ShapeLook& look : looks) Looks()[look.name] = std::move(look);
}

// Multiplies per channel, alpha included: 0.5 times 0.8 gives 0.4.
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Load(const std::filesystem::path& file, const std::vector<LookUse>& uses) {
    Register(engine::data::ReadDataFile(
        file, [&](const DataFileReader& root) { return ReadLooks(root, uses); }));
}

void LoadText(std::string_view text, std::string_view source, const std::vector<LookUse>& uses) {
    Register(engine::data::ReadDataText(text, std::string(source), [&](const DataFileReader& root) {
        return ReadLooks(root, uses);
    }));
}

// The map's transparent comparison lets a string_view be looked up without building a string.
const ShapeLook* Find(std::string_view name) {
    const auto it = Looks().find(name);
    return it == Looks().end() ? nullptr : &it->second;
}

std::vector<GameObject*> Add(GameObject& object, const ShapeLook& look, Vector2 scale, int order,
                             const std::vector<Tint>& tints) {
    std::vector<GameObject*> children;
    for (const LookPart& part : look.parts) {
        // Scaling comes before the child's rotation, so a turned part stretches along its own
        // axes. At scale (2, 3) a 1 by 1 box with radius 0.1 becomes 2 by 3 with radius 0.2.
        ShapeData shape = Scaled(part.shape, scale);
        // A part of order 2 in a look added at order 10 ends at 12.
        shape.order += order;
        if (!part.tint.empty()) {
            const auto tint = std::find_if(tints.begin(), tints.end(),
                                           [&](const Tint& t) { return t.first == part.tint; });
            // A tint the caller did not hand over is no error; the part keeps its own colour.
            if (tint != tints.end()) shape.color = Times(tint->second, shape.color);
        }
        GameObject& child = object.engine().CreateObject(shape.name, &object.transform());
        // Cameras cull by layer, so the parts take the object's layer to be seen by the same
        // cameras.
        child.SetLayer(object.layer());
        child.transform().SetLocalRotation(part.rotation);
        ShapeSprites::Add(child, shape);
        children.push_back(&child);
    }
    return children;
}

}  // namespace engine::render::ShapeLooks
