// Masking of secrets (passwords, codes, tokens, keys, phone numbers, e-mail addresses) in text
// bound for a log. One linear pass over the text, so a hostile body of any shape costs time in
// proportion to its length and no stack.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The text with the value of every secret-bearing name replaced by "***", in JSON
/// (`"key":"value"`, also escaped inside a JSON string), form (`key=value&`) and header
/// (`Key: value`, to the end of the line) shapes. A name is secret-bearing when, with letter case
/// and separators ignored, it holds one of: jwt, user_ps, pas(s/sword), authorization, token,
/// code, otp, secret, api key, phone, mobile, mail. Bare JWTs, `Bearer` tokens, e-mail addresses
/// and phone numbers (10 to 15 digits starting with 0, + or 98) are masked wherever they stand.
std::string RedactSecrets(std::string_view text);

/// The first `maxCharacters` UTF-8 characters of `text`, masked as RedactSecrets does, with "…"
/// when the text was longer. The cut comes first, so the cost is bounded by `maxCharacters`; a
/// value, number or address cut off at the end is masked too.
std::string RedactedPreview(std::string_view text, std::size_t maxCharacters);
