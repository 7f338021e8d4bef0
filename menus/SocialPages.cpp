// Opening the game's web pages.
#include "menus/SocialPages.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"

namespace social_pages {

std::string Url(const Page& page) {
    // Read from the settings on each call, with the page's own fallback passed along.
    return engine::Settings::Current().GetString(page.setting, page.fallback);
}

void Open(const Page& page) {
    const std::string url = Url(page);
    // An empty address never reaches the link opener, as the first test ends the condition; both
    // cases share the log line.
    if (url.empty() || !engine::platform::Services::Links().Open(url))
        engine::Log::Error(std::string("SocialPages: the page \"") + url + "\" (" + page.setting +
                           ") could not be opened");
}

void OpenInstagram() { Open(kInstagram); }

}  // namespace social_pages
