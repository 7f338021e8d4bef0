// The game's command line: accepted combinations and the errors of the others.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Hands the arguments on as they are, so the lists below start at the first option, with no
// program name in front. An empty result means the line was refused, and `error` then holds the
// reason for the caller to print or compare.
std::optional<game::CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    return game::ParseCommandLine(args, error);
}

TEST(CommandLineTest, AcceptedOptions) {
    std::string error;
    const auto options = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--level",
                                "Test track", "--hold", "right", "--screenshot", "a.png"},
                               error);
    // Stops the test here on a refusal, because the checks below dereference `options`.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_EQ(options->level, "Test track");
    EXPECT_TRUE(options->holdRight);
    EXPECT_FALSE(options->holdLeft);
    EXPECT_EQ(options->screenshot, "a.png");
    // Drawing stays on unless --no-draw is given; --headless alone does not turn it off.
    EXPECT_TRUE(options->draw);
    // There is no --headless in this line: --no-draw brings it along, as the next checks show.
    // --hold is accepted because --level is there too.
    const auto measuring = Parse({"--no-draw", "--level", "M 1 T", "--hold", "right"}, error);
    ASSERT_TRUE(measuring) << error;
    EXPECT_TRUE(measuring->headless);
    EXPECT_FALSE(measuring->draw);
    EXPECT_TRUE(Parse({"--level", "Test track"}, error));  // a window drive with the keyboard
    EXPECT_EQ(Parse({"--fill-level", "a.level.json"}, error)->fillLevel, "a.level.json");
    // The largest count accepted; the table of refusals below holds the next number, 1000000001.
    EXPECT_EQ(Parse({"--frames", "1000000000"}, error)->frames, 1000000000);
}

TEST(CommandLineTest, RejectedOptionsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each text is compared whole, so rewording a message means changing its row. With --no-draw,
    // --screenshot and --record-clip are told about drawing and not about --headless. The count of
    // twenty nines is beyond 64 bits and must still be called too large, not malformed.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number, not '12x'"},
        {{"--screenshot", "a.png"}, "--screenshot works with --headless only"},
        {{"--headless", "--hold", "right"}, "--hold works with --level only"},
        {{"--no-draw", "--screenshot", "a.png"},
         "--screenshot needs drawing; it does not work with --no-draw"},
        {{"--record-clip", "a.mp4"}, "--record-clip works with --headless only"},
        {{"--no-draw", "--record-clip", "a.mp4"},
         "--record-clip needs drawing; it does not work with --no-draw"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--fill-level"}, "--fill-level needs a value"},
        {{"--fill-level", ""}, "--fill-level needs a level file"},
        {{"--frames", "1000000001"}, "--frames 1000000001 is too large; at most 1000000000"},
        {{"--frames", "99999999999999999999"},
         "--frames 99999999999999999999 is too large; at most 1000000000"},
        {{"--hold", "up"}, "--hold needs right, left or both, not 'up'"},
        {{"--headless", "--skilled"}, "--skilled works with --level only"},
        {{"--level", "M 1 T", "--skilled", "--hold", "right"},
         "--skilled drives alone; leave out --hold"},
        {{"--headless", "--car", "Truck"}, "--car works with --level only"},
        {{"--level", "M 2 B", "--car", ""}, "--car needs a carName"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
