/*
 * Runs one parameterized check over a table of failure codes to pin down which text a user sees
 * for a failure. A row supplies a code and a raw message; the test wraps them in a Failure and
 * asks the resolver for text in several languages. Persian output comes from the code when the
 * code is a known one and otherwise depends on the message, while English and the C locale give
 * the raw message back.
 */
#include "core/errors/error_message_resolver.h"
#include "core/errors/failure.h"

#include "support/persian_text.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

struct ResolverCase {
    const char *name;
    QString code;
    QString message;
    QString persian;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResolverCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ResolverCase &c, std::ostream *os)
{
    *os << c.name;
}

// Shared by the conflict and invalid_state rows, which must resolve to the same sentence.
const QString kUnavailable = u"وضعیت فعلی اجازهٔ انجام این عملیات را نمیدهد."_s;
const QString kTimeout = u"عملیات در زمان مورد انتظار کامل نشد. دوباره تلاش کنید."_s;

class ErrorMessageResolverTable : public ::testing::TestWithParam<ResolverCase> {};

TEST_P(ErrorMessageResolverTable, PersianByCodeOtherLanguagesUnchanged)
{
    const ResolverCase &c = GetParam();
    // The constructor takes message before code, the reverse of the field order in ResolverCase.
    // Both are QString, so a swap would still compile. The kind is the same for every row, so only
    // code and message can account for different Persian texts.
    const Failure failure = UnknownFailure(c.message, c.code);
    EXPECT_PERSIAN_EQ(ErrorMessageResolver::message(failure, u"fa"), c.persian);
    EXPECT_PERSIAN_EQ(ErrorMessageResolver::message(failure, QLocale(QLocale::Persian, QLocale::Iran)), c.persian);
    // The language tag must match whatever its letter case, and a region suffix must not matter.
    EXPECT_PERSIAN_EQ(ErrorMessageResolver::message(failure, u"FA_ir"), c.persian);
    // Unchanged includes surrounding spaces: the trimmed row expects its two leading and trailing
    // blanks back here, though the Persian result drops them.
    EXPECT_EQ(ErrorMessageResolver::message(failure, u"en"), c.message);
    EXPECT_EQ(ErrorMessageResolver::message(failure, QLocale(QLocale::English, QLocale::UnitedStates)), c.message);
    EXPECT_EQ(ErrorMessageResolver::message(failure, QLocale::c()), c.message);
}

// A known code wins even over a message already in Persian, as the incompatible and timeout rows
// show. With other codes, a Persian message is trimmed and kept, while an English or empty one
// gives the generic retry sentence. That sentence differs from the one for unknown_error. The
// lambda turns the row name into the test name suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorMessageResolverTable,
    ::testing::Values(
        ResolverCase{"permission_denied", u"database_permissionDenied"_s, u"denied"_s,
                     u"برنامه اجازهٔ دسترسی به فضای ذخیرهسازی محلی را ندارد."_s},
        ResolverCase{"no_space", u"database_insufficientStorage"_s, u"There is not enough free storage space."_s,
                     u"فضای کافی برای ذخیره روی دستگاه نیست."_s},
        ResolverCase{
            "encryption", u"database_encryption"_s, u"The encrypted database could not be opened."_s,
            u"اطلاعات رمزگذاری‌شدهٔ این دستگاه باز نشد. کلید رمزگذاری برنامه پیدا نشد یا با اطلاعات جور نیست."_s},
        ResolverCase{"corrupted", u"database_corruptedData"_s, u"The database is corrupted or unreadable."_s,
                     u"بخشی از اطلاعات محلی آسیب دیده است. لطفاً بازیابی نسخهٔ پشتیبان را بررسی کنید."_s},
        ResolverCase{"incompatible", u"database_incompatibleSchema"_s, u"پیام"_s,
                     u"نسخهٔ اطلاعات ذخیرهشده با این نسخه از برنامه سازگار نیست."_s},
        ResolverCase{"database_timeout", u"database_timeout"_s, u"x"_s, kTimeout},
        ResolverCase{"timeout", u"timeout"_s, u"عملیات کامل نشد"_s, kTimeout},
        ResolverCase{"authentication", u"authentication_error"_s, u"x"_s,
                     u"نشست کاربری معتبر نیست. لطفاً دوباره وارد شوید."_s},
        ResolverCase{"permission", u"permission_error"_s, u"x"_s,
                     u"برای انجام این کار، دسترسی مربوط را از تنظیمات فعال کنید."_s},
        ResolverCase{"not_found", u"not_found"_s, u"x"_s, u"مورد درخواستی پیدا نشد یا پیشتر حذف شده است."_s},
        ResolverCase{"conflict", u"conflict"_s, u"x"_s, kUnavailable},
        ResolverCase{"invalid_state", u"invalid_state"_s, u"x"_s, kUnavailable},
        ResolverCase{"invalid_data_format", u"invalid_data_format"_s, u"x"_s,
                     u"فرمت اطلاعات معتبر نیست. ورودیها را دوباره بررسی کنید."_s},
        ResolverCase{"unknown_error", u"unknown_error"_s, u"x"_s,
                     u"مشکلی پیش آمد. اطلاعات شما حفظ شده است؛ دوباره تلاش کنید."_s},
        ResolverCase{"other_code_persian_trimmed", u"task_missing"_s, u"  کار پیدا نشد  "_s, u"کار پیدا نشد"_s},
        ResolverCase{"other_code_english", u"database_read"_s, u"A database operation failed."_s,
                     u"مشکلی پیش آمد. دوباره تلاش کنید."_s},
        ResolverCase{"other_code_empty", u"x"_s, u""_s, u"مشکلی پیش آمد. دوباره تلاش کنید."_s}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
