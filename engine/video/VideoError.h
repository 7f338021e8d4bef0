// What the video classes throw: a file that is missing, damaged, of a format the libraries
// cannot decode, or that cannot be written; one line naming the file.
#pragma once

#include <stdexcept>

namespace engine::video {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::video
