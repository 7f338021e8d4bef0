// The game's pages on social networks, opened on the device; their addresses are settings.
#pragma once

#include <string>

namespace social_pages {

/// The Instagram page: setting `social.instagram_page`.
std::string InstagramUrl();
/// Opens the Instagram page with the platform's link opener; a refused or failed opening is
/// logged.
void OpenInstagram();

}  // namespace social_pages
