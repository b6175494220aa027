/*
 * Checks an exporter that reduces analytics events to a narrow form and posts them in batches of 1
 * to 50. The static helpers for names, categories and properties are tested alone with tables of
 * input and expected output. The ingest tests then run whole events through a fake API client and
 * compare the request body and the counts read from the answer. Bad batches fail before a request
 * is made; malformed answers become a network error that is not retryable.
 */
#include "core/analytics/vevuvi_analytics_remote_exporter.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/network_exception.h"

#include "support/network/fake_api_client.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeApiClient;
using Exporter = VevuviAnalyticsRemoteExporter;

// Session, user and priority are filled in for each event, so the body comparison in the ingest
// test would show them if they were sent.
AnalyticsEvent event(const QString &id, ValueMap properties = {}, const QString &name = u"screen_view"_s,
                     const QString &category = u"navigation"_s)
{
    return AnalyticsEvent(id, name, category, DateTime::utc(2024, 3, 20, 8, 30), std::move(properties), u"s1"_s,
                          u"u1"_s, AnalyticsEventPriority::high);
}

TEST(VevuviAnalyticsRemoteExporter, EventNames_AreNormalisedOrFallBack)
{
    // Names are trimmed and lower-cased, and characters that are not allowed become underscores
    // one by one. A result that still breaks the rules is replaced as a whole by "feature.event".
    // The long case has 71 characters and is cut to 64.
    const struct {
        QString given;
        QString sent;
    } cases[] = {
        {u" Screen-View "_s, u"screen_view"_s}, {u"ab"_s, u"feature.event"_s}, // too short
        {u"über"_s, u"feature.event"_s},                                       // "_ber" does not start with a letter
        {u"task.created"_s, u"task.created"_s},                                // dots stay
        {u"open screen!"_s, u"open_screen_"_s}, {u"a"_s + QString(70, u'b'), u"a"_s + QString(63, u'b')},
        {u"9lives"_s, u"feature.event"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Exporter::_eventName(c.given), c.sent) << c.given.toStdString();
}

TEST(VevuviAnalyticsRemoteExporter, Categories_AreOneOfTheSixServerCategories)
{
    // After trimming and lower-casing, an exact category is kept; otherwise a known word inside
    // the text decides, so "page_navigation_x" becomes navigation. With no match the result is
    // feature.
    const struct {
        QString given;
        QString sent;
    } cases[] = {
        {u" Conversion "_s, u"conversion"_s},
        {u"Route_Change"_s, u"navigation"_s},
        {u"page_navigation_x"_s, u"navigation"_s},
        {u"timing_probe"_s, u"performance"_s},
        {u"app_start"_s, u"lifecycle"_s},
        {u"user_session"_s, u"lifecycle"_s},
        {u"misc"_s, u"feature"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Exporter::_category(c.given), c.sent) << c.given.toStdString();
}

TEST(VevuviAnalyticsRemoteExporter, Properties_KeepOnlyShortSafeScalarsUnderPlainKeys)
{
    // Sensitive words are matched against whole parts between underscores. "user_email" has the
    // part "email" and is dropped; "userEmail" becomes the single part "useremail" and stays. In
    // the same way "note" is caught and "notes" is not.
    const struct {
        const char *label;
        QString key;
        Value value;
        // The entry as sent, or none when dropped.
        std::optional<std::pair<QString, Value>> sent;
    } cases[] = {
        {"camel case is lower-cased and kept", u"userEmail"_s, u"x"_s, std::pair{u"useremail"_s, Value(u"x"_s)}},
        {"a sensitive part drops the entry", u"user_email"_s, u"x"_s, std::nullopt},
        {"any sensitive part", u"note_count"_s, 3, std::nullopt},
        {"a part that only contains a sensitive word stays", u"notes_count"_s, 3,
         std::pair{u"notes_count"_s, Value(3)}},
        {"key with a dash", u"screen-name"_s, u"x"_s, std::nullopt},
        {"key of 33", u"k"_s + QString(32, u'x'), 1, std::nullopt},
        {"key of 32", u"k"_s + QString(31, u'x'), 1, std::pair{u"k"_s + QString(31, u'x'), Value(1)}},
        {"text with a space", u"greeting"_s, u"hello world"_s, std::nullopt},
        {"text trimmed", u"screen"_s, u" tasks/list:1 "_s, std::pair{u"screen"_s, Value(u"tasks/list:1"_s)}},
        {"text of 65", u"t"_s, QString(65, u'a'), std::nullopt},
        {"empty text", u"t"_s, u""_s, std::nullopt},
        {"null, bools and numbers pass", u"n"_s, Value(), std::pair{u"n"_s, Value()}},
        {"double", u"ratio"_s, 0.25, std::pair{u"ratio"_s, Value(0.25)}},
        {"bool", u"on"_s, false, std::pair{u"on"_s, Value(false)}},
        {"lists are dropped", u"l"_s, ValueList{1}, std::nullopt},
        {"maps are dropped", u"m"_s, ValueMap{{u"a"_s, 1}}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // One entry per call, so an empty result can only mean that this entry was dropped.
        const ValueMap sent = Exporter::_properties(ValueMap{{c.key, c.value}});
        if (c.sent)
            EXPECT_EQ(sent, (ValueMap{{c.sent->first, c.sent->second}}));
        else
            EXPECT_TRUE(sent.isEmpty()) << Value(sent).debugString().toStdString();
    }
    // No value means drop the entry, which differs from a null Value: the table above shows that
    // null is sent on.
    EXPECT_EQ(Exporter::_safeValue(std::nan("")), std::nullopt);

    // Twenty kept entries end the walk; dropped ones do not count.
    ValueMap many{{u"secret_a"_s, 1}};
    // The dropped secret_a comes first, followed by 25 valid entries. If it used up a place, the
    // last key kept would be p18 instead of p19.
    for (int i = 0; i < 25; ++i)
        many.insert(u"p%1"_s.arg(i, 2, 10, QChar(u'0')), i);
    const ValueMap kept = Exporter::_properties(many);
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.keyAt(0), Value(u"p00"_s));
    EXPECT_EQ(kept.keyAt(19), Value(u"p19"_s));
}

TEST(VevuviAnalyticsRemoteExporter, Ingest_PostsTheReducedBatchAndReadsTheCounts)
{
    auto api = std::make_shared<FakeApiClient>();
    // One count is an integer and the other a double, since both forms must be read as a whole
    // number.
    api->scriptBody(u"POST"_s, u"/api/v1/analytics/events"_s, ValueMap{{u"accepted"_s, 1}, {u"duplicates"_s, 1.0}});
    Exporter exporter(api);

    // The second event has a name that is too short and a category outside the server's list, so
    // both replacements pass through a real batch.
    const AnalyticsIngestResult result =
        testing::waitFor(exporter.ingest({event(u"e1"_s, {{u"screen"_s, u"tasks"_s}, {u"user_email"_s, u"a@b.c"_s}}),
                                          event(u"e2"_s, {}, u"ab"_s, u"app_start"_s)}));
    EXPECT_EQ(result, (AnalyticsIngestResult{1, 1}));

    ASSERT_EQ(api->requests().size(), 1);
    const HttpRequest &request = api->requests().first();
    EXPECT_EQ(request.method, u"POST"_s);
    EXPECT_EQ(request.path, u"/api/v1/analytics/events"_s);
    ASSERT_TRUE(request.body.has_value());
    // user_email is gone from the first event, and the second sends an empty properties map
    // instead of leaving the member out.
    const Value expected = ValueMap{{u"events"_s, ValueList{
                                                      ValueMap{{u"clientEventId"_s, u"e1"_s},
                                                               {u"eventName"_s, u"screen_view"_s},
                                                               {u"category"_s, u"navigation"_s},
                                                               {u"platform"_s, u"windows"_s},
                                                               {u"properties"_s, ValueMap{{u"screen"_s, u"tasks"_s}}}},
                                                      ValueMap{{u"clientEventId"_s, u"e2"_s},
                                                               {u"eventName"_s, u"feature.event"_s},
                                                               {u"category"_s, u"lifecycle"_s},
                                                               {u"platform"_s, u"windows"_s},
                                                               {u"properties"_s, ValueMap{}}},
                                                  }}};
    // Compares the entire body, so a field that slipped in would fail here even if the listed ones
    // were right.
    EXPECT_EQ(*request.body, expected);
    // Member order as listed; time, session, user and priority stay on the device.
    EXPECT_EQ(request.body->get(u"events"_s).toList().first().toMap().keys(),
              (ValueList{u"clientEventId"_s, u"eventName"_s, u"category"_s, u"platform"_s, u"properties"_s}));
}

TEST(VevuviAnalyticsRemoteExporter, Ingest_RefusesBadBatchesAndMalformedAnswers)
{
    auto api = std::make_shared<FakeApiClient>();
    Exporter exporter(api);
    QList<AnalyticsEvent> tooMany;
    // 51 events are one more than a batch may hold.
    for (int i = 0; i < 51; ++i)
        tooMany.append(event(u"e%1"_s.arg(i)));
    // Tries both ends just outside the range, 0 and 51. The error carries the size of the batch as
    // its invalid value, not the events.
    for (const QList<AnalyticsEvent> &batch : {QList<AnalyticsEvent>{}, tooMany}) {
        try {
            testing::waitFor(exporter.ingest(batch));
            // Without this line the test would pass when ingest accepts the batch, because the
            // checks in the catch block would simply not run.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentValueError &error) {
            EXPECT_EQ(error.name(), u"events"_s);
            EXPECT_EQ(error.message(), u"Expected 1..50."_s);
            EXPECT_EQ(error.invalidValue(), Value(batch.size()));
        }
    }
    // Both refusals must happen before the client is used.
    EXPECT_TRUE(api->requests().isEmpty());

    // An empty result means the answer must be rejected. Numbers are cut towards zero, so 2.9
    // counts as 2, but the text "1" is not converted.
    const struct {
        const char *label;
        Value answer;
        std::optional<AnalyticsIngestResult> result;
    } answers[] = {
        {"missing and null count as 0", ValueMap{{u"accepted"_s, Value()}}, AnalyticsIngestResult{0, 0}},
        {"fractions are cut", ValueMap{{u"accepted"_s, 2.9}, {u"duplicates"_s, 1}}, AnalyticsIngestResult{2, 1}},
        {"not an object", ValueList{1}, std::nullopt},
        {"empty body", Value(), std::nullopt},
        {"a count that is text", ValueMap{{u"accepted"_s, u"1"_s}}, std::nullopt},
    };
    for (const auto &c : answers) {
        SCOPED_TRACE(c.label);
        // Replaces the handler for each case. It refers to the loop variable, which is fine
        // because waitFor finishes the call within the same pass.
        api->setHandler([&](const HttpRequest &) {
            FakeApiClient::Answer answer;
            answer.body = c.answer;
            return std::optional(answer);
        });
        if (c.result) {
            EXPECT_EQ(testing::waitFor(exporter.ingest({event(u"e1"_s)})), *c.result);
            continue;
        }
        try {
            testing::waitFor(exporter.ingest({event(u"e1"_s)}));
            ADD_FAILURE() << "no error";
        } catch (const NetworkException &error) {
            // Sending the same batch again would not repair a malformed answer, so the error must
            // not invite a retry.
            EXPECT_EQ(error.kind(), NetworkFailureKind::malformedResponse);
            EXPECT_EQ(error.code(), u"malformed_response"_s);
            EXPECT_FALSE(error.isRetryable());
        }
    }
}

} // namespace
} // namespace vevuvi
