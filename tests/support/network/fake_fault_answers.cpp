#include "support/network/fake_fault_answers.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

QList<FaultCase> serverFaultCases()
{
    const QString unreadable = u"پاسخ سرور قابل خواندن نبود. کمی بعد دوباره تلاش کنید."_s;
    FakeServerAnswer truncated = FakeServerAnswer::text(200, "{\"items\": [{\"id\": \"a\"", "application/json");
    // Cut after the head: Qt would send a request again by itself on a connection closed
    // before any answer, so a plain drop is no lasting fault.
    FakeServerAnswer cut = FakeServerAnswer::text(200, "{\"space\": null}", "application/json");
    cut.cutBodyAfter = 3;
    return {
        {"truncated", truncated, unreadable},
        {"wrong-typed", FakeServerAnswer::text(200, "[1, true, \"x\"]", "application/json"), unreadable},
        {"huge", FakeServerAnswer::text(200, "[\"" + QByteArray(9 * 1024 * 1024, 'x') + "\"]", "application/json"),
         u"پاسخ سرور بزرگ‌تر از حد مجاز بود و خوانده نشد. کمی بعد دوباره تلاش کن."_s},
        {"html", FakeServerAnswer::text(200, "<html><body>maintenance</body></html>", "text/html"), unreadable},
        {"server error", FakeServerAnswer::text(500, "<h1>Internal Server Error</h1>", "text/html"),
         u"خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s, 3},
        {"too many requests", FakeServerAnswer::empty(429),
         u"تعداد درخواست‌ها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s,
         3},
        {"connection lost", cut, u"ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."_s, 3},
    };
}

void queueFault(FakeApiServer &server, const QByteArray &method, const QString &path, const FaultCase &fault)
{
    server.queueFaults(method, path, QList<FakeServerAnswer>(fault.sends, fault.answer));
}

} // namespace vevuvi::testing
