// The support chat page: what support needs to know about the player and the device, as the
// visitor identity of the chat widget. On the desktop the game writes its own page with that
// identity embedded into the data folder and opens it in the system browser.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class GoftinoWebView : public engine::Component {
public:
    static inline engine::Ref<GoftinoWebView> Instance;

    /// The page written into the data folder.
    static constexpr const char* kPageFileName = "goftino.html";

    void Awake() override;
    void OnDestroy() override;

    /// Builds the identity, writes the page and opens it. Called by the support buttons.
    virtual void OpenSupportPage();

    /// The tags ("User_Ban : False", "User_id : 0", ...), leaving out what is not available.
    static std::vector<std::string> BuildTags();
    /// The visitor identity: eight CR LF lines, the tags joined by "," in "tags".
    static std::string BuildUserJson(const std::vector<std::string>& tags);
    /// The page that starts the chat widget with the identity, which sits in a JSON data block
    /// with every "<" escaped so no text of the player's can close it.
    static std::string BuildPage(const std::string& userJson, const std::string& widgetId);
};
