// Building the level carousels and their cells from their screen files.
#include "menus/levelcells/LevelListTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectMask2D.h"
#include "menus/MenuScreens.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/levelcells/AdventureItemRecycler.h"
#include "menus/levelcells/ContinuesItemLevel.h"
#include "menus/levelcells/FreightItemRecycler.h"
#include "menus/levelcells/MissionItemRecycler.h"
#include "menus/levelcells/TaxiItemRecycler.h"

namespace level_lists {
namespace {

namespace ui = engine::ui;
using RecyclableScroolKel::RecyclableScroll;

// Builds the level carousels and their cells from named screen layouts. Each screen has a slot
// table tying layout nodes to component fields, and the same table serves both for checking the
// layout and for building from it. Registration hands the template registry builders that add the
// components, fill their fields and, for a carousel, look up the cell templates it repeats.
constexpr const char* kCarouselScreen = "level-carousel";
constexpr const char* kMissionCell = "mission-cell";
constexpr const char* kTaxiCell = "taxi-cell";
constexpr const char* kFreightCell = "freight-cell";
constexpr const char* kAdventureCell = "adventure-cell";
constexpr const char* kMoreLevelsCell = "more-levels-cell";

template <typename Cell>
using Slots = ScreenSlots<Cell>;

// This slot fills no field of the cell; BuildCell reads the node back by the name "cell", so the
// two names have to match.
template <typename Cell>
typename Slots<Cell>::Slot CellSize() {
    return Slots<Cell>::template Uses<ui::RectTransform>("cell");
}

/// The cell size and the parts every mission cell has, then the kind's own `slots`.
template <typename Cell>
std::vector<typename Slots<Cell>::Slot> WithMissionParts(
    std::vector<typename Slots<Cell>::Slot> slots) {
    using S = Slots<Cell>;
    // The fields belong to MissionCell, the shared base, so one list serves the mission, taxi and
    // freight cells.
    std::vector<typename S::Slot> all = {
        CellSize<Cell>(),
        S::Bind("number", &MissionCell::_indexNumber),
        S::Bind("title", &MissionCell::_titleTxt),
        S::Bind("banner", &MissionCell::_banarImg),
        S::Bind("switch", &MissionCell::_activeSwitch),
        S::Bind("lock", &MissionCell::_lockedPanel),
    };
    // The kind's slots arrive by value, so their entries can be moved out without touching the
    // caller's.
    all.insert(all.end(), std::make_move_iterator(slots.begin()),
               std::make_move_iterator(slots.end()));
    return all;
}

// The table is a function-local static, made on the first call and then shared. Checks keeps a
// reference to it, so it has to outlive the call; the same goes for the other slot functions.
const Slots<MissionItemRecycler>& MissionSlots() {
    using S = Slots<MissionItemRecycler>;
    using C = MissionItemRecycler;
    static const S slots(WithMissionParts<C>({
        S::Bind("border", &C::_borderImg),
        S::Bind("passengers", &C::_passengerPanel),
        S::Bind("weight", &C::_weightPanel),
        S::Bind("car_panel", &C::_carWillOpenInLevelPanel),
        S::Bind("car_icon", &C::_carWillOpenInLevelImg),
        S::Bind("taxi_icon", &C::_levelText_icon),
        S::Bind("freight_icon", &C::_levelFreight_icon),
    }));
    return slots;
}

const Slots<TaxiItemRecycler>& TaxiSlots() {
    using S = Slots<TaxiItemRecycler>;
    using C = TaxiItemRecycler;
    // The taxi and freight screens both name their number "count", each bound to its own kind's
    // field.
    static const S slots(WithMissionParts<C>({S::Bind("count", &C::_passengersNumbers)}));
    return slots;
}

const Slots<FreightItemRecycler>& FreightSlots() {
    using S = Slots<FreightItemRecycler>;
    using C = FreightItemRecycler;
    static const S slots(WithMissionParts<C>({S::Bind("count", &C::_weightsTxt)}));
    return slots;
}

const Slots<AdventureItemRecycler>& AdventureSlots() {
    using S = Slots<AdventureItemRecycler>;
    using C = AdventureItemRecycler;
    static const S slots({
        CellSize<C>(),
        S::Bind("title", &C::_titleTxt),
        S::Bind("banner", &C::_banarImg),
        S::Bind("record", &C::_lastRecordPanel),
        S::Bind("record_text", &C::_lastRecordDistance),
        S::Bind("record_car", &C::_lastReordDistanceCarImg),
        S::Bind("lock", &C::_lockedPanel),
        S::Bind("distance", &C::_distanceNeedPanel),
        S::Bind("distance_text", &C::_distanceNeedToOpenTxt),
        S::Bind("coming_soon", &C::_commingSoonPanel),
    });
    return slots;
}

const Slots<ContinuesItemLevel>& MoreLevelsSlots() {
    // The more-levels cell has no fields to fill from the layout, only its size; its button is
    // found in Awake.
    static const Slots<ContinuesItemLevel> slots({CellSize<ContinuesItemLevel>()});
    return slots;
}

const Slots<RecyclableScroll>& CarouselSlots() {
    using S = Slots<RecyclableScroll>;
    static const S slots({S::Bind("viewport", &RecyclableScroll::ViewPort)});
    return slots;
}

/// The cell's rect takes the size of its "cell" node, so the carousel reads the cell size off
/// the template.
template <typename Cell>
void BuildCell(engine::GameObject& root, std::string_view screen, const Slots<Cell>& slots,
               Cell& cell) {
    // The root's rect is dereferenced unchecked, so the caller must have added it before calling.
    auto& rect = *root.GetComponent<ui::RectTransform>();
    const BuiltSlots built = menu_screens::BuildUnder(root, screen, slots, cell);
    // The size can only be copied after the build, which creates the node it is read from.
    rect.SetSizeDelta(screen_slots::Get<ui::RectTransform>(built, "cell").sizeDelta());
}

// The builder keeps the slot function rather than the table, so the table need not exist at
// registration. The screen name is kept as a bare pointer and has to outlive the builder, which
// the constants above do.
template <typename Cell>
engine::TemplateBuilder CellBuilder(const char* screen, const Slots<Cell>& (*slots)()) {
    return [screen, slots](engine::GameObject& root) {
        // The rect is added before BuildCell runs, which requires it on the root.
        root.AddComponent<ui::RectTransform>();
        BuildCell(root, screen, slots(), root.AddComponent<Cell>());
    };
}

void BuildMoreLevelsCell(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    // The button goes on before ContinuesItemLevel, whose Awake takes it from the same object and
    // wires nothing when there is none.
    root.AddComponent<ui::Button>();
    BuildCell(root, kMoreLevelsCell, MoreLevelsSlots(), root.AddComponent<ContinuesItemLevel>());
}

// Makes a builder for a carousel around one cell template. A null continuesTemplate means the list
// ends with its last level, with no extra cell after it.
engine::TemplateBuilder CarouselBuilder(const char* cellTemplate, const char* continuesTemplate) {
    return [cellTemplate, continuesTemplate](engine::GameObject& root) {
        auto& scroll = menu_screens::Build(root, kCarouselScreen, CarouselSlots());
        // ViewPort is filled by the build above through the "viewport" slot, so the mask can only
        // be added afterwards.
        scroll.ViewPort->gameObject().AddComponent<ui::RectMask2D>();
        const engine::TemplateRegistry& templates = root.engine().templates();
        // The lookup happens when the builder runs, not when it is made, so the cell templates
        // have to be registered by then.
        scroll.itemTemplate = templates.Find(cellTemplate);
        if (continuesTemplate) scroll.continuesItemTemplate = templates.Find(continuesTemplate);
    };
}

// The returned check holds the table by reference, so pass only tables that outlive it, never a
// temporary.
template <typename Screen>
std::function<void(const ScreenLayout&)> Checks(const Slots<Screen>& slots) {
    return [&slots](const ScreenLayout& layout) { slots.Check(layout); };
}

}  // namespace

// Calling this creates all the slot tables at once, since each check needs its table. A new cell
// screen needs an entry here as well as a registration below.
std::vector<ListScreen> Screens() {
    return {
        {kCarouselScreen, Checks(CarouselSlots())}, {kMissionCell, Checks(MissionSlots())},
        {kTaxiCell, Checks(TaxiSlots())},           {kFreightCell, Checks(FreightSlots())},
        {kAdventureCell, Checks(AdventureSlots())}, {kMoreLevelsCell, Checks(MoreLevelsSlots())},
    };
}

// Cells are registered ahead of the carousels that look them up by name. Each registration must
// pair a screen with the slot function of the same cell.
void RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(MissionItemRecycler::kTemplateName,
                       CellBuilder<MissionItemRecycler>(kMissionCell, &MissionSlots));
    templates.Register(TaxiItemRecycler::kTemplateName,
                       CellBuilder<TaxiItemRecycler>(kTaxiCell, &TaxiSlots));
    templates.Register(FreightItemRecycler::kTemplateName,
                       CellBuilder<FreightItemRecycler>(kFreightCell, &FreightSlots));
    templates.Register(AdventureItemRecycler::kTemplateName,
                       CellBuilder<AdventureItemRecycler>(kAdventureCell, &AdventureSlots));
    templates.Register(ContinuesItemLevel::kTemplateName, &BuildMoreLevelsCell);
    templates.Register(kMissionCarousel,
                       CarouselBuilder(MissionItemRecycler::kTemplateName,
                                       ContinuesItemLevel::kTemplateName));
    // The adventure list passes no continuation template, so it gets no more-levels cell.
    templates.Register(kAdventureCarousel,
                       CarouselBuilder(AdventureItemRecycler::kTemplateName, nullptr));
}

}  // namespace level_lists
