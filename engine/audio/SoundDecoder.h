// Recorded sounds (WAV, OGG) decoded through SDL_mixer into the clip format the synthesiser
// makes (mono floats at kSynthSampleRate), so every device sees one kind of clip.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

/// The clip held in the bytes of a WAV or OGG file, named `name`; nullopt with `error` set to
/// the decoder's reason when the bytes are not a sound it can read. Opens the mixer on SDL's
/// silent driver for the call when no sound device has it open (headless runs).
std::optional<AudioClip> DecodeSound(std::span<const std::byte> bytes, std::string name,
                                     std::string& error);

}  // namespace engine::audio
