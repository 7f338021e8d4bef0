// Reading the game's rims and putting the server's prices on them.
#include "garage/WheelRingsHub.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/DataManager.h"
#include "driving/car/CarTemplateDef.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"

namespace {

using engine::data::DataFileReader;

// Rims are read once into a list in the engine's registry, held by shared pointers, and lookups
// and waking hubs work on those same WheelRing objects. Load has to run before CheckCars, which
// looks up each car's rim ids in that list, and before Awake, which copies it. Awake copies the
// pointers and not the rims, so a price written by ApplyBasicAmounts is seen by whoever else holds
// the rim.
struct HubRings {
    std::vector<std::shared_ptr<WheelRing>> rings;
};

// Listed in the order of WheelRingType's values, because ReadRing casts the choice straight to the
// enum: "WithoutDisk" stands at index 2 and becomes value 2.
constexpr std::array<std::string_view, 3> kTypes{"Ghalpagh", "WithDisk", "WithoutDisk"};

/// A picture name that must be registered; `needed` false allows it to be absent.
std::string Picture(const DataFileReader& entry, std::string_view field, bool needed) {
    // Only absence is forgiven. An optional field that is present still has to name a registered
    // picture.
    if (!needed && !entry.Has(field)) return {};
    const std::string name = entry.Name(field);
    if (!engine::render::ImageLibrary::Find(name))
        entry.Fail(field, "no picture '" + name + "' in the image library");
    return name;
}

WheelRing ReadRing(const DataFileReader& entry) {
    WheelRing rim;
    rim.id = entry.IntWithin("id", 0, 1000000);
    rim.type = static_cast<WheelRingType>(entry.Choice("type", kTypes));
    rim.bacicAmount = entry.IntWithin("bacicAmount", 0, 100000000, 1);
    rim.isTwoSprite = entry.Flag("isTwoSprite", false);
    rim.hasHighlight = entry.Flag("hasHighlight", false);
    rim.RingSp = Picture(entry, "RingSp", true);
    rim.RingSpBack = Picture(entry, "RingSpBack", rim.isTwoSprite);
    rim.HighlightSp = Picture(entry, "HighlightSp", rim.hasHighlight);
    // Needed only when both flags are set. A highlighted rim without back pictures may leave it
    // out, since SetRing then puts HighlightSp on both wheels.
    rim.highlightSpBack = Picture(entry, "highlightSpBack", rim.hasHighlight && rim.isTwoSprite);
    return rim;
}

}  // namespace

void WheelRingsHub::Load(engine::Engine& engine, const std::filesystem::path& file) {
    auto rings = engine::data::ReadDataFile(file, [](const DataFileReader& top) {
        std::vector<std::shared_ptr<WheelRing>> read;
        std::set<int> ids;
        const std::vector<DataFileReader> entries = top.Objects("wheelRings");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto rim = std::make_shared<WheelRing>(ReadRing(entries[i]));
            // insert gives false in `second` for an id already seen, so the failure names the
            // later of the two entries.
            if (!ids.insert(rim->id).second)
                top.FailItem("wheelRings", i, "the id " + std::to_string(rim->id) + " is given twice");
            read.push_back(std::move(rim));
        }
        return read;
    });
    // Reached only when the whole file has been read, so a throw above leaves the earlier list in
    // place.
    engine.Registry<HubRings>().rings = std::move(rings);
}

void WheelRingsHub::CheckCars(engine::Engine& engine,
                              const std::vector<std::shared_ptr<CarTemplateDef>>& cars) {
    for (const auto& car : cars) {
        if (!car->wheelRings) continue;
        const auto& accepted = car->wheelRings->wheelRingInCars;
        for (std::size_t i = 0; i < accepted.size(); ++i)
            if (!Find(engine, accepted[i].wheelRing))
                throw engine::data::DataFileError(
                    car->source + ": /wheelRings/wheelRingInCars/" + std::to_string(i) +
                    "/wheelRing: no rim " + std::to_string(accepted[i].wheelRing) +
                    " in the game's rims");
    }
}

const std::vector<std::shared_ptr<WheelRing>>& WheelRingsHub::Rings(engine::Engine& engine) {
    return engine.Registry<HubRings>().rings;
}

// A scan in file order; Load refuses repeated ids, so the first match is the only one.
std::shared_ptr<WheelRing> WheelRingsHub::Find(engine::Engine& engine, int id) {
    for (const auto& rim : Rings(engine))
        if (rim->id == id) return rim;
    return nullptr;
}

// The loop runs over the rims, so a row whose id fits no rim is ignored. The amount replaces the
// price instead of scaling it, so applying the same rows twice changes nothing more.
void WheelRingsHub::ApplyBasicAmounts(const std::vector<WheelRingBasicAmountData>& rows) {
    for (const auto& rim : wheelRings) {
        const auto row = std::ranges::find(rows, rim->id, &WheelRingBasicAmountData::id);
        if (row != rows.end()) rim->bacicAmount = row->amount;
    }
}

void WheelRingsHub::Awake() {
    // Comes first because ApplyBasicAmounts walks this member, not the registry.
    wheelRings = Rings(engine());
    const DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get();
    if (!save || !save->ChechHasWheelRingAmountData()) return;
    // Unreadable rows leave every rim at its own price (the save layer logs why).
    if (const auto rows = save->GetWheelRingsAmountData()) ApplyBasicAmounts(*rows);
}
