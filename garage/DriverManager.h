// The drivers: the six that can sit in the player's car, the ones the player owns (driver 0 is
// free, the others are bought with gems at prices the server may set), and the driver chosen
// for adventure levels. Missions and events seat the driver their level names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "garage/DriversName.h"

/// One driver of the list; its ID is its place.
struct Driver {
    int ID = 0;
    DriversName name{};
    /// The character seated in the car.
    engine::Template characterTemplate;
    /// Gems; the server's price when one is stored.
    int driverAmountGem = 0;
    /// Its ID is among the owned ones.
    bool isPurchased = false;
    /// The picture of the driver at the wheel.
    std::string drivingImageSprite;
};

class DriverManager : public engine::Component {
public:
    /// The first manager that wakes; cleared when it is destroyed.
    static inline engine::Ref<DriverManager> Instance;

    /// The adventure driver's id, an encrypted int.
    static constexpr std::string_view LAST_USED_DRIVER_ID = "Wz3*iF8!uT2(bG7l";
    /// Plain flag, 1 once the driver popup has been offered.
    static constexpr std::string_view IS_SHOEWD_DRIVER_SELECTED_DRIVER = "S%KN*45Kvu0*K2T2";
    static constexpr const char* kClickSound = "Dialog_btn_click";

    /// The level menu's choose-driver button and its picture; either may be absent.
    engine::Ref<engine::ui::Button> _selectDriverBtn;
    engine::Ref<engine::ui::Image> _selectDriverBtnDrivingImg;

    const std::vector<Driver>& GetDrivers() const { return drivers; }
    int DriversCount() const { return static_cast<int>(drivers.size()); }

    /// The template of the driver the selected level names; for an adventure level the
    /// adventure driver.
    engine::Template GetSelectedDriverTemplate();
    /// The template of the driver with this id, for an event run; for an unknown id a toast and
    /// the driver the root object's selected level names.
    engine::Template GetDriverTemplateById(int driverId);
    DriversName GetSelectedAdventureDriverName() const;
    /// False only on the first call, which opens the driver popup on the adventure driver and
    /// stores that it was offered.
    bool IsPlayerViewedPopupChangeDriver();
    /// Makes an owned driver (or the free driver 0) the adventure driver and saves the choice.
    void SetDriverAdventure(int driverID);
    /// Adds a driver to the owned ones and saves them; an owned id changes nothing.
    void SetPurchasedDriver(int driverID);
    /// Gems; 0 for an unknown id.
    int GetDriverAmount(int driverID) const;
    bool GetDraiverhasPurchaesd(int driverID) const;
    /// Shows or hides the choose-driver button, with the adventure driver's picture.
    void SetActiveSetDriverBtnAdventure(bool enabled);
    /// Opens the driver popup on the adventure driver.
    void OnSelectDriverBtnClick();

    void Awake() override;
    void OnDestroy() override;

private:
    const Driver* Find(int driverID) const;
    /// The driver a level's name picks; driver 0 when none carries it.
    const Driver& Named(DriversName name) const;
    void ApplyServerPrices();
    void RefreshPurchased();
    void ShowAdventureDriverPicture();

    std::vector<Driver> drivers;
    /// The owned driver ids, in order of purchase.
    std::vector<int> driversData;
    /// Place in `drivers` of the adventure driver.
    int _selectedDriverForAdventure = 0;
    bool _isShowedPlayerPopupChangeDriver = false;
};
