// The desktop clipboard: SDL's when SDL video is running, else memory.
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {
bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void DesktopClipboard::SetText(std::string_view text) {
    if (!VideoRunning()) {
        withoutVideo_.SetText(text);
        return;
    }
    // The text itself stays out of the log: it may be the player's id.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning(std::string("Could not set the clipboard: ") + SDL_GetError());
    }
}

std::string DesktopClipboard::GetText() const {
    if (!VideoRunning()) return withoutVideo_.GetText();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace engine::platform
