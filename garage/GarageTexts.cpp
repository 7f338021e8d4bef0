// The garage's dialogs.
#include "garage/GarageTexts.h"

#include "core/Texts.h"

namespace GarageTexts {

// Builds the garage's message dialogs: the title, text and button are looked up through Texts on
// each call, while the icon name is a fixed string and not translated.
Dialog AdNotWatched() {
    return {Texts::Get("garage_error_title"), Texts::Get("garage_ad_not_watched"),
            "not completed Ad", Texts::Get("ok")};
}

Dialog AdProblem() {
    return {Texts::Get("garage_error_title"), Texts::Get("garage_ad_problem"),
            "Problem to play Ad", Texts::Get("ok")};
}

Dialog NoNetwork() {
    return {Texts::Get("garage_no_network_title"), Texts::Get("garage_no_network_text"),
            "Internet Error", Texts::Get("ok")};
}

}  // namespace GarageTexts
