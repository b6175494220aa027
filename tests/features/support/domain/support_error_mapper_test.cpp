// The Persian error of every failure a support call can meet.
#include "features/support/domain/support_error_mapper.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/errors/server_failure_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Runs one table of failures through SupportErrorMapper::map and compares each result with the
// error kind and Persian message the user should see. The helper here wraps a NetworkException
// whose own message is the placeholder "x", so a row built with it passes only when the mapper
// supplies its own text. Rows about a message that must pass through unchanged build their
// exception directly. Titles and action labels are checked only for being non-empty, except for
// the not-found label, which is compared after the loop.
std::exception_ptr supportNetworkError(NetworkFailureKind kind, const QString &code, std::optional<int> status = {})
{
    return std::make_exception_ptr(NetworkException(u"x"_s, code, kind, status));
}

TEST(SupportErrorMapperTest, EachFailureHasItsKindAndTexts)
{
    struct Case {
        const char *name;
        // An exception_ptr lets one column hold unrelated exception types, from NetworkException
        // to std::runtime_error, without slicing them to a common base.
        std::exception_ptr error;
        SupportErrorKind kind;
        QString message;
    };
    // Rows that share a failure kind show where the code decides: two conflicts both carry 409,
    // yet TICKET_CLOSED gets the read-only text and version_mismatch gets the text asking for a
    // refresh. The two malformedResponse rows part the same way: malformed_support_response gets a
    // fixed text, while response_too_large keeps the message its exception carries.
    const QList<Case> cases = {
        {"time-out", supportNetworkError(NetworkFailureKind::timeout, u"timeout"_s), SupportErrorKind::timeout,
         u"اتصال برقرار بود، اما پاسخ در زمان مورد انتظار نرسید."_s},
        {"closed conflict", supportNetworkError(NetworkFailureKind::conflict, u"TICKET_CLOSED"_s, 409),
         SupportErrorKind::conflict, u"این گفتگو بسته شده و فقط قابل مشاهده است."_s},
        {"other conflict", supportNetworkError(NetworkFailureKind::conflict, u"version_mismatch"_s, 409),
         SupportErrorKind::conflict, u"وضعیت گفتگو تغییر کرده است. صفحه را تازه کنید."_s},
        {"not found", supportNetworkError(NetworkFailureKind::notFound, u"not_found"_s, 404),
         SupportErrorKind::notFound, u"این گفتگو حذف شده یا دیگر در دسترس نیست."_s},
        {"forbidden", supportNetworkError(NetworkFailureKind::forbidden, u"forbidden"_s, 403),
         SupportErrorKind::forbidden, u"امکان دسترسی به این گفتگوی پشتیبانی وجود ندارد."_s},
        {"signed out", supportNetworkError(NetworkFailureKind::unauthorized, u"unauthorized"_s, 401),
         SupportErrorKind::sessionExpired, u"نشست شما به پایان رسیده است. دوباره وارد حساب شوید."_s},
        {"cancelled", supportNetworkError(NetworkFailureKind::cancelled, u"request_cancelled"_s),
         SupportErrorKind::cancelled, u"درخواست پیش از کامل‌شدن متوقف شد."_s},
        {"rate limited", supportNetworkError(NetworkFailureKind::rateLimited, u"rate_limited"_s, 429),
         SupportErrorKind::rateLimited,
         u"تعداد درخواست‌ها در این بازه زیاد بوده است."_s},
        {"offline", supportNetworkError(NetworkFailureKind::noConnection, u"network_unavailable"_s),
         SupportErrorKind::offline, u"پس از برقراری اینترنت، دوباره تلاش کنید."_s},
        {"connection error", supportNetworkError(NetworkFailureKind::noConnection, u"connection_error"_s),
         SupportErrorKind::offline, u"پس از برقراری اینترنت، دوباره تلاش کنید."_s},
        // The server kind's message names the fault.
        {"malformed answer",
         supportNetworkError(NetworkFailureKind::malformedResponse, u"malformed_support_response"_s),
         SupportErrorKind::server, ServerFailureTexts::unreadable},
        {"answer over its bound",
         std::make_exception_ptr(NetworkException(u"پاسخ سرور بزرگ‌تر از حد مجاز بود."_s,
                                                  u"response_too_large"_s, NetworkFailureKind::malformedResponse)),
         SupportErrorKind::server, u"پاسخ سرور بزرگ‌تر از حد مجاز بود."_s},
        {"server error", supportNetworkError(NetworkFailureKind::server, u"server_error"_s, 500),
         SupportErrorKind::server, ServerFailureTexts::server},
        {"other network failure", supportNetworkError(NetworkFailureKind::unknown, u"odd"_s), SupportErrorKind::server,
         u"پیام شما حفظ می‌شود؛ کمی بعد دوباره تلاش کنید."_s},
        {"validation",
         std::make_exception_ptr(ValidationException(u"شناسه پشتیبانی معتبر نیست."_s, u"support_ticketId_invalid"_s)),
         SupportErrorKind::validation, u"شناسه پشتیبانی معتبر نیست."_s},
        {"store", std::make_exception_ptr(AppDatabaseException(DatabaseFailureType::write, u"x"_s, u"put"_s)),
         SupportErrorKind::unknown, u"پیام شما حفظ شده است. دوباره تلاش کنید."_s},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), SupportErrorKind::unknown,
         u"پیام شما حفظ شده است. دوباره تلاش کنید."_s},
    };
    for (const Case &c : cases) {
        // The EXPECT checks do not stop the loop, so one run can report several rows; the trace
        // puts the row's name on each report.
        SCOPED_TRACE(c.name);
        const SupportErrorInfo info = SupportErrorMapper::map(c.error);
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(info.message, c.message);
        // The title and label must be filled for every row, because an empty one would leave an
        // error without a heading or a caption for its action.
        EXPECT_FALSE(info.title.isEmpty());
        EXPECT_FALSE(info.actionLabel.isEmpty());
    }
    // The code is "nf" here, not the "not_found" of the table, so the label that leads back must
    // follow from the failure kind and not from the code.
    EXPECT_EQ(SupportErrorMapper::map(supportNetworkError(NetworkFailureKind::notFound, u"nf"_s, 404)).actionLabel,
              u"بازگشت"_s);
}

} // namespace
} // namespace vevuvi
