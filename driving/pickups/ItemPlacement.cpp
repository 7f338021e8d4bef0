// Pickup placement along a level's road.
#include "driving/pickups/ItemPlacement.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "driving/pickups/PickupPictures.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSplice.h"
#include "engine/storage/DataFolder.h"

using engine::data::DataFileReader;

namespace {
// Places rows of pickups along a level's road and writes them into the level file.
// PlacementSettings::Read takes the rows from the fill block, TrackGround supplies the road's
// height at an x, and the Create methods append items to the lists already there. Fill runs these
// steps in turn, splices the new lists into the file's text and reports what was added. As
// existing items stay, filling a file again adds to the earlier result.
constexpr float kRayTop = 100.0f;
constexpr float kRayLength = 200.0f;

float Float(const DataFileReader& r, const char* name, float fallback) {
    return r.Number(name, fallback);
}
std::optional<float> Start(const DataFileReader& r) {
    // An absent start stays empty instead of becoming 0, so that XFor can tell the two apart and
    // use the common start.
    return r.Has("start") ? std::optional<float>(r.Number("start")) : std::nullopt;
}
int Count(const DataFileReader& r, const char* name) {
    // An absent count is 0, and the kind then places nothing.
    const int n = r.Int(name, 0);
    if (n < 0) r.Fail(name, "expected 0 or more");
    return n;
}

/// One kind's row of the fill block: where it starts, how high above the track and how far
/// apart its items sit. Returns the kind's block for its other fields.
DataFileReader ReadRow(const DataFileReader& block, std::optional<float>& start, float& height,
                       float& distance) {
    start = Start(block);
    // The value passed in serves as its own fallback, so an absent height keeps the default of
    // PlacementSettings.
    height = Float(block, "height", height);
    distance = block.Positive("distance");
    return block;
}
}  // namespace

PlacementSettings PlacementSettings::Read(const DataFileReader& fill) {
    PlacementSettings s;
    s.handlePos = fill.Point("start");
    // A kind without a block of its own keeps the defaults of PlacementSettings.
    if (fill.Has("coins"))
        s.coins =
            ReadRow(fill.Child("coins"), s.coinStart, s.coinHeight, s.coinDistance).Ints("values");
    if (fill.Has("coinBoxes")) {
        const DataFileReader boxes =
            ReadRow(fill.Child("coinBoxes"), s.coinBoxStart, s.coiBoxHeight, s.coinBoxDistance);
        s.CoinBoxNumbers = Count(boxes, "count");
        s._basicCoinBoxAmount = Count(boxes, "base");
        s._rateOfAddCoinBoxAmount = Count(boxes, "rate");
    }
    if (fill.Has("gems"))
        s.gemNumbers =
            Count(ReadRow(fill.Child("gems"), s.gemStart, s.gemHeight, s.gemDistance), "count");
    if (fill.Has("fuel"))
        s.fuelGallonNumbers = Count(ReadRow(fill.Child("fuel"), s.fuelGallonStart,
                                            s.fuelGallonHeight, s.fuelGallonDistance),
                                    "count");
    return s;
}

ItemPlacement::ItemPlacement(PlacementSettings settings, float endX, Ground ground)
    : settings_(std::move(settings)), endX_(endX), ground_(std::move(ground)) {}

float ItemPlacement::XFor(std::optional<float> start, int i, float step) const {
    // With a start of 10 and a step of 3 the items stand at 10, 13 and 16. Multiplying by the
    // index keeps rounding errors from adding up along the row.
    return start.value_or(settings_.handlePos.x) + step * static_cast<float>(i);
}

engine::Vector2 ItemPlacement::OnGround(float x, float height) const {
    // Where no track lies under x, the height is measured from the common start's y instead.
    return {x, ground_(x).value_or(settings_.handlePos.y) + height};
}

void ItemPlacement::CreateCoins(PickupsData& pickups) const {
    for (std::size_t i = 0; i < settings_.coins.size(); ++i) {
        const int v = settings_.coins[i];
        // A value without a picture leaves a gap, since x follows the index: of three values at
        // distance 2 with the middle one skipped, the others stand at the start and at start + 4.
        if (!PickupPictures::HasCoin(v)) {
            engine::Log::Error("Sprite for coin " + std::to_string(v) + " there isn't");
            continue;
        }
        const float x = XFor(settings_.coinStart, static_cast<int>(i), settings_.coinDistance);
        pickups.coins.push_back({OnGround(x, settings_.coinHeight), v});
    }
}

void ItemPlacement::CreateCoinBox(PickupsData& pickups) const {
    for (int i = 0; i < settings_.CoinBoxNumbers; ++i) {
        const float x = XFor(settings_.coinBoxStart, i, settings_.coinBoxDistance);
        // With a positive distance x only grows, so the first box past the end finishes the row;
        // one exactly at the end is kept.
        if (x > endX_) break;
        // The amount grows along the row: a base of 100 and a rate of 50 give 100, 150 and 200.
        pickups.coinBoxes.push_back(
            {OnGround(x, settings_.coiBoxHeight),
             settings_._basicCoinBoxAmount + i * settings_._rateOfAddCoinBoxAmount});
    }
    // Covers the whole list, so new boxes take their places by x among those that were there
    // before.
    SortCoinBoxes(pickups.coinBoxes);
}

