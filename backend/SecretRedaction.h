// Masking of secrets (passwords, session tokens, codes) in text bound for a log.
#pragma once

#include <string>
#include <string_view>

/// The text with the values of secret-bearing JSON members ("jwt", "user_ps", "user_pas",
/// "Authorization", passwords, tokens, codes) and form fields replaced by "***", and any
/// token-shaped text masked too. Also masks a value cut off at the end of the text.
std::string RedactSecrets(std::string_view text);
