// Small clips written with the game's own encoder: solid pictures whose colour tells their
// number, with a tone when asked.
#pragma once

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/Image.h"
#include "engine/video/VideoEncoder.h"

namespace test_support {

/// The colour of picture k: red climbs, green falls, so neighbours differ clearly.
inline SDL_Color TestClipColor(int k) {
    return {static_cast<Uint8>(20 * k), static_cast<Uint8>(240 - 20 * k), 128, 255};
}

/// `frames` pictures of 64x48 at `rate` a second.
inline void WriteTestClip(const std::filesystem::path& file, int frames, int rate,
                          bool withSound = false) {
    engine::video::EncoderSettings settings{.width = 64, .height = 48, .rateNumerator = rate};
    if (withSound) settings.soundRate = 22050;
    engine::video::VideoEncoder encoder(file, settings);
    for (int k = 0; k < frames; ++k) {
        engine::render::Image picture(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, TestClipColor(k));
        encoder.AddPicture(picture);
    }
    if (withSound) {
        std::vector<float> tone(static_cast<std::size_t>(22050 * frames / rate));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
        encoder.AddSound(tone);
    }
    encoder.Finish();
}

}  // namespace test_support
