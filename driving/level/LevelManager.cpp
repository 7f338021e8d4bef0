// The level menu's start, tabs, selection and the way into the garage.
#include "driving/level/LevelManager.h"

#include <algorithm>
#include <string>

#include "backend/MyGameAnalytics.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/level/LevelTypeName.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/level/StoryManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/EventManagar.h"
#include "garage/ConsumablesManager.h"
#include "garage/DriverManager.h"
#include "garage/GarageManager.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/home/UIHomeMenu.h"

using DataSaving::DataManager;

namespace {

constexpr const char* kChangeItemSound = "Change_level_item";

// Dereferences the instance unchecked, so it must be set before this or Catalogue() is called.
// Awake, selectLevelTab, GetLevelInfo and FirstBariLevelOpenNumberSwitch test it first.
LevelsDataManagers& Progress() { return *LevelsDataManagers::Instance; }
// A reference to the shared catalogue, so what Awake writes into it (server values, car ids) is
// seen by everyone who reads it later.
LevelCatalogue& Catalogue() { return Progress().catalogue; }
bool IsTestUser() { return GameManager::Instance && GameManager::Instance->IsTestUser; }

template <typename LevelKind>
std::shared_ptr<Level> At(const std::vector<std::shared_ptr<LevelKind>>& list, int index) {
    // Callers may pass any index: a list of five accepts 0 to 4 and gives null for -1 or 5. The
    // result shares the level with the catalogue, so a change made through it is made there too.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

int Count(LevelType type) {
    if (type == LevelType::mission) return static_cast<int>(Catalogue().missions.size());
    if (type == LevelType::adventure) return static_cast<int>(Catalogue().adventures.size());
    return 0;
}

}  // namespace

void LevelManager::Awake() {
    Instance = this;
    // Set before the progress check, so time runs at normal speed even when the menu stays empty.
    engine::Time::SetTimeScale(1.0f);
    if (!LevelsDataManagers::Instance) {
        engine::Log::Error("LevelManager: no level progress; the level menu shows nothing");
        return;
    }
    MarkCarsOpenedByMissions();
    // Has to come before LastTab, the two labels and the tab checks below, which all use the
    // thresholds it may replace.
    ReadServerThresholds();
    LevelType tab = LastTab();
    if (_NeedSwitchToOpen_lockedPanelInAdventurePart_txt)
        _NeedSwitchToOpen_lockedPanelInAdventurePart_txt->SetText(
            std::to_string(needToOpenAdventure));
    if (_NeedSwitchToOpen_lockedPanelInEventPart_txt)
        _NeedSwitchToOpen_lockedPanelInEventPart_txt->SetText(
            std::to_string(NeededSwitchToOpenEvent));
    // Done before the carousels are initialised, so that items built from the catalogue find the
    // server's values already in place.
    if (DataManager::Instance) Catalogue().ApplyServerConfig(*DataManager::Instance);

    Log("mission level Array : " + std::string(LevelTypeName(LevelType::mission)));
    if (_missionRecyclableScroll)
        InitializeCarousel(*_missionRecyclableScroll, LevelType::mission, Count(LevelType::mission));

    const int switches = Progress().missionSwithchs;
    if (IsAdventureTabOpen()) {
        if (_adventureRecyclableScroll)
            InitializeCarousel(*_adventureRecyclableScroll, LevelType::adventure,
                               Count(LevelType::adventure));
        if (_lockedPanelInAdventurePart) _lockedPanelInAdventurePart->SetActive(false);
        // The tab is announced only when the count stands exactly at the threshold and no earlier
        // announcement was saved. With a threshold of 5, a player at 5 sees it once; a player
        // first seen at 6, or a test user at 2, gets the open tab silently. The key is saved
        // first, so a later Awake still at 5 does not announce it again.
        if (switches == needToOpenAdventure && !DataManager::HasData(kAdventureTabAnnouncedKey)) {
            DataManager::SaveBoolData(kAdventureTabAnnouncedKey, true);
            AnnounceOpenedTab(LevelType::adventure);
            tab = LevelType::adventure;
        }
    } else {
        // A locked tab's carousel is never initialised here, so it has no subscriptions and cannot
        // select a level.
        if (_adventureRecyclableScroll) _adventureRecyclableScroll->gameObject().SetActive(false);
        if (_lockedPanelInAdventurePart) _lockedPanelInAdventurePart->SetActive(true);
    }
    if (IsEventTabOpen()) {
        if (_lockedPanelInEventPart) _lockedPanelInEventPart->SetActive(false);
        if (switches == NeededSwitchToOpenEvent && !DataManager::HasData(kEventTabAnnouncedKey)) {
            DataManager::SaveBoolData(kEventTabAnnouncedKey, true);
            AnnounceOpenedTab(LevelType::Event);
            // Runs after the adventure block, so when both tabs are announced in the same Awake
            // the event tab is the one shown.
            tab = LevelType::Event;
        }
    } else if (_lockedPanelInEventPart) {
        _lockedPanelInEventPart->SetActive(true);
    }
    CheckToShowSpetialPopupsShwoing();
    if (ConsumablesManager::Instance) ConsumablesManager::Instance->CheckToUnlockedPopup();
    // Comes last because it moves the carousels, which must be initialised by then, and because
    // the announcements above may have changed the tab.
    selectLevelTab(tab, true);
}

void LevelManager::OnDestroy() {
    // If a newer manager has already taken over Instance, the old one neither saves its tab nor
    // clears the pointer.
    if (Instance.Get() != this) return;
    DataManager::SaveIntData(kLastTabKey, static_cast<int>(SelectedLevelType), false);
    Instance.Reset();
}

void LevelManager::OnApplicationPause(bool paused) {
    if (paused && MyGameAnalytics::instance)
        MyGameAnalytics::instance->OnApplicationPauseEvent("Main menu");
}

void LevelManager::MarkCarsOpenedByMissions() {
    if (!GarageManager::Instance) return;
    auto& missions = Catalogue().missions;
    for (const auto& [carId, switches] : GarageManager::Instance->GetCarsOpendSwitchWithCarIds()) {
        // A car open from the start is opened by no mission.
        if (switches <= 0) continue;
        // Turns a count into a list position: a car needing 3 switches is marked on missions[2].
        // With 10 missions, a count of 11 gives position 10, which is logged and skipped. If two
        // cars share a count, the later one in the map's order stays.
        const int index = switches - 1;
        if (index >= static_cast<int>(missions.size())) {
            engine::Log::Error("Car with id : " + std::to_string(carId) +
                               " switch is biger than levels count");
            continue;
        }
        missions[static_cast<std::size_t>(index)]->carIdOpenedInLevel = carId;
    }
}

void LevelManager::ReadServerThresholds() {
    const DataManager* save = DataManager::Instance.Get();
    // Without a save layer, or without a kept value for a threshold, the member keeps the number
    // it already has.
    if (!save) return;
    if (save->ChechHasAdventureOpenSwitchConfig())
        needToOpenAdventure = save->GetAdventureOpenSwitchConfig();
    if (save->CheckHasEventOpenSwitchNeedConfig())
        NeededSwitchToOpenEvent = save->GetEventOpenSwitchNeedConfig();
}

LevelType LevelManager::LastTab() const {
    // The stored number is cast unchecked; the last test below sends any value that is not a known
    // tab to the missions. A test user with 2 switches and thresholds of 5 therefore returns to a
    // stored adventure tab, but not to a stored event tab.
    const auto stored = static_cast<LevelType>(
        DataManager::LoadIntData(kLastTabKey, false, static_cast<int>(LevelType::mission)));
    if (stored == LevelType::adventure && !IsAdventureTabOpen()) return LevelType::mission;
    // Unlike the tab itself, the test-user flag does not keep a stored event tab.
    if (stored == LevelType::Event && Progress().missionSwithchs < NeededSwitchToOpenEvent)
        return LevelType::mission;
    if (stored != LevelType::adventure && stored != LevelType::Event) return LevelType::mission;
    return stored;
}

void LevelManager::InitializeCarousel(RecyclableScroolKel::RecyclableScroll& scroll,
                                      LevelType type, int count) {
    // The handlers are attached afterwards, so a change raised inside Initialize itself does not
    // reach OnChangeLevelSelected.
    scroll.Initialize(count);
    engine::Subscription changed = scroll.onSelectedItemChanged.Subscribe(
        [this, type](int index) { OnChangeLevelSelected(type, index); });
    engine::Subscription clicked = scroll.onSelectedItemClick.Subscribe(
        [this, type](int index) { OnLevelItemClick(type, index); });
    // The subscriptions move into members because as locals they would end with this call. Any
    // type other than mission uses the adventure pair.
    if (type == LevelType::mission) {
        _missionChanged = std::move(changed);
        _missionClicked = std::move(clicked);
    } else {
        _adventureChanged = std::move(changed);
        _adventureClicked = std::move(clicked);
    }
    scroll.gameObject().SetActive(true);
}

bool LevelManager::IsAdventureTabOpen() const {
    // Reaching the threshold is enough: with 5 needed, 5 opens the tab and 4 does not, except for
    // a test user.
    return Progress().missionSwithchs >= needToOpenAdventure || IsTestUser();
}

bool LevelManager::IsEventTabOpen() const {
    return Progress().missionSwithchs >= NeededSwitchToOpenEvent || IsTestUser();
}

bool LevelManager::IsPlayable(const Level& level) const {
    // The test-user flag is not consulted here for missions, only for adventures. Event levels
    // fall through to false.
    if (level.levelType == LevelType::mission) return Progress().IsMissionLevelOpen(level.levelID);
    if (const auto* adventure = dynamic_cast<const AdventureLevel*>(&level))
        return IsTestUser() || Progress().IsAdventureLevelOpen(*adventure, needToOpenAdventure);
    return false;
}

int LevelManager::FirstBariLevelOpenNumberSwitch() {
    if (!LevelsDataManagers::Instance) return -1;
    const auto& missions = Catalogue().missions;
    const auto first = std::ranges::find_if(
        missions, [](const auto& level) { return level->allowCarType == CarType::Pickup; });
    // The result is a zero-based position: if the fifth mission is the first to allow a Pickup, it
    // is 4. Both missing progress and a list with no such mission give -1.
    return first == missions.end() ? -1 : static_cast<int>(first - missions.begin());
}

std::shared_ptr<Level> LevelManager::GetLevelInfo(LevelType type, int index) const {
    if (!LevelsDataManagers::Instance) return nullptr;
    if (type == LevelType::mission) return At(Catalogue().missions, index);
    if (type == LevelType::adventure) return At(Catalogue().adventures, index);
    return nullptr;
}

int LevelManager::LastAdventureIndex() const {
    const auto& adventures = Catalogue().adventures;
    if (adventures.empty()) return 0;
    // The save holds a level id while the carousel needs a position, hence the search below. With
    // nothing saved the default is the first level's id, which leads to position 0.
    const int id = DataManager::LoadIntData(kLastAdventureIdKey, false, adventures.front()->levelID);
    const auto found =
        std::ranges::find_if(adventures, [id](const auto& level) { return level->levelID == id; });
    // An id the catalogue no longer has opens the first adventure level.
    return found == adventures.end() ? 0 : static_cast<int>(found - adventures.begin());
}

// --- Tabs and selection -------------------------------------------------------------------------

void LevelManager::selectLevelTab(LevelType levelType, bool isGoLastLevel) {
    if (!LevelsDataManagers::Instance) return;
    // Undoes the lock set on the way into the garage; while it is false, SelectLevel returns at
    // once and no tab could select anything.
    _canChangeSelectedLevel = true;
    _canShowGaragBtn = true;
    SelectedLevelType = levelType;
    // Worked out before the selection is cleared below, as it may need the old level's id. If
    // mission 3 is the last one done, the target is 4. Only the mission tab uses it; the adventure
    // tab goes by its saved id.
    const int target = isGoLastLevel || !_selectedLevel
                           ? Progress().GetLastLevelIsDoneIndex(levelType) + 1
                           : _selectedLevel->levelID;
    _selectedLevel.reset();
    switch (levelType) {
        case LevelType::Event:
            _canShowGaragBtn = false;
            if (DriverManager::Instance) DriverManager::Instance->SetActiveSetDriverBtnAdventure(false);
            if (IsEventTabOpen() && EventManagar::Instance) EventManagar::Instance->RefreshEventTab();
            break;
        case LevelType::mission:
            if (_missionRecyclableScroll && Count(LevelType::mission) > 0) {
                // When all of 10 missions are done the target is 10, so it is cut to 9, the last
                // item.
                const int item = std::min(target, Count(LevelType::mission) - 1);
                _missionRecyclableScroll->GotoPos(item);
                // Selects directly instead of relying on the carousel to report the move.
                SelectLevel(LevelType::mission, item);
            }
            if (StoryManager::Instance) StoryManager::Instance->CheckToShowStory();
            break;
        case LevelType::adventure:
            if (IsAdventureTabOpen() && _adventureRecyclableScroll) {
                const int item = LastAdventureIndex();
                _adventureRecyclableScroll->GotoPos(item);
                SelectLevel(LevelType::adventure, item);
            } else {
                _canShowGaragBtn = false;
            }
            break;
        default:
            break;
    }
    // Waits until after the switch, because SelectLevel settles whether the garage button may be
    // used.
    if (_UIHomeMenuCs) _UIHomeMenuCs->SwitchTab(levelType, !_canShowGaragBtn);
    ApplyGarageButton();
}

void LevelManager::SelectLevel(LevelType type, int index) {
    if (!_canChangeSelectedLevel) return;
    _canShowGaragBtn = false;
    if (type == LevelType::Event) return;
    std::shared_ptr<Level> level = GetLevelInfo(type, index);
    // An index outside the list leaves the earlier selection standing.
    if (!level) return;
    _selectedLevel = level;
    const bool playable = IsPlayable(*level);
    // A locked level is still selected, so the menu can show it, but the garage button stays off.
    _canShowGaragBtn = playable;
    // The adventure driver is chosen on the home screen for adventure levels only.
    if (DriverManager::Instance)
        DriverManager::Instance->SetActiveSetDriverBtnAdventure(type == LevelType::adventure &&
                                                               playable);
    Log("select level index : " + std::to_string(index) + " id : " +
        std::to_string(level->levelID));
    SelectedLevelType = type;
    ApplyGarageButton();
}

void LevelManager::OnChangeLevelSelected(LevelType type, int index) {
    // Both carousels glide at the start; only the shown tab's list selects.
    if (type != SelectedLevelType) return;
    AudioManager::PlaySound(kChangeItemSound);
    SelectLevel(type, index);
}

void LevelManager::OnLevelItemClick(LevelType type, int index) {
    if (type != SelectedLevelType) return;
    // Compares an id with a list position, which works because levelID is the index. Clicking the
    // selected item opens it; with item 4 selected, a click on item 7 sends the carousel back to
    // the last playable level.
    if (_selectedLevel && _selectedLevel->levelID == index) {
        RequestGoToOpenSelectdLevel();
        return;
    }
    MoveBackToLastPlayable();
}

void LevelManager::MoveBackToLastPlayable() {
    // Only moves the carousel. The selection changes when the carousel reports the new item to
    // OnChangeLevelSelected.
    if (SelectedLevelType == LevelType::mission && _missionRecyclableScroll)
        _missionRecyclableScroll->GotoPos(Progress().GetLastLevelIsDoneIndex(LevelType::mission) +
                                          1);
    else if (SelectedLevelType == LevelType::adventure && _adventureRecyclableScroll)
        _adventureRecyclableScroll->GotoPos(LastAdventureIndex());
}

void LevelManager::ApplyGarageButton() {
    // Changing the flag alone does nothing on screen, so code that sets it must end up here.
    if (_garageBtnn) _garageBtnn->SetInteractable(_canShowGaragBtn);
}

// --- Into the garage ----------------------------------------------------------------------------

void LevelManager::RequestGoToOpenSelectdLevel() {
    if (!_selectedLevel || !GameManager::Instance) return;
    GameManager& root = *GameManager::Instance;
    if (SelectedLevelType == LevelType::adventure) {
        if (!IsPlayable(*_selectedLevel)) {
            MoveBackToLastPlayable();
            return;
        }
        // Saved before the driver popup can end the request, so LastAdventureIndex finds this
        // level again even if the player goes no further.
        DataManager::SaveIntData(kLastAdventureIdKey, _selectedLevel->levelID, false);
        root.selectedLevel = _selectedLevel;
        DriverManager* drivers = DriverManager::Instance.Get();
        // The first request shows the change-driver popup instead; the next one opens.
        if (drivers && !drivers->IsPlayerViewedPopupChangeDriver()) return;
        if (drivers) {
            // root.selectedLevel points to the same object, so a name written after that
            // assignment still reaches it, and the catalogue's level as well.
            _selectedLevel->driverName = drivers->GetSelectedAdventureDriverName();
            root.selectedDriverTemplate = drivers->GetSelectedDriverTemplate();
        }
        // Freezes the choice, so a carousel still gliding cannot select another level once this
        // one is handed over. selectLevelTab lifts it.
        _canChangeSelectedLevel = false;
        OpenGarage();
    } else if (SelectedLevelType == LevelType::mission) {
        const int last = Progress().GetLastLevelIsDoneIndex(LevelType::mission);
        // With mission 3 the last one done, ids 0 to 4 pass and 5 sends the carousel back to 4. A
        // last index of -1 lets only mission 0 through.
        if (last + 1 < _selectedLevel->levelID) {
            if (_missionRecyclableScroll) _missionRecyclableScroll->GotoPos(last + 1);
            return;
        }
        root.selectedLevel = _selectedLevel;
        _canChangeSelectedLevel = false;
        Log("open garage!!!!!!!!!!!!");
        OpenGarage();
    }
}

void LevelManager::OpenGarage() {
    // Expects the caller to have checked GameManager::Instance and set its selectedLevel, as
    // RequestGoToOpenSelectdLevel does.
    if (GarageManager::Instance) {
        GarageManager::Instance->OpenGarage();
        return;
    }
    // Until the garage exists the level starts at once, in its mode's car.
    GameManager::Instance->isEventLevel = false;
    GameManager::Instance->GoToLevel(false);
}

void LevelManager::CreateSampleMissionLevels() {
    auto& missions = Catalogue().missions;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // Rewrites the shared levels in place, restoring the rule that levelID equals the list
        // position. The number in the name is zero-based too, so the first mission is named with
        // 0.
        missions[i]->levelID = static_cast<int>(i);
        missions[i]->levelName = "مرحله " + std::to_string(i);
    }
}

void LevelManager::Log(std::string_view message) const {
    // canLog silences only these messages; errors sent straight to engine::Log still appear.
    if (canLog) engine::Log::Info("LevelManager: " + std::string(message));
}
