// The stop panels' Persian texts, in reading order; the text renderer shapes them.
#pragma once

#include <string_view>

namespace level_menu_texts {

// Fixed texts of two kinds, held as views of string literals, so a view stays valid for the whole
// run of the program. Some are whole lines that stand by themselves; others are fragments with
// spacing built in, such as a label that ends in a colon and blanks so that a value can follow it.
// Those blanks are part of the text, and trimming them would close the gap.
inline constexpr std::string_view kLossHead = "ماموریت انجام نشد )";
inline constexpr std::string_view kDeadDriver = "خاکی شدیم";
inline constexpr std::string_view kDeadPasanger = "مسافر افتاد";
inline constexpr std::string_view kFailBar = "بار کج به منزل نمی رسد";
inline constexpr std::string_view kOutOfFuel = "باک خالی شد";
inline constexpr std::string_view kSwitchNotReceived = "سوئیچ دریافت نشد";
inline constexpr std::string_view kSwitchBefore = "سوئیچ قبلا دریافت شده";
inline constexpr std::string_view kSwitchReceived = "سوئیچ دریافت شد";
inline constexpr std::string_view kMissionDone = "ماموریت با موفقیت انجام شد";
inline constexpr std::string_view kMissionReplayDone = "تکرار ماموریت موفقیت آمیز بود";
inline constexpr std::string_view kPassengers = "تعداد مسافر    :    ";
inline constexpr std::string_view kWeights = "وزن بار    :    ";
// Written to stand between a number and its double, as in 5  ×  2  =  10; the text itself
// multiplies nothing.
inline constexpr std::string_view kTimesTwo = "  ×  2  =  ";
inline constexpr std::string_view kRecordTitle = "بیشترین مسافت:";
inline constexpr std::string_view kMetres = "  متر";
inline constexpr std::string_view kFirstRecord = "اولین رکوردت رو ثبت کردی";
inline constexpr std::string_view kNewRecord = "رکوردت رو ارتقا دادی";
inline constexpr std::string_view kRaiseTitle = "میزان ارتقا:";
inline constexpr std::string_view kBehindRecord = "هنوز با رکورد قبلی فاصله داری";
inline constexpr std::string_view kDrivenTitle = "مسافت طی شده:";

}  // namespace level_menu_texts
