// The settings file: any content loads, or falls back to the built-in defaults with one line.
#include "engine/core/Settings.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"

void FuzzSettingsFile(const std::uint8_t* data, std::size_t size) {
    engine::Settings settings;
    settings.Load(fuzz::AsFile(data, size, "settings.json"));
    settings.GetString("backend.host", "");
    settings.GetInt("net.timeout", 0);
    settings.GetDouble("audio.volume", 0);
    settings.GetBool("net.allow_http", false);
}
