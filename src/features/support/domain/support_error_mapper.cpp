/*
 * Turns a failure into the title, message and button label shown on the support screens. An
 * exception is first classified by the general ErrorMapper, then mapFailure picks the support kind
 * from the failure's kind and, for network and conflict failures, from its code. Both functions
 * are noexcept, so an exception escaping them would end the process.
 */
#include "features/support/domain/support_error_mapper.h"

#include "core/errors/error_mapper.h"
#include "core/errors/server_failure_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Labels shared by several cases; the sign-in and validation cases bring their own.
const QString retry = u"تلاش دوباره"_s;
const QString refresh = u"تازه‌سازی"_s;
const QString back = u"بازگشت"_s;

} // namespace

SupportErrorInfo SupportErrorMapper::map(const std::exception_ptr &error,
                                         const std::optional<StackTrace> &stackTrace) noexcept
{
    SupportErrorInfo info = mapFailure(ErrorMapper::map(error, stackTrace));
    // The server kind gathers several faults; its message tells which one it was (an answer
    // that could not be read, one over its bound, a server error).
    if (info.kind == SupportErrorKind::server) {
        // Needs the original exception, so a caller of mapFailure alone gets the general message.
        // Without a specific text that message stays; kind, title and action are the same either
        // way.
        if (std::optional<QString> text = serverFailureText(error))
            info.message = *text;
    }
    return info;
}

SupportErrorInfo SupportErrorMapper::mapFailure(const Failure &failure) noexcept
{
    // Lowered once, so the code comparisons below ignore case: "RATE_LIMITED" matches
    // rate_limited.
    const QString code = failure.code().toLower();
    const auto info = [&](SupportErrorKind kind, QString title, QString message, QString action) {
        return SupportErrorInfo{kind, std::move(title), std::move(message), std::move(action), failure};
    };
    switch (failure.kind()) {
    case FailureKind::timeout:
        return info(SupportErrorKind::timeout, u"پاسخ سرور طول کشید"_s,
                    u"اتصال برقرار بود، اما پاسخ در زمان مورد انتظار نرسید."_s, retry);
    // A code containing "closed" says the conversation is read-only; other conflicts say that its
    // state has changed and ask for a refresh.
    case FailureKind::conflict:
        return info(SupportErrorKind::conflict, u"این کار در وضعیت فعلی ممکن نیست"_s,
                    code.contains(u"closed"_s) ? u"این گفتگو بسته شده و فقط قابل مشاهده است."_s
                                               : u"وضعیت گفتگو تغییر کرده است. صفحه را تازه کنید."_s,
                    refresh);
    case FailureKind::notFound:
        return info(SupportErrorKind::notFound, u"گفتگو پیدا نشد"_s, u"این گفتگو حذف شده یا دیگر در دسترس نیست."_s,
                    back);
    case FailureKind::permission:
        return info(SupportErrorKind::forbidden, u"این گفتگو در دسترس نیست"_s,
                    u"امکان دسترسی به این گفتگوی پشتیبانی وجود ندارد."_s, back);
    case FailureKind::authentication:
        return info(SupportErrorKind::sessionExpired, u"نیاز به ورود دوباره"_s,
                    u"نشست شما به پایان رسیده است. دوباره وارد حساب شوید."_s, u"ورود دوباره"_s);
    // This kind covers several situations that the code tells apart. A code matching none of the
    // tests falls through to the server kind, which is the one map() may refine with a more exact
    // message.
    case FailureKind::network:
        if (code == u"request_cancelled"_s)
            return info(SupportErrorKind::cancelled, u"ارسال لغو شد"_s,
                        u"درخواست پیش از کامل‌شدن متوقف شد."_s, retry);
        if (code == u"rate_limited"_s)
            return info(SupportErrorKind::rateLimited, u"کمی بعد دوباره تلاش کنید"_s,
                        u"تعداد درخواست‌ها در این بازه زیاد بوده است."_s, retry);
        if (code == u"network_unavailable"_s || code == u"connection_error"_s)
            return info(SupportErrorKind::offline, u"اتصال اینترنت برقرار نیست"_s,
                        u"پس از برقراری اینترنت، دوباره تلاش کنید."_s, retry);
        return info(SupportErrorKind::server, u"پشتیبانی موقتاً در دسترس نیست"_s,
                    u"پیام شما حفظ می‌شود؛ کمی بعد دوباره تلاش کنید."_s, retry);
    // The one case that shows the failure's own message, since it names what has to be corrected.
    case FailureKind::validation:
        return info(SupportErrorKind::validation, u"اطلاعات نیاز به اصلاح دارد"_s, failure.message(),
                    u"بررسی اطلاعات"_s);
    // Failure kinds without a case of their own end here, still with a retry.
    default:
        return info(SupportErrorKind::unknown, u"ارسال انجام نشد"_s, u"پیام شما حفظ شده است. دوباره تلاش کنید."_s,
                    retry);
    }
}

} // namespace vevuvi
