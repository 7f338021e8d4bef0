// The rules of what a player types into the account popups (addresses, mobile numbers, codes,
// names and plate codes), the birth year read, the solar calendar and the age buckets.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/ShamsiCalendar.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Services.h"
#include "engine/text/Trim.h"
#include "menus/ContactValidation.h"
#include "menus/GenderFormPopup.h"
#include "menus/SetNameAndPlateCodePopupMenu.h"

namespace {

using namespace std::chrono;

// Feeds typed strings, dates and years straight to the rules behind the account popups and
// compares each answer with a table, without building a scene. The contact rules return an
// optional text key, which the helper here turns into the key's name, or into an empty string for
// accepted input, so one table column covers both outcomes. Names and plate codes also report the
// limit that was broken. The age test swaps the device clock, which is shared through the platform
// services, and has to put it back before it ends.
std::string Said(const std::optional<TextKey>& problem) {
    return problem ? std::string(problem->name()) : "";
}

TEST(AccountPopupRulesTest, AddressesAreBareMailboxesOnly) {
    struct Case {
        const char* typed;
        const char* problem;
    };
    // Quoted mailbox names and bracketed address literals are accepted, so a simple pattern of
    // letters, an @ and a dotted domain would be too strict. Empty input has its own key, apart
    // from the malformed rows.
    const Case cases[] = {
        {"", "email_empty"},
        {"player@example.ir", ""},
        {"first.last+tag@mail.example.co", ""},
        {"\"two words\"@example.ir", ""},
        {"player@[192.0.2.1]", ""},
        {"player@example.ir.", "email_invalid"},
        {"Player <player@example.ir>", "email_invalid"},
        {"player@example.ir, other@example.ir", "email_invalid"},
        {"player.@example.ir", "email_invalid"},
        {"pla..yer@example.ir", "email_invalid"},
        {"player", "email_invalid"},
        {"@example.ir", "email_invalid"},
        {"player@", "email_invalid"},
        {"بازیکن@example.ir", "email_invalid"},
    };
    // The typed text goes into the failure message, because every row fails at the same line.
    for (const Case& c : cases)
        EXPECT_EQ(Said(contact_validation::EmailProblem(c.typed)), c.problem) << c.typed;
    // Blanks around an address are not part of it.
    EXPECT_EQ(engine::text::TrimBlanks("  player@example.ir \t"), "player@example.ir");
}

TEST(AccountPopupRulesTest, MobileNumbersAreZeroNineAndNineDigitsOfAnyScript) {
    struct Case {
        const char* typed;
        const char* problem;
    };
    // Length is counted in characters: "09" and nine Persian digits take 2 + 18 = 20 bytes in
    // UTF-8, yet pass as eleven characters.
    const Case cases[] = {
        {"", "phone_empty"},
        {"09123456789", ""},
        {"09۱۲۳۴۵۶۷۸۹", ""},            // Persian digits after an ASCII "09"
        {"09١٢٣٤٥٦٧٨٩", ""},            // Arabic-Indic digits
        {"9123456789", "phone_invalid"},  // without its leading 0
        {"+989123456789", "phone_invalid"},
        {"0912345678", "phone_invalid"},  // ten digits
        {"091234567890", "phone_invalid"},
        {"۰۹123456789", "phone_invalid"},  // the prefix is the ASCII "09"
        {"0912345678a", "phone_invalid"},
        {"0912 345 678", "phone_invalid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Said(contact_validation::PhoneProblem(c.typed)), c.problem) << c.typed;
}

TEST(AccountPopupRulesTest, CodesNeedFourCharactersAndMayBeLonger) {
    EXPECT_EQ(Said(contact_validation::CodeProblem("")), "code_empty");
    EXPECT_EQ(Said(contact_validation::CodeProblem("123")), "code_short");
    // Three Persian digits take six bytes in UTF-8, so a rule that counted bytes would wrongly let
    // them past the minimum of four.
    EXPECT_EQ(Said(contact_validation::CodeProblem("۱۲۳")), "code_short");  // three characters
    EXPECT_EQ(Said(contact_validation::CodeProblem("۱۲۳۴")), "");
    EXPECT_EQ(Said(contact_validation::CodeProblem("123456")), "");
}

// The name is judged before the plate code: with both empty, the first row expects the name's
// problem and not the plate's.
TEST(AccountPopupRulesTest, NamesAndPlateCodesKeepTheirLimitsInOrder) {
    using Popup = SetNameAndPlateCodePopupMenu;
    struct Case {
        std::string name, plate;
        const char* problem;
        // The maximum reported with the problem: 20 or 8 for the too-long rows, 0 for the other
        // problems. Rows that pass don't compare it.
        int limit;
    };
    // The longest name that passes. Swapping one letter for the two-byte "ر" makes 21 bytes but
    // still 20 characters, and one more "n" breaks the limit.
    const std::string twenty(20, 'n');
    const Case cases[] = {
        {"", "", "name_empty", 0},
        {twenty, "12", "", 0},
        {twenty + "n", "12", "name_too_long", 20},
        {std::string(20 * 1, 'x').replace(0, 1, "ر"), "12345678", "", 0},  // characters, not bytes
        {"رضا", "", "plate_empty", 0},
        {"رضا", "۴", "plate_one_char", 0},
        {"رضا", "AB", "", 0},  // letters pass
        {"رضا", "123456789", "plate_too_long", 8},
    };
    for (const Case& c : cases) {
        const auto problem = Popup::InputProblem(c.name, c.plate);
        EXPECT_EQ(problem ? std::string(problem->text.name()) : "", c.problem) << c.name;
        if (problem) {
            EXPECT_EQ(problem->limit, c.limit) << c.name;
        }
    }
}

TEST(AccountPopupRulesTest, TheSolarYearTurnsAtNowruz) {
    struct Case {
        year_month_day date;
        int solar;
    };
    // The dates sit on both sides of the turn, which moves: 20 March already opens 1403 in 2024,
    // but in 2025 it still belongs to 1403. A fixed day would fail one of them. Before the turn
    // the solar year is the Gregorian one minus 622, after it minus 621.
    const Case cases[] = {
        {year(2024) / March / 19, 1402}, {year(2024) / March / 20, 1403},
        {year(2025) / March / 20, 1403}, {year(2025) / March / 21, 1404},
        {year(1996) / March / 19, 1374}, {year(1996) / March / 20, 1375},
        {year(1979) / February / 11, 1357}, {year(2030) / December / 31, 1409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shamsi_calendar::GetShamsiYear(c.date), c.solar) << static_cast<int>(c.date.year());
}

TEST(AccountPopupRulesTest, AgeBucketsAndTheYearRead) {
    // 1 July 2025: the solar year 1404.
    engine::platform::Services::SetDeviceClock(std::make_unique<engine::platform::ManualDeviceClock>(
        sys_seconds(sys_days(year(2025) / July / 1)).time_since_epoch().count()));
    struct Case {
        int year;
        const char* bucket;
    };
    // Ages count from 1404: 1375 gives 29 and 1374 gives 30, both in "30"; 1364 gives 40 and 1304
    // gives 100, both in "40". An age of 2 or 120, a missing year and a year still to come are
    // "Unknown".
    const Case cases[] = {{1375, "30"}, {1374, "30"}, {1364, "40"}, {1349, "40"},
                          {1402, "Unknown"}, {1284, "Unknown"}, {1304, "40"}, {0, "Unknown"},
                          {1500, "Unknown"}};
    for (const Case& c : cases) EXPECT_EQ(GenderFormPopup::getUserAge(c.year), c.bucket) << c.year;
    // Later tests in the same process would otherwise keep reading the fixed date. The checks
    // above are EXPECTs, so a failing row doesn't skip this.
    engine::platform::Services::ResetToDefaults();

    EXPECT_EQ(GenderFormPopup::ReadYear(" 1375 "), 1375);
    EXPECT_EQ(GenderFormPopup::ReadYear("۱۳۷۵"), 1375);
    // Unreadable text gives 0 and not an error, and the table above shows that year 0 lands in the
    // "Unknown" bucket.
    EXPECT_EQ(GenderFormPopup::ReadYear(""), 0);
    EXPECT_EQ(GenderFormPopup::ReadYear("13a5"), 0);
}

}  // namespace
