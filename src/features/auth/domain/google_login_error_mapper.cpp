/*
 * Translates a failed Google sign-in into an exception with a message for the user, chosen by the
 * HTTP status; other failures are thrown on unchanged.
 */
#include "features/auth/domain/google_login_error_mapper.h"

#include "core/errors/network_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Never returns normally. The thrown pointer must hold an exception, since the last line rethrows
// it.
void GoogleLoginErrorMapper::rethrowFor(const NetworkException &error, std::exception_ptr thrown)
{
    AppExceptionDetails details = error.details();
    // Keeps the original exception as the cause and clears the old cause text, so the two can't
    // disagree.
    details.cause = thrown;
    details.causeText.reset();
    // An error without a status counts as 0 and takes the default branch.
    switch (error.statusCode().value_or(0)) {
    case 401:
        throw AuthenticationException(u"اعتبار ورود گوگل معتبر نیست؛ دوباره تلاش کنید."_s,
                                      u"invalid_google_credential"_s, details);
    case 403:
        throw PermissionException(u"این حساب غیرفعال یا محدود شده و امکان ورود ندارد."_s,
                                  u"google_account_access_denied"_s, details);
    case 409:
        if (error.code() == u"account_link_required"_s)
            throw ConflictException(
                u"قبلاً حسابی با این ایمیل در تارنل ساخته شده است. لطفاً ابتدا با روش قبلی وارد حساب خود شوید."_s,
                u"account_link_required"_s, details);
        // A 409 with another code has no message of its own here and is rethrown as it was.
        break;
    case 422:
        throw ValidationException(u"اطلاعات ورود گوگل کامل نیست؛ لطفاً دوباره تلاش کنید."_s,
                                  u"google_login_invalid_request"_s, {}, details);
    case 429:
        throw NetworkException(
            u"تعداد تلاش‌ها زیاد بوده است؛ کمی صبر کنید و دوباره تلاش کنید."_s,
            u"rate_limited"_s, NetworkFailureKind::rateLimited, 429, true, details);
    case 503:
        throw NetworkException(u"ورود با گوگل موقتاً در دسترس نیست. کمی بعد دوباره تلاش کنید."_s,
                               u"google_login_unavailable"_s, NetworkFailureKind::server, 503, true, details);
    default:
        break;
    }
    std::rethrow_exception(thrown);
}

} // namespace vevuvi
