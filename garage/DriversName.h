// The six drivers by their identities: a level names its driver with one, and the driver list
// holds them at these places.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class DriversName { Farhad = 0, Fereydoon = 1, Farnoosh = 2, Ghazal = 3, Soraya = 4, Ahoo = 5 };

namespace drivers_name {

inline constexpr int kCount = 6;

/// The identities' names as data and analytics events write them, by id.
inline constexpr std::array<std::string_view, kCount> kNames = {
    "Farhad", "Fereydoon", "Farnoosh", "Ghazal", "Soraya", "Ahoo"};

/// The name of an identity ("Farhad"); empty for a value outside the six.
constexpr std::string_view NameOf(DriversName name) {
    const int id = static_cast<int>(name);
    return id >= 0 && id < kCount ? kNames[id] : std::string_view();
}

/// The identity written as `name`; none for a name outside the six.
constexpr std::optional<DriversName> FromName(std::string_view name) {
    for (int id = 0; id < kCount; ++id)
        if (kNames[id] == name) return static_cast<DriversName>(id);
    return std::nullopt;
}

}  // namespace drivers_name
