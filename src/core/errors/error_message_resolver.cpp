/*
 * Chooses the sentence shown for a failure. For any language but Persian the failure's message is
 * returned untouched. For Persian the failure's code is looked up in a fixed table, and a code not
 * listed there falls back to the message by way of persianOrFallback().
 */
#include "core/errors/error_message_resolver.h"

#include "core/errors/failure.h"
#include "core/errors/persian_text.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Both views point at string literals, which live as long as the program, so the table copies no
// text.
struct CodeText {
    QStringView code;
    QStringView text;
};

// Codes are compared exactly, including case, and must equal those that ErrorMapper and others put
// into a Failure. For a listed code the failure's own message is ignored.
constexpr CodeText kPersianTexts[] = {
    {u"database_permissionDenied",
     u"برنامه اجازهٔ دسترسی به فضای ذخیره‌سازی محلی را ندارد."},
    {u"database_insufficientStorage", u"فضای کافی برای ذخیره روی دستگاه نیست."},
    {u"database_encryption",
     u"اطلاعات رمزگذاری‌شدهٔ این دستگاه باز نشد. کلید رمزگذاری برنامه پیدا نشد یا با اطلاعات جور نیست."},
    {u"database_corruptedData", u"بخشی از اطلاعات محلی آسیب دیده است. لطفاً بازیابی نسخهٔ پشتیبان را بررسی کنید."},
    {u"database_incompatibleSchema",
     u"نسخهٔ اطلاعات ذخیره‌شده با این نسخه از برنامه سازگار نیست."},
    {u"database_timeout", u"عملیات در زمان مورد انتظار کامل نشد. دوباره تلاش کنید."},
    {u"timeout", u"عملیات در زمان مورد انتظار کامل نشد. دوباره تلاش کنید."},
    {u"authentication_error", u"نشست کاربری معتبر نیست. لطفاً دوباره وارد شوید."},
    {u"permission_error", u"برای انجام این کار، دسترسی مربوط را از تنظیمات فعال کنید."},
    {u"not_found", u"مورد درخواستی پیدا نشد یا پیش‌تر حذف شده است."},
    {u"conflict", u"وضعیت فعلی اجازهٔ انجام این عملیات را نمی‌دهد."},
    {u"invalid_state", u"وضعیت فعلی اجازهٔ انجام این عملیات را نمی‌دهد."},
    {u"invalid_data_format",
     u"فرمت اطلاعات معتبر نیست. ورودی‌ها را دوباره بررسی کنید."},
    {u"unknown_error", u"مشکلی پیش آمد. اطلاعات شما حفظ شده است؛ دوباره تلاش کنید."},
};

// Cuts at the first "_" or "-": "fa_IR" and "fa-IR" both give "fa", and a code without either
// comes back whole. The result is a view into the argument and must not outlive it.
QStringView languageOf(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code.at(i) == u'_' || code.at(i) == u'-')
            return code.left(i);
    }
    return code;
}

} // namespace

QString ErrorMessageResolver::message(const Failure &failure, const QLocale &locale)
{
    return message(failure, QLocale::languageToCode(locale.language()));
}

QString ErrorMessageResolver::message(const Failure &failure, QStringView languageCode)
{
    // The region is cut first, then spaces and case are evened out, so " FA-ir" becomes " FA" and
    // then "fa". An empty code is not Persian and gets the failure's own message.
    if (languageOf(languageCode).trimmed().toString().toLower() != u"fa"_s)
        return failure.message();
    for (const CodeText &entry : kPersianTexts) {
        if (entry.code == failure.code())
            return entry.text.toString();
    }
    return persianOrFallback(failure.message(), u"مشکلی پیش آمد. دوباره تلاش کنید."_s);
}

} // namespace vevuvi
