// The game's pages on the web, opened on the device; their addresses are settings of the build.
#pragma once

#include <string>

namespace social_pages {

/// A page: the setting that holds its address and the address until the studio sets one.
struct Page {
    const char* setting;
    const char* fallback;
};

inline constexpr Page kInstagram{"social.instagram_page", "https://www.instagram.com/"};
/// The web page of the studio the settings popup credits.
inline constexpr Page kStudio{"social.studio_page", "https://www.instagram.com/"};
/// The two free media sites the credits popup thanks.
inline constexpr Page kSoundEffectsSite{"social.sound_effects_site", "https://freesound.org/"};
inline constexpr Page kMediaSite{"social.media_site", "https://www.freepik.com/"};

std::string Url(const Page& page);
/// Opens the page with the platform's link opener; a refused or failed opening is logged.
void Open(const Page& page);
void OpenInstagram();

}  // namespace social_pages