void ItemPlacement::CreateGem(PickupsData& pickups) const {
    // New ids follow the highest one in use, because the level's progress remembers taken gems by
    // id and a repeated id would confuse two gems. After 0, 1 and 4 come 5 and 6; an empty list
    // starts at 0.
    int last = -1;
    for (const auto& gem : pickups.gems) last = std::max(last, gem.id);
    for (int i = 0; i < settings_.gemNumbers; ++i) {
        const float x = XFor(settings_.gemStart, i, settings_.gemDistance);
        if (x > endX_) break;
        pickups.gems.push_back({last + i + 1, OnGround(x, settings_.gemHeight)});
    }
}

void ItemPlacement::CreatFuelGallon(PickupsData& pickups) const {
    for (int i = 0; i < settings_.fuelGallonNumbers; ++i) {
        const float x = XFor(settings_.fuelGallonStart, i, settings_.fuelGallonDistance);
        if (x > endX_) break;
        pickups.fuel.push_back(OnGround(x, settings_.fuelGallonHeight));
    }
}

void ItemPlacement::SortCoinBoxes(std::vector<PickupsData::CoinBox>& boxes) {
    std::vector<PickupsData::CoinBox> rest = std::move(boxes);
    // A moved-from vector has no specified content, so it is emptied before being refilled.
    boxes.clear();
    while (!rest.empty()) {
        // The first of several equal boxes is picked, so boxes at the same x keep their order.
        const auto smallest = std::min_element(
            rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
        boxes.push_back(*smallest);
        rest.erase(smallest);
        engine::Log::Info("notSortedCoinBoxes :" + std::to_string(rest.size()));
    }
}

int ItemPlacement::GetAllRoadCoins(const PickupsData& pickups) {
    int total = 0;
    for (const auto& coin : pickups.coins) total += coin.amount;
    return total;
}

ItemPlacement::Ground ItemPlacement::TrackGround(const std::vector<TrackData>& tracks) {
    // The tracks are captured by copy, so the returned function stays valid after the caller's
    // list is gone.
    return [tracks](float x) -> std::optional<float> {
        std::optional<float> top;
        for (const TrackData& track : tracks)
            for (std::size_t i = 1; i < track.chain.size(); ++i) {
                const engine::Vector2 a = track.chain[i - 1], b = track.chain[i];
                // The ends count as part of a segment, so a joint leaves no hole. A vertical
                // segment is skipped, as the next line would divide by zero.
                if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
                // Linear between the two points: from (0, 2) to (10, 7), x = 4 gives 2 + 5 * 4 /
                // 10 = 4.
                const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                // Acts like a ray cast down from 100 to -100: the highest track in that span wins,
                // so where tracks overlap the item sits on the upper one.
                if (y <= kRayTop && y >= kRayTop - kRayLength && (!top || y > *top)) top = y;
            }
        return top;
    };
}

namespace LevelFill {

std::string Fill(const std::filesystem::path& file) {
    const LevelFile level = LoadLevelFile(file);
    const auto* section = level.SectionOf<PickupsSection::Def>(PickupsSection::kKey);
    const std::string where = file.string() + ": /" + PickupsSection::kKey;
    if (!section) throw engine::data::DataFileError(where + ": missing: nothing to place");
    if (!section->fill)
        throw engine::data::DataFileError(where + "/fill: missing: nothing to place");
    PickupsData pickups = section->pickups;
    const ItemPlacement placement(*section->fill, level.end.x,
                                  ItemPlacement::TrackGround(level.tracks));
    // Kept for the report, which gives the added items as differences between the lists.
    const PickupsData before = pickups;
    placement.CreateCoins(pickups);
    placement.CreateCoinBox(pickups);
    placement.CreateGem(pickups);
    placement.CreatFuelGallon(pickups);

    // Works on the file's own text, so that only the pickup lists are set instead of the whole
    // level being written anew.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t top = text.find('{');
    const nlohmann::ordered_json lists = PickupsSection::Write(pickups);
    for (const auto& [key, list] : lists.items()) {
        // Puts each item on a line of its own; an empty list becomes a plain pair of brackets.
        std::string listText = "[";
        for (std::size_t i = 0; i < list.size(); ++i)
            listText += (i ? ",\n      " : "\n      ") + list[i].dump();
        listText += list.empty() ? "]" : "\n    ]";
        // Looked up again for each list, because the previous splice may have shifted the offsets.
        // The name hides the outer pointer inside this loop.
        const std::size_t section =
            engine::json::JsonSplice::FindMember(text, top, PickupsSection::kKey);
        text = engine::json::JsonSplice::SetMember(text, section, key, listText, "    ");
    }
    // Saved only once all lists are in place, so an exception before this point leaves the file as
    // it was.
    engine::WriteFileAtomic(file, text);
    return "placed " + std::to_string(pickups.coins.size() - before.coins.size()) + " coins (" +
           std::to_string(ItemPlacement::GetAllRoadCoins(pickups) -
                          ItemPlacement::GetAllRoadCoins(before)) +
           " coins in all), " + std::to_string(pickups.gems.size() - before.gems.size()) +
           " gems, " + std::to_string(pickups.fuel.size() - before.fuel.size()) +
           " fuel gallons and " +
           std::to_string(pickups.coinBoxes.size() - before.coinBoxes.size()) + " coin boxes";
}

}  // namespace LevelFill
