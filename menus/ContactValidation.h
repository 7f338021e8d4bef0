// The checks of what a player types into the account popups: an e-mail address, a mobile
// number and a one-time code. Each answers the toast text of the rule broken, or none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/TextKeys.h"

namespace contact_validation {

/// Exactly one bare mailbox (local part, "@", domain), with no name or text around it and no
/// final dot.
bool IsEmailAddress(std::string_view address);
/// "09" and then nine decimal digits of any script.
bool IsMobileNumber(std::string_view number);

/// The rules of a trimmed address, number or code, in the order they are told.
std::optional<TextKey> EmailProblem(std::string_view address);
std::optional<TextKey> PhoneProblem(std::string_view number);
/// Not empty and at least four characters; a longer code is sent as typed.
std::optional<TextKey> CodeProblem(std::string_view code);

}  // namespace contact_validation
