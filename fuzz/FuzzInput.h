// Helpers the targets share: the input as text, as a file, and a headless engine to load into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The input written to this process's scratch file named `name`; loaders that take a path
/// read it from there.
std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, std::string_view name);

/// One headless engine for the whole run, on a scratch data folder.
engine::Engine& Engine();

}  // namespace fuzz
