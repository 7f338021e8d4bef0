// Command-line parsing: one table of options, from which the help is printed too.
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace game {
namespace {

/// Sets the option's field from its value; returns the error, or nothing.
using Handler = std::function<std::optional<std::string>(CommandLine&, const std::string& value)>;

// One row drives both sides: the parser uses name, argument and handle, Usage prints name,
// argument and help. A non-empty argument is what makes the parser take the next word as the
// value.
struct Option {
    std::string_view name;
    std::string_view argument;  ///< empty: the option takes no value
    std::string help;           ///< lines after the first are indented under it
    Handler handle;
};

// Accepts plain decimal digits from 0 to kMaxFrames: "500" is stored, "-5", "12x" and "" are not
// whole numbers, "2000000000" is too large. The field changes only on success.
std::optional<std::string> SetFrames(CommandLine& options, const std::string& value) {
    long long count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    // from_chars reads to the end of the digits even when the number overflows, so a run of digits
    // too long for long long still counts as whole and gets the too-large message. The minus is
    // ruled out here because from_chars would accept it.
    const bool whole = !value.empty() && value.front() != '-' && end == value.data() + value.size();
    if (whole &&
        (ec == std::errc::result_out_of_range || (ec == std::errc() && count > kMaxFrames)))
        return "--frames " + value + " is too large; at most " + std::to_string(kMaxFrames);
    if (!whole || ec != std::errc()) return "--frames needs a whole number, not '" + value + "'";
    // The limit checked above fits an int, so the cast loses nothing.
    options.frames = static_cast<int>(count);
    return std::nullopt;
}

/// A handler storing a non-empty value in `field`, or saying what the option needs.
template <typename Field>
Handler NonEmpty(Field CommandLine::*field, std::string_view needs) {
    // The lambda keeps only a view of needs, so callers must pass text that outlives the table, as
    // the string literals below do.
    return [field, needs](CommandLine& options,
                          const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return std::string(needs);
        options.*field = value;
        return std::nullopt;
    };
}

/// A handler of an option without a value that switches `field` on.
Handler SwitchOn(bool CommandLine::*field) {
    return [field](CommandLine& options, const std::string&) -> std::optional<std::string> {
        options.*field = true;
        return std::nullopt;
    };
}

// Both fields are assigned each time, so a repeated --hold replaces the earlier one: right, then
// left, ends with only holdLeft set.
std::optional<std::string> SetHold(CommandLine& options, const std::string& value) {
    if (value != "right" && value != "left" && value != "both")
        return "--hold needs right, left or both, not '" + value + "'";
    options.holdRight = value != "left";
    options.holdLeft = value != "right";
    return std::nullopt;
}

// Built on first use and kept until the program ends, so the pointers Find returns stay valid. The
// order of the rows is the order of the help.
const std::vector<Option>& Options() {
    static const std::vector<Option> options{
        {"--headless", "", "run without a window (no display needed)",
         SwitchOn(&CommandLine::headless)},
        {"--no-draw", "", "headless without drawing (measures the frame loop alone)",
         [](CommandLine& o, const std::string&) -> std::optional<std::string> {
             // With headless set here too, --no-draw needs no --headless beside it, and a
             // --screenshot given with it gets the error about drawing, not the one about
             // headless.
             o.headless = true;
             o.draw = false;
             return std::nullopt;
         }},
        {"--frames", "N", "run N frames (at most " + std::to_string(kMaxFrames) + "), then quit",
         &SetFrames},
        {"--screenshot", "FILE", "headless: save the last frame as PNG (1 frame unless --frames)",
         NonEmpty(&CommandLine::screenshot, "--screenshot needs a file")},
        {"--record-clip", "FILE",
         "headless: record every third frame of the world, without the\n"
         "interface, into a clip (MPEG-4, 480x270; the container by the\n"
         "name: .mp4, .mkv, .avi)",
         NonEmpty(&CommandLine::recordClip, "--record-clip needs a file")},
        {"--level", "LEVEL",
         "drive a level (scene name or level file) and print how the run\n"
         "went; in the window the arrow keys or A and D are the pedals;\n"
         "headless without --frames it quits once its stop panel shows",
         NonEmpty(&CommandLine::level, "--level needs a scene name or a level file")},
        {"--hold", "PEDALS", "with --level: hold right, left or both pedals from the start",
         &SetHold},
        {"--skilled", "", "with --level: drive as a skilled player, easing off before crests\n"
         "and drops and levelling the car in the air", SwitchOn(&CommandLine::skilled)},
        {"--car", "NAME", "with --level: drive the car of this carName instead of the level's",
         NonEmpty(&CommandLine::car, "--car needs a carName")},
        {"--fill-level", "FILE", "place the pickups a level file asks for and write them into it",
         NonEmpty(&CommandLine::fillLevel, "--fill-level needs a level file")},
        {"--data-dir", "DIR", "keep saves and settings in DIR instead of the user's data folder",
         NonEmpty(&CommandLine::dataDir, "--data-dir needs a folder")},
        {"--verbose", "", "print every log line, not only warnings and errors",
         SwitchOn(&CommandLine::verbose)},
        {"--debug-view", "", "draw the trigger areas (finish, kill zones, triggers) as boxes",
         SwitchOn(&CommandLine::debugView)},
        {"--help", "", "show this help", SwitchOn(&CommandLine::help)},
    };
    return options;
}

const Option* Find(std::string_view name) {
    // The short form has no row of its own, so the help does not list it. Other names must match a
    // row exactly; --frames=5 is unknown.
    if (name == "-h") name = "--help";
    for (const Option& option : Options())
        if (option.name == name) return &option;
    return nullptr;
}

/// The combinations the single options cannot check; returns the error, or nothing.
std::optional<std::string> CheckCombination(const CommandLine& options) {
    const std::pair<const std::filesystem::path*, std::string> drawnOutputs[] = {
        {&options.screenshot, "--screenshot"}, {&options.recordClip, "--record-clip"}};
    for (const auto& [file, name] : drawnOutputs) {
        if (file->empty()) continue;
        if (!options.headless) return name + " works with --headless only";
        if (!options.draw) return name + " needs drawing; it does not work with --no-draw";
    }
    if ((options.holdRight || options.holdLeft) && options.level.empty())
        return "--hold works with --level only";
    if (options.skilled && options.level.empty()) return "--skilled works with --level only";
    if (!options.car.empty() && options.level.empty()) return "--car works with --level only";
    if (options.skilled && (options.holdRight || options.holdLeft))
        return "--skilled drives alone; leave out --hold";
    return std::nullopt;
}

}  // namespace

std::string Usage() {
    constexpr std::size_t kHelpColumn = 20;
    std::string text = "usage: game [options]\n";
    for (const Option& option : Options()) {
        std::string head = "  " + std::string(option.name);
        if (!option.argument.empty()) head += " " + std::string(option.argument);
        // Pads to 19 characters, and the space added next puts the help at column 20: "  --frames
        // N" has 12 and gets 7 more. The max keeps resize from cutting a longer head; "
        // --record-clip FILE" has 20, so its help starts one column later.
        head.resize(std::max(kHelpColumn - 1, head.size()), ' ');
        text += head + " ";
        for (const char c : option.help)
            text += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
        text += "\n";
    }
    return text;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Option* option = Find(args[i]);
        if (!option) {
            error = "unknown option '" + args[i] + "'";
            return std::nullopt;
        }
        static const std::string kNoValue;
        const std::string* value = &kNoValue;
        if (!option->argument.empty()) {
            if (i + 1 >= args.size()) {
                error = args[i] + " needs a value";
                return std::nullopt;
            }
            // The next word is the value whatever it looks like, and stepping i keeps it from
            // being read as an option. --frames -5 therefore reaches SetFrames, which refuses it.
            value = &args[++i];
        }
        if (auto problem = option->handle(options, *value)) {
            error = std::move(*problem);
            return std::nullopt;
        }
    }
    // Checked after all arguments are read, so their order does not matter. A bad combination is
    // an error even beside --help.
    if (auto problem = CheckCombination(options)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    // A negative count means --frames was not given, since SetFrames refuses negative values; an
    // explicit --frames 0 is kept.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return options;
}

}  // namespace game
