// Reading synthesizer recipes from JSON files, checked field by field.
//
//   { "sounds": { "Hide_popup": { "gain": 0.8, "length": 0, "layers": [
//       { "wave": "triangle", "gain": 0.5, "lowpass": 4000, "highpass": 0,
//         "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.05 },
//         "tone": { "start": 0, "duration": 0.08, "frequency": 880, "sweepTo": 440 } },
//       { "wave": "noise", "sequence": { "start": 0, "step": 0.25, "gate": 0.5, "repeat": 2,
//         "notes": ["x", "-", "x:2"] } } ] } } }
//
// A layer holds one "tone" (one note, optionally sweeping to "sweepTo" Hz) or one "sequence"
// (a note name such as "C5", "F#3" or "Bb2" per step, "-" for a rest, "x" for a noise hit,
// ":n" to hold a note n steps; "gate" is the sounding part of each note, "repeat" plays the
// whole sequence again).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine::audio {

/// Every recipe of one file's text; `fileName` is only used in error messages. Throws
/// engine::data::DataFileError naming the file and the JSON path, also for an unknown key.
std::vector<ClipRecipe> ParseRecipes(std::string_view text, const std::string& fileName);
std::vector<ClipRecipe> LoadRecipeFile(const std::filesystem::path& file);

}  // namespace engine::audio
