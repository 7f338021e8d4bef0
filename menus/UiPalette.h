// The interface's colours, shared by every template so that the screens look alike.
#pragma once

#include "engine/render/Color.h"

namespace ui_palette {
using engine::render::Color;

inline constexpr Color kText = Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color kTitle = Color::FromBytes(0xFF, 0xD6, 0x6B);
inline constexpr Color kSubtitle = Color::FromBytes(0xCF, 0xE0, 0xFF);
inline constexpr Color kPlateText = Color::FromBytes(0x1A, 0x27, 0x44);
inline constexpr Color kDim = Color::FromBytes(0x05, 0x08, 0x12, 0xCC);
inline constexpr Color kShade = Color::FromBytes(0x00, 0x00, 0x00, 0x99);
}  // namespace ui_palette
