// Opening the game's social pages.
#include "menus/SocialPages.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"

namespace social_pages {

std::string InstagramUrl() {
    return engine::Settings::Current().GetString("social.instagram_page",
                                                 "https://www.instagram.com/tarvik.game/");
}

void OpenInstagram() {
    const std::string url = InstagramUrl();
    if (url.empty() || !engine::platform::Services::Links().Open(url))
        engine::Log::Error("SocialPages: the Instagram page \"" + url + "\" could not be opened");
}

}  // namespace social_pages
