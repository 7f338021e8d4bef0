// The rims of the game (data/garage/wheel-rings.json), shared by every car that accepts them,
// and the component that puts the server's rim prices on them when the main menu wakes.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Record.h"
#include "garage/WheelRing.h"

namespace engine {
class Engine;
}
struct CarTemplateDef;

class WheelRingsHub : public engine::Component {
public:
    /// The server's base price of one rim ("wheel_rings_basic_amounts").
    struct WheelRingBasicAmountData {
        int id = 0;
        int amount = 0;
    };

    /// Every rim, in file order.
    std::vector<std::shared_ptr<WheelRing>> wheelRings;

    /// Reads the rims into the running engine; their pictures must be registered first. Throws
    /// engine::data::DataFileError naming the file and the field.
    static void Load(engine::Engine& engine, const std::filesystem::path& file);
    /// Throws engine::data::DataFileError naming the first car file that lists a rim the game
    /// does not have.
    static void CheckCars(engine::Engine& engine,
                          const std::vector<std::shared_ptr<CarTemplateDef>>& cars);
    /// The rims Load read; none before.
    static const std::vector<std::shared_ptr<WheelRing>>& Rings(engine::Engine& engine);
    /// The rim with this id, or null.
    static std::shared_ptr<WheelRing> Find(engine::Engine& engine, int id);

    /// Each rim with a row takes the first row's amount; the others keep their own.
    void ApplyBasicAmounts(const std::vector<WheelRingBasicAmountData>& rows);

    /// Takes the game's rims and the prices the save layer keeps, when it keeps readable ones.
    void Awake() override;
};
JADDE_RECORD(WheelRingsHub::WheelRingBasicAmountData, id, amount)
