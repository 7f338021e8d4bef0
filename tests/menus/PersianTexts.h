// Persian texts the interface tests show, copied byte for byte from the game's texts.
#pragma once

namespace menu_test {

// Holds the Persian strings of the interface tests as compile-time constants. The popup tests pass
// some of them to dialogs as titles and captions, while the glyph test walks the array at the end,
// so a new text must be added to that array as well to have its glyphs checked. Being inline, the
// constants can be included by several test sources without clashing definitions.
inline constexpr const char* kConnectionTitle = "خطا در اتصال";
inline constexpr const char* kConnectionSubtitle = "لطفا اتصال به اینترنت را بررسی کنید";
inline constexpr const char* kOk = "باشه";
inline constexpr const char* kPleaseWait = "لطفا کمی صبر پیشه نمایید...";
inline constexpr const char* kGuestName = "کاربر مهمان";
inline constexpr const char* kLogOutTitle = "خروج از حساب";
inline constexpr const char* kLogOutQuestion = "میخوای از حساب خودت خارج بشی؟";
inline constexpr const char* kYes = "بله";
inline constexpr const char* kNo = "خیر";
inline constexpr const char* kShopToast = "مقدار الماس کمه!... باید الماس بخری!";
inline constexpr const char* kMoreToComeDescription =
    "تیم سازنده در حال ساخت مراحل جدید هستن و به محض اینکه آماده بشن ، میتونی بازی رو بروزرسانی "
    "کنی ... البته پیشنهاد میکنیم برای اینکه از انتشار بروزرسانی با خبر بشی ، صفحه اینستاگرام بازی "
    "رو دنبال کنی شوفر جان!";
inline constexpr const char* kMoreToComeTitle = "ادامه دارد ...";

/// Every text above, for the glyph check.
inline constexpr const char* kAllPersianTexts[] = {
    kConnectionTitle,       kConnectionSubtitle, kOk,  kPleaseWait, kGuestName,
    kLogOutTitle,           kLogOutQuestion,     kYes, kNo,         kShopToast,
    kMoreToComeDescription, kMoreToComeTitle,
};

}  // namespace menu_test
