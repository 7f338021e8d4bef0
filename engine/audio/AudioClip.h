// A sound clip: mono PCM samples at a sample rate, with the name it is looked up by.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
    std::string name;
    /// Samples per second of `samples`.
    int sampleRate = 22050;
    /// Mono samples in -1..1.
    std::vector<float> samples;

    /// Length in seconds at pitch 1.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
