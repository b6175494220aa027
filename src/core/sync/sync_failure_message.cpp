/*
 * Picks the Persian message for a failed sync from the exception behind it. Typed evidence is
 * tried first, a network error's code and kind or an app exception's type name. If that settles
 * nothing, the error is flattened to text and searched for telling numbers and words, with a
 * general message as the last resort.
 */
#include "core/sync/sync_failure_message.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString sessionMessage = u"نشست حساب برای همگام‌سازی معتبر نیست."_s;
const QString rateMessage =
    u"درخواست‌های همگام‌سازی زیاد بود؛ کمی بعد دوباره تلاش می‌شود."_s;
const QString quotaMessage = u"سهمیهٔ همگام‌سازی حساب پر شده است."_s;
const QString networkMessage =
    u"ارتباط با سرور برقرار نشد؛ تغییرات محلی محفوظ‌اند."_s;
const QString otherMessage =
    u"همگام‌سازی کامل نشد؛ داده‌های محلی محفوظ‌اند."_s;

std::optional<QString> byKind(const NetworkException &error)
{
    // The code is tested ahead of the kind, so a full quota is named as such whatever kind the
    // error carries.
    if (error.code() == u"storage_quota_exceeded"_s)
        return quotaMessage;
    switch (error.kind()) {
    case NetworkFailureKind::unauthorized:
    case NetworkFailureKind::forbidden:
        return sessionMessage;
    case NetworkFailureKind::rateLimited:
        return rateMessage;
    case NetworkFailureKind::noConnection:
    case NetworkFailureKind::timeout:
        return networkMessage;
    default:
        // No answer here sends the caller on to the text search.
        return std::nullopt;
    }
}

bool containsWhole(const QString &text, const QStringList &words)
{
    for (const QString &word : words) {
        // Letters, digits and the underscore all count as part of a word, so "rate limit" matches
        // "rate" while "generate" and "rate_limited" do not. Escaping makes the searched word
        // match literally.
        const QRegularExpression whole(u"(?<![\\p{L}\\p{N}_])"_s + QRegularExpression::escape(word)
                                       + u"(?![\\p{L}\\p{N}_])"_s);
        if (whole.match(text).hasMatch())
            return true;
    }
    return false;
}

QString textOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        // The spaces keep type, code and message apart, so a code such as "401" still counts as a
        // whole word.
        return failure.typeName() + u' ' + failure.code() + u' ' + failure.message();
    } catch (const core::Error &failure) {
        return failure.typeName() + u' ' + failure.message();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    // Something that is not a standard exception gives empty text, which matches no word and ends
    // in the general message.
    return {};
}

} // namespace

QString syncFailureMessage(const std::exception_ptr &error)
{
    // Has to come before the rethrow, which needs a real exception.
    if (!error)
        return otherMessage;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &failure) {
        if (std::optional<QString> message = byKind(failure))
            return *message;
    } catch (const AppException &failure) {
        // The shared forms the error mapper makes of refused sessions and time-outs.
        const QString type = failure.typeName();
        if (type == u"AuthenticationException"_s || type == u"PermissionException"_s)
            return sessionMessage;
        if (type == u"AppTimeoutException"_s)
            return networkMessage;
    } catch (...) {
    }
    // Lowercased because the words searched for are lowercase. The order of the tests decides when
    // several match: a text with both "401" and "timeout" gives the session message.
    const QString text = textOf(error).toLower();
    if (containsWhole(text, {u"401"_s, u"authentication"_s}))
        return sessionMessage;
    if (containsWhole(text, {u"429"_s, u"rate"_s}))
        return rateMessage;
    if (containsWhole(text, {u"507"_s, u"quota"_s}))
        return quotaMessage;
    if (containsWhole(text, {u"network"_s, u"socket"_s, u"timeout"_s}))
        return networkMessage;
    return otherMessage;
}

} // namespace vevuvi
