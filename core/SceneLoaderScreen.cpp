// Building the scene loader with its loading screen.
#include "core/SceneLoaderScreen.h"

#include "core/SceneLoader.h"
#include "core/TextKeys.h"
#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "menus/LoadingSpinner.h"
#include "menus/MenuScreens.h"
#include "menus/SceneLoaderMiniDialogPopup.h"
#include "menus/widgets/FirstLoadingSplash.h"
#include "menus/widgets/RemoteAssetPlacementImage.h"

namespace loading_screen {
namespace {

/// Above every scene's canvases, below the toast overlay that reports a restart.
constexpr int kLoadingSortOrder = 400;

// These are keys, not texts: Build looks each one up when the loader is made, so a new tip needs
// an entry here and a text under its key.
constexpr TextKey kHelpTexts[] = {"loading_tip_fuel", "loading_tip_flip", "loading_tip_cargo",
                                  "loading_tip_passengers"};

// Ties the layout's slot names to the loader. A Bind slot names the SceneLoader field it fills; a
// Uses slot has no field, and the code below fetches it by name. Check and Build share this table,
// so a layout is checked against the same names the build relies on.
const ScreenSlots<SceneLoader>& Slots() {
    using S = ScreenSlots<SceneLoader>;
    // Made on the first call and kept for the run, so the returned reference stays valid.
    static const S slots({
        S::Bind("splash", &SceneLoader::_splashLoading),
        S::Uses("splash_picture"),
        S::Uses("splash_middle"),
        S::Uses("splash_foreground"),
        S::Bind("percent", &SceneLoader::_loadingText),
        S::Uses("bar"),
        S::Uses("bar_fill"),
        S::Bind("version", &SceneLoader::_version_txt),
        S::Bind("user_id", &SceneLoader::_userID_txt),
        S::Bind("help", &SceneLoader::_helpNote_txt),
        S::Bind("levels_loading", &SceneLoader::_levelsLoadig),
        S::Bind("please_wait", &SceneLoader::_pleaseWaitGameobject),
        S::Uses("spinner"),
    });
    return slots;
}

/// The boot splash: its picture is the splash place the server may fill, and its town and hill
/// layers follow the device's tilt.
void DressSplash(const BuiltSlots& built) {
    // The remote picture is a component of the picture slot alone, while the parallax sits on the
    // whole splash and only points to the two layers it moves.
    screen_slots::Get(built, "splash_picture").AddComponent<RemoteAssetPlacementImage>();
    auto& parallax = screen_slots::Get(built, "splash").AddComponent<FirstLoadingSplash>();
    parallax.middleLayer = &screen_slots::Get(built, "splash_middle");
    parallax.foregroundLayer = &screen_slots::Get(built, "splash_foreground");
}

// Runs each time the template is instantiated. The loader goes on the root and the visuals on a
// child canvas, so the canvas can be switched off while the loader stays active.
void Build(engine::GameObject& root) {
    engine::Engine& engine = engine::Engine::Current();
    auto& loader = root.AddComponent<SceneLoader>();
    engine::GameObject& canvas = engine.CreateObject("Loading Canvas", &root.transform());
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>().SetSortOrder(kLoadingSortOrder);
    canvas.AddComponent<engine::ui::CanvasScaler>();
    // The loader must exist before this call, because the Bind slots are written into its fields.
    // The returned map gives access to the other slots too.
    const BuiltSlots built = menu_screens::Build(canvas, kScreen, Slots(), loader);
    loader._canvasLoading = &canvas;
    DressSplash(built);

    auto& bar = screen_slots::Get(built, "bar").AddComponent<engine::ui::Slider>();
    // The bar only shows progress; the player must not be able to drag it.
    bar.SetInteractable(false);
    bar.SetFillRect(&screen_slots::Get<engine::ui::RectTransform>(built, "bar_fill"));
    // The slider is added in code to a Uses slot, so its field is set here and not through the
    // table.
    loader._loadingSlider = &bar;
    screen_slots::Get(built, "spinner").AddComponent<LoadingSpinner>();

    for (TextKey key : kHelpTexts) loader._listOfHelpTexts.push_back(Texts::Get(key));
    // Looked up while the loader is being built, so the dialog's template has to be registered by
    // then, though not yet when RegisterTemplate runs.
    loader.dialogTemplate = engine.templates().Find(SceneLoaderMiniDialogPopup::kTemplateName);
}

}  // namespace

void Check(const ScreenLayout& layout) { Slots().Check(layout); }

// Only stores the builder; Build asks for the current engine later, when a loader is instantiated.
void RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(SceneLoader::kTemplateName, &Build);
}

}  // namespace loading_screen
