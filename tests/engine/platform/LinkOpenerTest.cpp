// Tests of the desktop link opener's scheme allow-list; nothing here starts a real opener.
#include "engine/platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::platform::DesktopLinkOpener;

// Runs a table of addresses through the static scheme check, then sends one refused address
// through Open while listening to the log. The refused rows show that the whole scheme has to
// match: "httpsx" does not pass for starting with https, a leading space is not trimmed away, and
// a bare "https" without its colon is no link.
TEST(DesktopLinkOpenerTest, AllowsOnlyWebAndMailSchemesInAnyCase) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://x", true},
        {"HTTPS://x", true},
        {"http://example.org/a?b=c", true},
        {"mailto:a@b", true},
        {"MailTo:a@b?subject=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"FTP://host/file", false},
        {"httpsx://x", false},
        {" https://x", false},
        {"--help", false},
        {"https", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopLinkOpener::IsAllowed(c.url), c.allowed) << c.url;
    }
}

TEST(DesktopLinkOpenerTest, RefusedLinkIsLoggedAsWarningWithoutItsQuery) {
    std::vector<std::string> warnings;
    const auto subscription = engine::Log::MessageReceived().Subscribe(
        [&](std::string_view message, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.emplace_back(message);
        });
    // Console output is off while the expected warning is raised; the subscriber still has to
    // receive it.
    engine::Log::SetConsoleEnabled(false);

    DesktopLinkOpener opener;
    const bool opened = opener.Open("file:///home/me/notes.txt?token=secret#part");

    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(opened);
    // Comparing the whole vector also demands exactly one warning. Everything from the question
    // mark on is cut, the fragment included.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "Link refused, its scheme is not allowed: file:///home/me/notes.txt"});
}

}  // namespace
