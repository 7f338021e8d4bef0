// Completing the level catalogue from the server's rows kept by the save layer.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "driving/level/LevelCatalogue.h"
#include "engine/core/Log.h"

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

/// Runs `apply` over a kept list: nothing when the save layer has none, nothing more when the
/// text could not be read (the save layer logged it), `emptyError` for an empty list.
template <typename Row, typename Apply>
void WithRows(bool kept, const std::optional<std::vector<Row>>& rows, std::string_view emptyError,
              Apply&& apply) {
    if (!kept || !rows) return;
    if (rows->empty()) {
        engine::Log::Error(emptyError);
        return;
    }
    apply(*rows);
}

/// The row of `id`; none, with `missing` and the id logged, when there is no usable row.
template <typename Row>
const Row* RowOf(const std::vector<Row>& rows, int id, std::string_view missing) {
    const auto row =
        std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.levelID == id; });
    if (row != rows.end()) return &*row;
    engine::Log::Warning(std::string(missing) + std::to_string(id));
    return nullptr;
}

/// A row holding fewer than two values is a damaged reply: the level keeps its own.
bool HasPair(const std::vector<int>& values, std::string_view what) {
    if (values.size() >= 2) return true;
    engine::Log::Error(std::string(what) + ": expected two values, got " +
                       std::to_string(values.size()));
    return false;
}

}  // namespace

void LevelCatalogue::ApplyServerConfig(const DataSaving::DataManager& save) {
    WithRows(save.CheckHasMissionRewardAndRentsConfig(), save.GetMissionRewardAndRentConfig(),
             "mission reward and config array is null or empty",
             [&](const std::vector<MissionRewardAndRentConfigData>& rows) {
                 for (const auto& mission : missions) {
                     const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                         return SameLetters(r.name, mission->SceneName);
                     });
                     if (row == rows.end()) {
                         engine::Log::Warning("not found mission config with name " +
                                              mission->SceneName);
                     } else if (HasPair(row->values, "mission config " + mission->SceneName)) {
                         mission->rent = row->values[0];
                         mission->reward = row->values[1];
                     }
                 }
             });
    WithRows(save.CheckHasAdventureCoinboxConfigs(), save.GetAdventureCoinboxConfigs(),
             "adventureCoinboxConfigs not found",
             [&](const std::vector<AdventureCoinBoxConfigData>& rows) {
                 for (const auto& adventure : adventures) {
                     const auto* row = RowOf(rows, adventure->levelID,
                                             "adventureCoinBoxConfigs not found for levelID : ");
                     if (!row || !HasPair(row->values, "adventureCoinBoxConfigs levelID " +
                                                           std::to_string(row->levelID)))
                         continue;
                     adventure->baseAmountFirstCoinBox = row->values[0];
                     adventure->rateOfCoinBoxToAdd = row->values[1];
                 }
             });
    WithRows(save.CheckAdventureOpenDistanceConfigsData(),
             save.GetAdventureOpenDistanceConfigsData(), "adventureDistanceOpenConfigs not found",
             [&](const std::vector<AdventureDistanceOpenConfig>& rows) {
                 for (const auto& adventure : adventures)
                     if (const auto* row =
                             RowOf(rows, adventure->levelID,
                                   "Adventure distance need to open not found for levelID : "))
                         adventure->DistanceNeedToOpen = row->value;
             });
}
