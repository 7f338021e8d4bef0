// A tree-less JSON scan that keeps the path to the value being read.
#include "engine/data/JsonErrorPlace.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace engine::data {
namespace {

using Json = nlohmann::json;

/// Follows the parse event by event; stops at the first value nested too deep.
class PathTracker : public nlohmann::json_sax<Json> {
public:
    explicit PathTracker(int maxDepth) : maxDepth_(maxDepth) {}

    // This stays empty when the scan ends without a fault, which is how FindJsonError reports a
    // good text.
    JsonErrorPlace place;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // A key event comes only inside an open object, so there is a frame to write to. The key
        // stays until the next one replaces it, so Path can name the value that follows.
        frames_.back().key = name;
        frames_.back().hasKey = true;
        return true;
    }
    bool parse_error(std::size_t byte, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // Id 406 is a number too large for a double (1e400).
        place = {Path(), error.id == 406 ? "number out of range"
                                         : "not valid JSON at byte " + std::to_string(byte)};
        return false;
    }

private:
    struct Frame {
        bool object;
        std::string key;
        bool hasKey = false;
        // This counts the finished items, which makes it the index of the item being read.
        std::size_t index = 0;
    };

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            // An object whose first key has not been read adds no step, so a fault there is
            // reported at the object itself.
            if (!frame.object) {
                path += "/" + std::to_string(frame.index);
            } else if (frame.hasKey) {
                path += JsonPathStep(frame.key);
            }
        }
        return path;
    }
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Open(bool object) {
        // The test comes before the push, so with a limit of 64 the 65th open container is refused
        // and Path still leads to it. Returning false ends the parse and keeps this place.
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            place = {Path(), "nested deeper than " + std::to_string(maxDepth_) + " levels"};
            return false;
        }
        frames_.push_back(Frame{object, {}, false, 0});
        return true;
    }
    bool Close() {
        // The frame must go first, so that the closed container is counted as one item of its
        // parent and not of itself.
        frames_.pop_back();
        return Value();
    }

    int maxDepth_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string JsonPathStep(std::string_view key) {
    std::string step = "/";
    for (const char c : key) {
        // Characters are escaped one at a time, so the "~" of an escape is not escaped again:
        // "a/b~c" becomes "/a~1b~0c".
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

JsonErrorPlace FindJsonError(std::string_view text, const engine::json::ParseLimits& limits) {
    if (text.size() > limits.maxBytes)
        return {"", "larger than " + std::to_string(limits.maxBytes) + " bytes"};
    PathTracker tracker(limits.maxDepth);
    // The returned success flag is not needed, because the tracker's place already tells whether
    // the scan failed.
    Json::sax_parse(text.begin(), text.end(), &tracker);
    return tracker.place;
}

}  // namespace engine::data
