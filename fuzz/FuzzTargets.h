// The fuzz targets: one plain function per loader of outside data. Each must return normally for
// any input; a crash, a sanitizer report or an exception the loader's caller does not expect is
// a fault. Run by the mutation loop of the test suite and by libFuzzer (scripts/fuzz).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using FuzzFunction = void (*)(const std::uint8_t* data, std::size_t size);

// Stored values and records: the envelopes and records the save layer reads back.
void FuzzStoredValues(const std::uint8_t* data, std::size_t size);
// The cipher of saved values: random cipher text decrypts to an error.
void FuzzAesDecrypt(const std::uint8_t* data, std::size_t size);
// Server replies: the reply readers of the backend client.
void FuzzServerReply(const std::uint8_t* data, std::size_t size);
// Server replies: applying a reply's configuration on a booted client.
void FuzzConfigApply(const std::uint8_t* data, std::size_t size);
// Data files.
void FuzzLevelFile(const std::uint8_t* data, std::size_t size);
void FuzzCarFile(const std::uint8_t* data, std::size_t size);
void FuzzCharacterFile(const std::uint8_t* data, std::size_t size);
void FuzzSoundRecipes(const std::uint8_t* data, std::size_t size);
void FuzzUiSprites(const std::uint8_t* data, std::size_t size);
void FuzzLevelCatalogue(const std::uint8_t* data, std::size_t size);
// The settings file.
void FuzzSettingsFile(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    std::string_view name;
    FuzzFunction run;
};

/// Every target by name.
std::span<const FuzzTarget> AllFuzzTargets();
