// RGBA colours with float channels in 0..1, as tints, vertex colours and pixel values use them.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::render {

struct Color {
    float r = 1.0f;  ///< red, 0..1
    float g = 1.0f;  ///< green, 0..1
    float b = 1.0f;  ///< blue, 0..1
    float a = 1.0f;  ///< alpha, 0 transparent .. 1 opaque

    /// A colour from 8-bit channels.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Channel-wise product (a tint applied to a colour).
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// The same colour with its alpha multiplied by `factor`.
    Color Faded(float factor) const { return {r, g, b, a * factor}; }
    /// The same colour with this alpha.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// An HTML colour "#RRGGBB" or "#RRGGBBAA" (digits of either case); none for any other text.
    static std::optional<Color> FromHtml(std::string_view html);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// a + (b - a) × t, with t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    /// 8-bit channels, clamped.
    SDL_Color ToSdl() const { return {Byte(r), Byte(g), Byte(b), Byte(a)}; }
    bool operator==(const Color&) const = default;

private:
    static std::uint8_t Byte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
};

}  // namespace engine::render
