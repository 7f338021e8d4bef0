// What the video classes share about FFmpeg's messages: error codes as text, and the libraries'
// own console output turned off (each failure is reported once, in our own line).
#pragma once

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <string>

namespace engine::video {

inline std::string Describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

inline void QuietLibraryLog() { av_log_set_level(AV_LOG_QUIET); }

}  // namespace engine::video
