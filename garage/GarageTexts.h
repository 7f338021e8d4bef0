// The garage's own dialogs: a failed rewarded ad and a missing connection.
#pragma once

#include <string>

namespace GarageTexts {

struct Dialog {
    std::string title;
    std::string text;
    std::string image;  ///< the dialog icon's name
    std::string button;
};

Dialog AdNotWatched();
Dialog AdProblem();
Dialog NoNetwork();

}  // namespace GarageTexts
