// The loading screen: the scene loader's canvas built from data/ui/screens/loading.json, above
// every scene, with the boot splash, the progress bar, the version and user-id texts, the help
// line and the panel of later loads.
#pragma once

class ScreenLayout;

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine

namespace loading_screen {

inline constexpr const char* kScreen = "loading";

/// Throws engine::data::DataFileError naming the first slot the file lacks.
void Check(const ScreenLayout& layout);
/// Registers the scene loader's template (the loader with its canvas and its dialog template).
void RegisterTemplate(engine::TemplateRegistry& templates);

}  // namespace loading_screen
