// The Persian solar calendar's year, for the player's age from a birth year they give in it.
#pragma once

#include <chrono>

namespace shamsi_calendar {

/// The solar year of a Gregorian date (the year starts at the March equinox, Nowruz).
int GetShamsiYear(std::chrono::year_month_day date);
/// The solar year of the device's local date now.
int GetShamsiYear();

}  // namespace shamsi_calendar
