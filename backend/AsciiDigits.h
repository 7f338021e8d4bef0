// Decimal digits of any script (Persian, Arabic-Indic, Devanagari, full-width...) turned into the
// ASCII digits the backend reads; phone numbers and codes are typed on Persian keyboards.
#pragma once

#include <string>
#include <string_view>

/// The UTF-8 text with every Unicode decimal digit (general category Nd) replaced by its ASCII
/// digit; everything else, malformed bytes included, is kept as it is.
std::string AsciiDigits(std::string_view text);
