// Command-line parsing.
#include "app/CommandLine.h"

#include <charconv>

namespace game {
namespace {

bool ParseCount(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::string Usage() {
    return "usage: game [options]\n"
           "  --headless        run without a window (no display needed)\n"
           "  --no-draw         headless without drawing (measures the frame loop alone)\n"
           "  --frames N        run N frames, then quit\n"
           "  --screenshot FILE headless: save the last frame as PNG (1 frame unless --frames)\n"
           "  --level LEVEL     drive a level (scene name or level file) and print how the run\n"
           "                    went; in the window the arrow keys or A and D are the pedals\n"
           "  --hold PEDALS     with --level: hold right, left or both pedals from the start\n"
           "  --fill-level FILE place the pickups a level file asks for and write them into it\n"
           "  --data-dir DIR    keep saves and settings in DIR instead of the user's data folder\n"
           "  --verbose         print every log line, not only warnings and errors\n"
           "  --help            show this help\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-draw") {
            options.headless = true;
            options.draw = false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseCount(*v, options.frames)) {
                error = "--frames needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            options.screenshot = *v;
        } else if (arg == "--level") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--level needs a scene name or a level file";
                return std::nullopt;
            }
            options.level = *v;
        } else if (arg == "--hold") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (*v != "right" && *v != "left" && *v != "both") {
                error = "--hold needs right, left or both, not '" + *v + "'";
                return std::nullopt;
            }
            options.holdRight = *v != "left";
            options.holdLeft = *v != "right";
        } else if (arg == "--fill-level") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--fill-level needs a level file";
                return std::nullopt;
            }
            options.fillLevel = *v;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!options.screenshot.empty() && !options.headless) {
        error = "--screenshot works with --headless only";
        return std::nullopt;
    }
    if (!options.screenshot.empty() && !options.draw) {
        error = "--screenshot needs drawing; it does not work with --no-draw";
        return std::nullopt;
    }
    if ((options.holdRight || options.holdLeft) && options.level.empty()) {
        error = "--hold works with --level only";
        return std::nullopt;
    }
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return options;
}

}  // namespace game
