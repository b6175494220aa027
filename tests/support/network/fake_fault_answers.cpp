/*
 * Makes ready-made bad or late answers and puts them on the fake server's fault queue. A FaultCase
 * joins the answer with the text a page shows and the number of sends that meet it, and
 * queueFault() turns that number into equal queue entries.
 */
#include "support/network/fake_fault_answers.h"

#include "core/network/qt_http_transport.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

QList<FaultCase> serverFaultCases()
{
    const QString unreadable = u"پاسخ سرور قابل خواندن نبود. کمی بعد دوباره تلاش کنید."_s;
    FakeServerAnswer truncated = FakeServerAnswer::text(200, "{\"items\": [{\"id\": \"a\"", "application/json");
    // Cut after the head: Qt would send a request again by itself on a connection closed
    // before any answer, so a plain drop is no lasting fault.
    FakeServerAnswer cut = FakeServerAnswer::text(200, "{\"space\": null}", "application/json");
    // Of the 15-byte body, only the first three bytes go out.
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

FaultCase sessionRefusedOnce()
{
    // An empty shown text stands for a fault the page does not report.
    return {"session refused once",
            FakeServerAnswer::json(401, ValueMap{{u"detail"_s, ValueMap{{u"code"_s, u"authentication_required"_s}}}}),
            QString()};
}

FaultCase slowAnswer(FakeServerAnswer answer)
{
    answer.delay = std::chrono::milliseconds(1500);
    return {"slow", answer, QString()};
}

// `rest` must hold at least one JSON member, since a comma goes before it.
QByteArray listNearTheBound(const QByteArray &key, const QByteArray &rest, const std::function<QByteArray(int)> &record)
{
    QByteArray body = "{\"" + key + "\":[";
    // The loop may pass this end by one record. With the comma and the closing text, the body is
    // at most the bound - 1021 + the last record's size, so records of up to 1021 bytes keep it
    // within the bound.
    const qsizetype end = QtHttpTransport::maxJsonAnswerBytes - 1024 - rest.size();
    for (int i = 0; body.size() < end; ++i) {
        if (i > 0)
            body += ',';
        body += record(i);
    }
    return body + "]," + rest + '}';
}

void queueFault(FakeApiServer &server, const QByteArray &method, const QString &path, const FaultCase &fault)
{
    // A case with three sends fills the first call and both retries; fewer entries would let a
    // retry through to the normal answer.
    server.queueFaults(method, path, QList<FakeServerAnswer>(fault.sends, fault.answer));
}

} // namespace vevuvi::testing
