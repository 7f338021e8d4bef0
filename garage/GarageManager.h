// The garage. Declared only with what the car sounds, the reward popup, the level cells, the
// car carousel, the root object's level entry and the garage screen use; built with the garage
// work.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTexture.h"
#include "garage/CarData.h"

namespace RecyclableScroolKel {
class RecyclableScrollNotFixSize;
}

/// How a screen refresh was caused: a selection or a car bought, a free level change, an
/// upgrade bought or won.
enum class UpgradeCarPowerUIMetod { Normal = 0, WithAnimation = 1, WhithAnimationAndDelay = 2 };

/// The shown car as the garage screen draws it; rebuilt from the car and its record.
struct SelectedCarInfo {
    CarStatus carStatus = CarStatus::Locked;
    CarType carType = CarType::JustDriver;
    /// The four slot kinds: motor, tire, spring, then road grip, rotation or strap.
    std::array<UpgradeType, 4> upgradeTypes{UpgradeType::Motor, UpgradeType::Tire,
                                            UpgradeType::Spring, UpgradeType::StickingToRoad};
    int powerSide = 0;  ///< PowerSide of the car
    /// Pickup: cargo capacity in kilos; taxi: seats with the driver's; else 0.
    int space = 0;
    int carID = -1;
    int carOrder = -1;
    int width = 0;
    std::shared_ptr<engine::render::RenderTexture> texture;
    std::string carName;
    std::string carShowName;
    std::string carStory;
    int carAmount = 0;
    int AmountGemToOpenLock = 0;
    int switchsNumbersToOpenLock = 0;
};

/// What one cell of the car list shows.
struct CarInfoCard {
    int carID = -1;
    CarStatus carStatus = CarStatus::Locked;
    CarType carType = CarType::JustDriver;
    std::string carShowname;
    std::string carCompanyLogo;
    int width = 0;
    std::shared_ptr<engine::render::RenderTexture> texture;
    int switchsNumbersToOpenLock = 0;
    int AmountGemToOpenLock = 0;
};

/// What the garage screen draws after a refresh of the shown car.
struct GarageScreenState {
    SelectedCarInfo car;
    UpgradeCarPowerUIMetod mode = UpgradeCarPowerUIMetod::Normal;
    /// Owned car only: per slot the top level, the level in use and the price code (0 free
    /// step, a coin price, -2 top level, -1 free with a rewarded ad).
    std::array<int, 4> topLevels{};
    std::array<int, 4> levelsInUse{};
    std::array<int, 4> codes{};
    /// The start button offers a rewarded ad first.
    bool startWithAd = false;
};

class GarageManager : public engine::Component {
public:
    static inline engine::Ref<GarageManager> Instance;

    /// The highest level of the speed, tire, spring, grip and rotation upgrades.
    static constexpr int NumberOfCanUpgradeItems = 9;

    /// The car list of the garage screen; the screen sets it.
    engine::Ref<RecyclableScroolKel::RecyclableScrollNotFixSize> _recyclableScroll;
    /// After every refresh of the shown car: the screen draws the state.
    engine::Event<const GarageScreenState&> OnScreenRefresh;
    /// A car was bought or its lock broken: the screen plays its purchase particles.
    engine::Event<> OnCarPurchased;
    /// After every bought or won upgrade.
    engine::Event<> OnPurchasedUpgrade;

    /// The name the garage shows for a car.
    virtual std::string GetShowingCarName(int /*carId*/) { return {}; }
    /// Widths of the cars' cells in the order of the garage's list, canvas units.
    std::vector<int> CarsWidthSorted;
    /// The name of the car's icon sprite; empty for a car without one.
    virtual std::string GetCarIcon(int /*carID*/) { return {}; }
    /// The first car template whose car has this id; none when no template has it.
    virtual engine::Template GetCarTemplateByCarId(int /*carId*/) { return {}; }
    /// The template of the selected purchased car.
    virtual engine::Template GetSelectedCarTemplate() { return {}; }

    /// The cell of list index `index`.
    virtual CarInfoCard GetCarInfoForCard(int /*index*/) const { return {}; }
    /// The shown car's record, price codes and start mark, as last drawn.
    const GarageScreenState& ScreenState() const { return _screen; }
    /// carID of the shown car; -1 before anything was shown.
    virtual int getSelectedCarID() const { return -1; }

    // The garage screen's buttons.
    virtual void ReqToStart() {}
    virtual void ReqToUpgradeItem(int /*slot*/) {}
    virtual void ReqToDowngradeItem(int /*slot*/) {}
    virtual void ReqToBuyCar() {}
    /// A locked cell's gem button: the gem popup for that car; `redrawCell` runs on success.
    virtual void ReqToBrakeCarLock(int /*carId*/, std::function<void()> /*redrawCell*/) {}
    virtual void ReqToShowCarStory() {}
    virtual void ReqToChangeCarColor() {}
    virtual void OpenChangewheelRingPopup() {}

protected:
    GarageScreenState _screen;
};
