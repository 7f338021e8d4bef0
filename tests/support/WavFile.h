// Writes small recorded-sound fixtures for the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test_support {

/// A 16-bit mono PCM WAV file of `frames` samples at `rate`, all of value `level`.
inline void WriteWav(const std::filesystem::path& file, int rate, int frames, std::int16_t level) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)),
        u32(static_cast<std::uint32_t>(rate) * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(level));
}

}  // namespace test_support
