// Tests of the desktop clipboard with and without SDL video.
#include "engine/platform/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::platform::DesktopClipboard;

TEST(DesktopClipboardTest, WithoutVideoKeepsTheTextInMemory) {
    // SDL's state is shared by the whole process, so video left on by another test would
    // invalidate this one.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    DesktopClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");

    clipboard.SetText("کد 1234");

    EXPECT_EQ(clipboard.GetText(), "کد 1234");
}

TEST(DesktopClipboardTest, WithVideoUsesTheSdlClipboard) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopClipboard clipboard;

    clipboard.SetText("player-42");
    char* sdlText = SDL_GetClipboardText();
    // Copied first, because SDL hands over a buffer that the caller must release with SDL_free.
    const std::string seenBySdl = sdlText;
    SDL_free(sdlText);
    // Changed behind the clipboard's back: GetText must ask SDL and not return its own last text.
    SDL_SetClipboardText("from elsewhere");
    const std::string seenByClipboard = clipboard.GetText();

    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(seenBySdl, "player-42");
    EXPECT_EQ(seenByClipboard, "from elsewhere");
}

}  // namespace
