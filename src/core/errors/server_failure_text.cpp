/*
 * Chooses the text for a failed call by rethrowing the stored exception and catching it by type.
 * Network failures are sorted by kind, a time-out is also recognised in its converted
 * AppTimeoutException form, and everything else, null included, gives nullopt.
 */
#include "core/errors/server_failure_text.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString ServerFailureTexts::unreadable = u"پاسخ سرور قابل خواندن نبود. کمی بعد دوباره تلاش کنید."_s;
const QString ServerFailureTexts::server = u"خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s;
const QString ServerFailureTexts::tooManyRequests =
    u"تعداد درخواست‌ها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s;
const QString ServerFailureTexts::offline = u"ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."_s;
const QString ServerFailureTexts::timeout = u"پاسخ سرور طول کشید. دوباره تلاش کنید."_s;

std::optional<QString> serverFailureText(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    // The NetworkException handler has to come first: that type derives from AppException, whose
    // handler would otherwise take it.
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        // Checked before the kind, so the message sent with this code wins over the general text;
        // when the message is empty, the kind decides.
        if (network.code() == u"response_too_large"_s && !network.message().isEmpty())
            return network.message();
        switch (network.kind()) {
        case NetworkFailureKind::malformedResponse:
            return ServerFailureTexts::unreadable;
        case NetworkFailureKind::server:
            return ServerFailureTexts::server;
        case NetworkFailureKind::rateLimited:
            return ServerFailureTexts::tooManyRequests;
        case NetworkFailureKind::noConnection:
            return ServerFailureTexts::offline;
        case NetworkFailureKind::timeout:
            return ServerFailureTexts::timeout;
        // Kinds such as validation or notFound have no general text and end in nullopt.
        default:
            break;
        }
    } catch (const AppException &app) {
        // The shared form the error mapper makes of a time-out.
        if (app.typeName() == u"AppTimeoutException"_s)
            return ServerFailureTexts::timeout;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace vevuvi
