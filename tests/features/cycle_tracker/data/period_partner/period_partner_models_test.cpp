// The strict readers of the cycle-sharing answers and the calls they sit behind.
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/errors/network_exception.h"
#include "core/shared/json.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "support/expect_throws.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Three flags are on and three off, so a reader that mixed up two of differing value would be
// noticed. Both builders below use this object, and the flags are all present because a missing
// one is refused.
const QString periodPermissionsJson = u"{\"shareCyclePhase\":true,\"sharePredictedPeriod\":false,"
                                      u"\"shareGeneralCalendar\":true,\"shareMood\":false,"
                                      u"\"shareSymptoms\":false,\"sharePain\":true}"_s;

// A connection answer; `extra` keys come last and win over the same key given earlier.
QString periodConnectionJson(const QString &extra)
{
    // `extra` is pasted just before the closing brace, so it must be empty or start with a comma.
    // Without it the answer has no partner space members at all.
    return u"{\"id\":\"c1\",\"role\":\"owner\",\"permissions\":"_s + periodPermissionsJson
           + u",\"shareStartedAt\":\"2025-06-01T08:00:00Z\",\"createdAt\":\"2025-05-30T08:00:00Z\""_s + extra + u"}"_s;
}

// A snapshot answer whose parts are given whole.
QString periodSnapshotJson(const QString &today, const QString &calendar, const QString &insights,
                           const QString &extra = QString())
{
    // `extra` stands after the id, time and permissions but before the three parts. As the last
    // value of a repeated key wins, it can replace the permissions, yet a `calendar` inside it
    // loses to the one given as an argument.
    QString json = u"{\"connectionId\":\"c1\",\"generatedAt\":\"2025-06-15T06:30:00Z\","_s + u"\"permissions\":"_s
                   + periodPermissionsJson + extra;
    // Only a null string leaves a part out; that is how the tests build an answer with a missing
    // member, as opposed to one of the wrong kind.
    if (!today.isNull())
        json += u",\"today\":"_s + today;
    if (!calendar.isNull())
        json += u",\"calendar\":"_s + calendar;
    if (!insights.isNull())
        json += u",\"dailyInsights\":"_s + insights;
    return json + u"}"_s;
}

// Runs a read that must be refused with a FormatError and hands back its message, so the tables
// below can compare plain texts.
QString readError(const std::function<void()> &read)
{
    return testing::expectThrows<FormatError>(read).message();
}

TEST(PeriodPartnerModelsTest, ConnectionReader_LinkedFromSpaceId_StatusAndRoleWords)
{
    // With neither a space id nor a linked flag in the answer, the connection counts as not
    // linked.
    const PeriodPartnerConnection legacy = PeriodPartnerConnectionModel::fromJson(parseJson(periodConnectionJson({})));
    EXPECT_FALSE(legacy.partnerSpaceLinked);
    EXPECT_EQ(legacy.partnerSpaceId, std::nullopt);
    EXPECT_EQ(legacy.role, PeriodPartnerRole::owner);
    EXPECT_EQ(legacy.permissions,
              (PeriodPartnerPermissions{.shareCyclePhase = true, .shareGeneralCalendar = true, .sharePain = true}));

    // The linked flag is absent here, so the link follows from the id, which is trimmed from " s1
    // " to "s1". A blank status reads as absent rather than as an unknown word.
    const PeriodPartnerConnection linked = PeriodPartnerConnectionModel::fromJson(
        parseJson(periodConnectionJson(u",\"partnerSpaceId\":\" s1 \",\"partnerSpaceStatus\":\" \""_s)));
    EXPECT_TRUE(linked.partnerSpaceLinked);
    EXPECT_EQ(linked.partnerSpaceId, u"s1"_s);
    EXPECT_EQ(linked.partnerSpaceStatus, std::nullopt);

    // An explicit false wins over the presence of an id. The role word is trimmed before it is
    // matched.
    const PeriodPartnerConnection unlinked = PeriodPartnerConnectionModel::fromJson(parseJson(
        periodConnectionJson(u",\"partnerSpaceId\":\"s1\",\"partnerSpaceLinked\":false,\"role\":\" viewer \""_s)));
    EXPECT_FALSE(unlinked.partnerSpaceLinked);
    EXPECT_EQ(unlinked.role, PeriodPartnerRole::viewer);

    // Role and status words are matched by case: "Owner" is refused although "owner" reads. The
    // text "true" is not taken for a boolean, and a blank id counts as missing.
    const struct {
        QString extra;
        QString message;
    } failures[] = {
        {u",\"partnerSpaceStatus\":\"Paused\""_s, u"Unknown Period Partner space status: Paused"_s},
        {u",\"role\":\"Owner\""_s, u"Unknown Period Partner role: Owner"_s},
        {u",\"partnerSpaceLinked\":\"true\""_s, u"partnerSpaceLinked must be a boolean."_s},
        {u",\"id\":\"  \""_s, u"id must be a non-empty string."_s},
        {u",\"permissions\":[]"_s, u"permissions must be an object."_s},
        {u",\"shareStartedAt\":\"soon\""_s, QString()},
    };
    // The row with a null message only has to be refused with a FormatError; its wording is not
    // compared.
    for (const auto &failure : failures) {
        const QString message =
            readError([&] { PeriodPartnerConnectionModel::fromJson(parseJson(periodConnectionJson(failure.extra))); });
        if (!failure.message.isNull())
            EXPECT_EQ(message, failure.message) << failure.extra.toStdString();
    }

    EXPECT_EQ(readError([] { PeriodPartnerConnectionsModel::fromJson(parseJson(u"{\"connections\":{}}"_s)); }),
              u"connections must be a list."_s);
    // A bad item is reported under the name of its list, so the number 3 inside `connections`
    // gives "must be an object" for `connections` itself.
    EXPECT_EQ(readError([] { PeriodPartnerConnectionsModel::fromJson(parseJson(u"{\"connections\":[3]}"_s)); }),
              u"connections must be an object."_s);
}

TEST(PeriodPartnerModelsTest, SnapshotReader_OrderOfChecksAndStrictParts)
{
    const QString today = u"{\"currentPhase\":\"luteal\",\"periodActive\":false,\"cycleDay\":null}"_s;
    // Rows with several faults fix the order of checks: the first lacks both today and calendar
    // and must name today. Dates are checked in two steps. "2025-6-01", Persian digits, slashes
    // and an added time fail on form and give "an ISO date"; "2025-02-30", month 00, month 13 and
    // year 0000 have the right form but name no day, and give "a valid ISO date". The permissions
    // row replaces the builder's object with one that lacks sharePain.
    const struct {
        QString json;
        QString message;
    } failures[] = {
        {periodSnapshotJson(QString(), QString(), u"[]"_s), u"today must be an object."_s},
        {periodSnapshotJson(today, QString(), u"[]"_s), u"calendar must be a list."_s},
        {periodSnapshotJson(today, u"[]"_s, u"{}"_s), u"dailyInsights must be a list."_s},
        {periodSnapshotJson(today, u"[]"_s, u"[]"_s,
                            u",\"permissions\":{\"shareCyclePhase\":true,"
                            u"\"sharePredictedPeriod\":true,\"shareGeneralCalendar\":true,"
                            u"\"shareMood\":true,\"shareSymptoms\":true}"_s),
         u"sharePain must be a boolean."_s},
        {periodSnapshotJson(u"{\"cycleDay\":\"3\"}"_s, u"[]"_s, u"[]"_s), u"cycleDay must be an integer."_s},
        {periodSnapshotJson(today, u"[]"_s, u"[]"_s,
                            u",\"prediction\":{\"mostLikelyStart\":\"2025-07-01\",\"windowStart\":\"2025-06-29\","
                            u"\"windowEnd\":\"2025-07-03\",\"confidence\":\"medium\",\"sourceCycleCount\":3.5}"_s),
         u"sourceCycleCount must be an integer."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-6-01\"}]"_s, u"[]"_s), u"startDate must be an ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-13-01\"}]"_s, u"[]"_s),
         u"startDate must be a valid ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-02-30\"}]"_s, u"[]"_s),
         u"startDate must be a valid ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"۲۰۲۵-۰۶-۰۱\"}]"_s, u"[]"_s),
         u"startDate must be an ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-06-01T00:00\"}]"_s, u"[]"_s),
         u"startDate must be an ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025/06/01\"}]"_s, u"[]"_s),
         u"startDate must be an ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"0000-01-01\"}]"_s, u"[]"_s),
         u"startDate must be a valid ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-00-10\"}]"_s, u"[]"_s),
         u"startDate must be a valid ISO date."_s},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-06-01\",\"nextCycleStartDate\":\"x\"}]"_s, u"[]"_s),
         u"nextCycleStartDate must be an ISO date."_s},
        {periodSnapshotJson(today, u"[]"_s, u"[{\"date\":\"2025-06-01\",\"moodTags\":[1]}]"_s),
         u"moodTags items must be strings."_s},
        {periodSnapshotJson(today, u"[]"_s, u"[{\"date\":\"2025-06-01\",\"symptoms\":[{\"intensity\":2}]}]"_s),
         u"intensity must be a string."_s},
        {periodSnapshotJson(today, u"[]"_s, u"[{\"date\":\"2025-06-01\",\"pain\":\"head\"}]"_s),
         u"pain must be a list."_s},
    };
    for (const auto &failure : failures) {
        // Each row goes through both readers, from the parsed value and straight from the bytes,
        // and both must stop at the same fault with the same words. A check added or moved in one
        // reader has to follow in the other.
        EXPECT_EQ(readError([&] { PeriodPartnerSnapshotModel::fromJson(parseJson(failure.json)); }), failure.message)
            << failure.json.toStdString();
        EXPECT_EQ(readError([&] { PeriodPartnerSnapshotModel::fromUtf8(failure.json.toUtf8()); }), failure.message)
            << failure.json.toStdString();
    }
}

// Every field the snapshot keeps, as text, to tell two reads apart.
QStringList periodSnapshotFields(const PeriodPartnerSnapshot &snapshot)
{
    // Present text is put in quotes and absent text becomes a dash, so an empty text and a missing
    // one give different fields.
    const auto text = [](const std::optional<QString> &value) { return value ? u"'"_s + *value + u"'"_s : u"-"_s; };
    const auto date = [](const std::optional<QDate> &value) { return value ? value->toString(Qt::ISODate) : u"-"_s; };
    QStringList fields{snapshot.connectionId, snapshot.generatedAt.toIso8601String(), text(snapshot.today.currentPhase),
                       snapshot.today.periodActive ? QString::number(*snapshot.today.periodActive) : u"-"_s,
                       snapshot.today.cycleDay ? QString::number(*snapshot.today.cycleDay) : u"-"_s};
    // An absent prediction adds no entry, so a snapshot with one and a snapshot without one differ
    // in the length of their lists.
    if (const auto &p = snapshot.prediction)
        fields << date(p->mostLikelyStart) + date(p->windowStart) + date(p->windowEnd) + text(p->confidence);
    for (const PeriodPartnerCalendarCycle &cycle : snapshot.calendar)
        fields << u"cycle "_s + date(cycle.startDate) + u".."_s + date(cycle.periodEndDate);
    for (const PeriodPartnerDailyInsight &insight : snapshot.dailyInsights) {
        QString day = u"day "_s + date(insight.date);
        // Empty and absent lists must not look alike. Empty tags give " tags []" and absent ones "
        // no tags"; an empty symptom or pain list adds nothing, while an absent one adds its " no
        // ..." text.
        day += insight.moodTags ? u" tags ["_s + insight.moodTags->join(u'|') + u"]"_s : u" no tags"_s;
        if (insight.symptoms)
            for (const PeriodPartnerSymptom &symptom : *insight.symptoms)
                day += u" symptom "_s + text(symptom.type);
        else
            day += u" no symptoms"_s;
        if (insight.pain)
            for (const PeriodPartnerPain &pain : *insight.pain)
                day += u" pain "_s + text(pain.location) + text(pain.intensity);
        else
            day += u" no pain"_s;
        fields << day;
    }
    return fields;
}

// The answer's bytes read through the JSON reader: what reads gives the snapshot of its parsed
// value; what is refused is refused with a FormatError whose message starts as given.
TEST(PeriodPartnerModelsTest, SnapshotFromBytes_ReadsOrRefusesLikeItsParsedValue)
{
    const QString today = u"{\"currentPhase\":\"luteal\",\"periodActive\":false,\"cycleDay\":4}"_s;
    const QString cycle = u"[{\"startDate\":\"2025-06-01\",\"periodEndDate\":\"2025-06-05\"}]"_s;
    // Puts a single insight into an otherwise good answer, so whatever is refused comes from that
    // insight.
    const auto withInsight = [&](const QString &insight) {
        return periodSnapshotJson(today, cycle, u"["_s + insight + u"]"_s).toUtf8();
    };
    // These members come before the three parts. A bad `calendar` passed here is overwritten by
    // the good one after it and the answer must still read, so the byte reader may not refuse a
    // repeated member on its first value alone.
    const auto withExtra = [&](const QString &extra) {
        return periodSnapshotJson(today, cycle, u"[]"_s, extra).toUtf8();
    };
    const auto withToday = [&](const QString &day) { return periodSnapshotJson(day, cycle, u"[]"_s).toUtf8(); };
    const QByteArray plain = periodSnapshotJson(today, cycle, u"[]"_s).toUtf8();
    // The id is swapped in the bytes, not in the QString, because ill-formed sequences such as a
    // lone 0xFF must reach the reader unchanged. Only the connection id is spelled "c1" with
    // quotes in this answer.
    const auto withId = [&](const QByteArray &id) { return QByteArray(plain).replace("\"c1\"", "\"" + id + "\""); };
    // The object is left open and without windowEnd on purpose: one case closes it at once and is
    // refused for the missing date, another adds the date first and reads.
    const QString prediction = u",\"prediction\":{\"mostLikelyStart\":\"2025-07-01\",\"windowStart\":\"2025-06-29\","
                               u"\"confidence\":\"medium\",\"sourceCycleCount\":3"_s;
    // 300 objects inside one another stay under the limit of 512 levels, even with the levels
    // around them. The 600 arrays below go past it, although the reader does not know the member
    // and would skip its value.
    QByteArray deep = u"{\"deep\":"_s.toUtf8().repeated(300) + "1" + QByteArray("}").repeated(300);
    QByteArray tooDeep = QByteArray("[").repeated(600) + QByteArray("]").repeated(600);
    // A null refusal marks a case that must read; the loop tells the two kinds apart by isNull.
    const QString reads;
    const QString invalid = u"Invalid JSON: "_s;
    // Some pairs are easy to confuse. Empty or blank bytes are refused as not being an object,
    // while a cut-off answer is an unexpected end. 1e2 is a whole number in value but not in form,
    // so it is no cycleDay; -0 and -3 are integers and read, as no range is checked. In 012 the
    // number ends after the 0, so the 1 stands where a comma or brace is expected. A number too
    // large for an integer is refused as a day, but an unknown member is refused only when it
    // overflows, as 1e999 does.
    const struct {
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {plain, reads},
        {"\xEF\xBB\xBF" + plain, reads},
        {" \r\n\t" + plain + "\n ", reads},
        {plain + "x", invalid + u"unexpected text after the value"_s},
        {plain + "{}", invalid + u"unexpected text after the value"_s},
        {plain.chopped(1), invalid + u"unexpected end of input"_s},
        {QByteArray(), u"response must be an object."_s},
        {"  ", u"response must be an object."_s},
        {"[]", u"response must be an object."_s},
        // Text that a byte reader decodes: escapes, a surrogate pair, U+FEFF at a run's start.
        {withInsight(uR"({"date":"2025-06-02","moodTags":["a\"b","\u0063alm","\ud83d\ude00","\ufefftired","\\"]})"_s),
         reads},
        {withInsight(u"{\"date\":\"2025-06-02\",\"moodTags\":[\"\uFEFF\",\"\uFEFFx\",\"\\n\uFEFF\",\"آرام\"]}"_s),
         reads},
        {withInsight(uR"({"date":"2025-06-02","moodTags":["\ud83d"]})"_s), invalid + u"unpaired surrogate"_s},
        {withInsight(uR"({"date":"2025-06-02","moodTags":["\udc00"]})"_s), invalid + u"unpaired surrogate"_s},
        {withInsight(uR"({"date":"2025-06-02","moodTags":["\x"]})"_s), invalid + u"invalid escape"_s},
        {withInsight(uR"({"date":"2025-06-02","moodTags":["\u00g1"]})"_s), invalid + u"invalid \\u escape"_s},
        {withInsight(u"{\"date\":\"2025-06-02\",\"moodTags\":[\"a\tb\"]}"_s), invalid + u"control character"_s},
        {withId(QByteArray("a\0b", 3)), invalid + u"control character"_s},
        {withId("\xFF"), invalid + u"ill-formed UTF-8"_s},
        {withId("\xC0\xAF"), invalid + u"ill-formed UTF-8"_s},
        {withId("\xED\xA0\x80"), invalid + u"ill-formed UTF-8"_s},
        {withId("\xF0\x9F\x98"), invalid + u"ill-formed UTF-8"_s},
        // Trimmed and blank texts, and a key written with an escape.
        {withInsight(uR"({"date":" 2025-06-02 ","symptoms":[{"type":"  "},{"type":" cramps "}]})"_s), reads},
        {withInsight(uR"({"d\u0061te":"2025-06-02","pain":[{"location":"head","intensity":null}]})"_s), reads},
        {withInsight(uR"({"date":"2025-06-02","pain":[{"location":"head"},3]})"_s), u"pain must be an object."_s},
        // Members of the wrong kind.
        {withExtra(u",\"connectionId\":7"_s), u"connectionId must be a non-empty string."_s},
        {withExtra(u",\"generatedAt\":\"\""_s), u"generatedAt must be a non-empty string."_s},
        {withToday(u"{\"periodActive\":\"yes\"}"_s), u"periodActive must be a boolean."_s},
        {periodSnapshotJson(today, u"[3]"_s, u"[]"_s).toUtf8(), u"calendar must be an object."_s},
        {withExtra(u",\"prediction\":[]"_s), u"prediction must be an object."_s},
        {withExtra(prediction + u"}"_s), u"windowEnd must be a non-empty string."_s},
        {withExtra(prediction + u",\"windowEnd\":\"2025-07-03\"}"_s), reads},
        // Numbers: only a JSON integer is a day; the others are checked for their form only.
        {withToday(u"{\"cycleDay\":3.5}"_s), u"cycleDay must be an integer."_s},
        {withToday(u"{\"cycleDay\":1e2}"_s), u"cycleDay must be an integer."_s},
        {withToday(u"{\"cycleDay\":-0}"_s), reads},
        {withToday(u"{\"cycleDay\":-3}"_s), reads},
        {withToday(u"{\"cycleDay\":012}"_s), invalid + u"expected ',' or '}'"_s},
        {withToday(u"{\"cycleDay\":99999999999999999999}"_s), u"cycleDay must be an integer."_s},
        {withExtra(u",\"n\":[3.5,1e2,-0,-12,0,1E-2]"_s), reads},
        {withExtra(u",\"n\":1e999"_s), invalid + u"number out of range"_s},
        {withExtra(u",\"n\":1."_s), invalid + u"invalid number"_s},
        {withExtra(u",\"n\":+1"_s), invalid + u"invalid literal"_s},
        {withExtra(u",\"n\":tru"_s), invalid + u"invalid literal"_s},
        // A repeated member keeps its last value (the extra members come before the parts).
        {periodSnapshotJson(u"{\"cycleDay\":5}"_s, cycle, u"[]"_s, u",\"today\":{\"cycleDay\":\"x\"}"_s).toUtf8(),
         reads},
        {withExtra(u",\"calendar\":[{\"startDate\":\"2025-13-01\"}]"_s), reads},
        {periodSnapshotJson(today, u"[{\"startDate\":\"2025-13-01\"}]"_s, u"[]"_s, u",\"calendar\":[]"_s).toUtf8(),
         u"startDate must be a valid ISO date."_s},
        {withInsight(uR"({"date":"bad","date":"2025-06-03","moodTags":[1],"moodTags":["calm"]})"_s), reads},
        // Members the reader does not know, nested deep and not so deep.
        {withExtra(u",\"x\":"_s + QString::fromUtf8(deep)), reads},
        {withExtra(u",\"x\":"_s + QString::fromUtf8(tooDeep)), invalid + u"nested deeper than 512 levels"_s},
        {withExtra(u",\"x\":{\"a\":[1,{\"b\":null}],}"_s), invalid + u"expected a member name"_s},
    };
    for (const auto &c : cases) {
        // The nested cases run to hundreds or thousands of bytes, so a failure prints only the
        // first 300.
        const std::string shown = c.bytes.left(300).toStdString();
        if (c.refusal.isNull()) {
            // The expected fields come from parsing the same bytes and reading the value, not from
            // a fixed list. These cases therefore hold the two readers together; the actual values
            // are checked in the tests on single snapshots.
            EXPECT_EQ(periodSnapshotFields(PeriodPartnerSnapshotModel::fromUtf8(c.bytes)),
                      periodSnapshotFields(PeriodPartnerSnapshotModel::fromJson(parseJsonUtf8(c.bytes))))
                << shown;
            continue;
        }
        const QString message = readError([&] { PeriodPartnerSnapshotModel::fromUtf8(c.bytes); });
        // Only the start is compared, which leaves the JSON reader free to add details after the
        // reason.
        EXPECT_TRUE(message.startsWith(c.refusal)) << shown << "\n" << message.toStdString();
    }
}

TEST(PeriodPartnerModelsTest, SnapshotReader_CivilDates_AbsentAndEmptyListsApart)
{
    // The two insights are set up against each other: the first has an empty moodTags and no
    // symptoms, the second a null moodTags and no pain. The second cycle has no end date.
    const PeriodPartnerSnapshot snapshot = PeriodPartnerSnapshotModel::fromJson(parseJson(periodSnapshotJson(
        u"{\"currentPhase\":\" \",\"periodActive\":true,\"cycleDay\":2}"_s,
        u"[{\"startDate\":\"2021-03-22\",\"periodEndDate\":\"2021-03-26\"},{\"startDate\":\"2021-04-19\"}]"_s,
        u"[{\"date\":\"2021-03-22\",\"moodTags\":[],\"pain\":[{\"location\":\"head\",\"intensity\":\"severe\"}]},"
        u"{\"date\":\"2021-03-23\",\"moodTags\":null,\"symptoms\":[{\"type\":\"cramps\"}]}]"_s,
        u",\"prediction\":{\"mostLikelyStart\":\"2021-04-19\",\"windowStart\":\"2021-04-17\","
        u"\"windowEnd\":\"2021-04-21\",\"confidence\":\"high\",\"sourceCycleCount\":4}"_s)));
    EXPECT_EQ(snapshot.connectionId, u"c1"_s);
    // A phase of one space is trimmed to nothing and then counts as absent.
    EXPECT_EQ(snapshot.today.currentPhase, std::nullopt);
    EXPECT_EQ(snapshot.today.periodActive, true);
    EXPECT_EQ(snapshot.today.cycleDay, 2);
    // The fatal form of the check ends the test here if there is no prediction, before the lines
    // below look inside it.
    ASSERT_TRUE(snapshot.prediction);
    EXPECT_EQ(snapshot.prediction->windowEnd, QDate(2021, 4, 21));
    EXPECT_EQ(snapshot.prediction->confidence, u"high"_s);
    ASSERT_EQ(snapshot.calendar.size(), 2);
    // Asia/Tehran has no midnight on 2021-03-22; the day stays that day.
    EXPECT_EQ(snapshot.calendar[0].startDate, QDate(2021, 3, 22));
    EXPECT_EQ(snapshot.calendar[0].periodEndDate, QDate(2021, 3, 26));
    EXPECT_EQ(snapshot.calendar[1].periodEndDate, std::nullopt);
    ASSERT_EQ(snapshot.dailyInsights.size(), 2);
    // An empty list stays an empty list, so "no tags recorded" can be told from "tags not given".
    EXPECT_EQ(snapshot.dailyInsights[0].moodTags, QStringList());
    EXPECT_EQ(snapshot.dailyInsights[0].symptoms, std::nullopt);
    ASSERT_TRUE(snapshot.dailyInsights[0].pain);
    EXPECT_EQ(snapshot.dailyInsights[0].pain->at(0).intensity, u"severe"_s);
    // An explicit null reads the same as a member left out, unlike the empty list of the first
    // insight.
    EXPECT_EQ(snapshot.dailyInsights[1].moodTags, std::nullopt);
    EXPECT_EQ(snapshot.dailyInsights[1].symptoms->at(0).type, u"cramps"_s);
}

// Values built in the program rather than parsed may hold typed lists: read like general ones.
TEST(PeriodPartnerModelsTest, SnapshotReader_TypedListsReadLikeGeneralOnes)
{
    // An empty `today` and two empty lists are enough for a readable snapshot, which makes this a
    // base where only the insight can fail.
    const Value parsed = parseJson(periodSnapshotJson(u"{}"_s, u"[]"_s, u"[]"_s));
    const auto withInsight = [&](const Value &insight) {
        ValueMap map = parsed.toMap();
        // Inserting under the existing key replaces the empty list of the parsed answer, so the
        // snapshot holds exactly the insight given.
        map.insert(Value(u"dailyInsights"_s), Value(ValueList{insight}));
        return Value(map);
    };
    const PeriodPartnerSnapshot snapshot = PeriodPartnerSnapshotModel::fromJson(withInsight(
        Value(ValueMap{{u"date"_s, u"2025-06-01"_s}, {u"moodTags"_s, Value::stringList({u"calm", u"tired"})}})));
    ASSERT_EQ(snapshot.dailyInsights.size(), 1);
    EXPECT_EQ(snapshot.dailyInsights[0].moodTags, (QStringList{u"calm"_s, u"tired"_s}));

    // Typed lists get no shortcut past the item checks. An integer list as moodTags fails on its
    // first item, and text or boolean lists fail where objects are expected, with the messages
    // that general lists give.
    const struct {
        Value insight;
        QString message;
    } failures[] = {
        {Value(ValueMap{{u"date"_s, u"2025-06-01"_s}, {u"moodTags"_s, Value::intList({1})}}),
         u"moodTags items must be strings."_s},
        {Value(ValueMap{{u"date"_s, u"2025-06-01"_s}, {u"symptoms"_s, Value::stringList({u"cramps"})}}),
         u"symptoms must be an object."_s},
        {Value(ValueMap{{u"date"_s, u"2025-06-01"_s}, {u"pain"_s, Value::boolList({true})}}),
         u"pain must be an object."_s},
    };
    for (const auto &failure : failures)
        EXPECT_EQ(readError([&] { PeriodPartnerSnapshotModel::fromJson(withInsight(failure.insight)); }),
                  failure.message)
            << failure.insight.debugString().toStdString();
}

// Runs the repository and its remote data source as they are, with only the client below them
// faked. Tests script answers on `api` and then read the recorded requests from it. `api` must be
// declared before `repository`, since members are initialized in that order and the repository's
// initializer uses it.
class PeriodPartnerApiTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
    PeriodPartnerRepositoryImpl repository{std::make_shared<VevuviPeriodPartnerRemoteDataSource>(api)};
};

TEST_F(PeriodPartnerApiTest, EachOperationSendsItsRequest_IdsEncoded)
{
    // The answers are scripted per method and path, so a request sent to another address would not
    // find its answer. The two DELETE calls have none scripted, and their results are not looked
    // at.
    const QString prefix = u"/api/v1/period/partner"_s;
    const Value connection = parseJson(periodConnectionJson({}));
    api->scriptBody(u"GET"_s, prefix + u"/connections"_s, parseJson(u"{\"connections\":[]}"_s));
    // The slash in the id "c/1" has to travel as %2F; unencoded it would split into two path
    // segments and name another resource.
    api->scriptBody(u"GET"_s, prefix + u"/connections/c%2F1/snapshot"_s,
                    parseJson(periodSnapshotJson(u"{}"_s, u"[]"_s, u"[]"_s)));
    api->scriptBody(u"POST"_s, prefix + u"/invites/accept"_s, connection);
    api->scriptBody(u"PATCH"_s, prefix + u"/connections/c%2F1/permissions"_s, connection);
    api->scriptBody(u"POST"_s, prefix + u"/sharing"_s, connection);

    // The order of these calls matters: the checks below pick requests by position, with
    // acceptInvite at 3, updatePermissions at 5 and enableSharingWithCurrentPartner at 6.
    EXPECT_TRUE(wait(repository.listConnections()).isEmpty());
    EXPECT_EQ(wait(repository.getSnapshot(u"c/1"_s)).connectionId, u"c1"_s);
    wait(repository.revokeConnection(u"c/1"_s));
    EXPECT_EQ(wait(repository.acceptInvite(u"abcd-efgh jkmn-pqrs"_s)).id, u"c1"_s);
    // The id is not trimmed before it is sent: both spaces of " i 1" appear in the path as %20.
    wait(repository.revokeInvite(u" i 1"_s));
    const PeriodPartnerPermissions phase{.shareCyclePhase = true};
    wait(repository.updatePermissions(u"c/1"_s, phase));
    wait(repository.enableSharingWithCurrentPartner(phase));

    QStringList sent;
    for (const HttpRequest &request : api->requests())
        sent << request.method + u" "_s + request.path;
    EXPECT_EQ(
        sent,
        (QStringList{u"GET "_s + prefix + u"/connections"_s, u"GET "_s + prefix + u"/connections/c%2F1/snapshot"_s,
                     u"DELETE "_s + prefix + u"/connections/c%2F1"_s, u"POST "_s + prefix + u"/invites/accept"_s,
                     u"DELETE "_s + prefix + u"/invites/%20i%201"_s,
                     u"PATCH "_s + prefix + u"/connections/c%2F1/permissions"_s, u"POST "_s + prefix + u"/sharing"_s}));
    // The invite code is brought to one form before sending: hyphens and spaces go and letters
    // become capitals, so "abcd-efgh jkmn-pqrs" is sent as ABCDEFGHJKMNPQRS.
    EXPECT_EQ(api->requests()[3].body, Value(ValueMap{{u"inviteCode"_s, u"ABCDEFGHJKMNPQRS"_s}}));
    const Value flags = PeriodPartnerPermissionsModel::toJson(phase);
    // The two calls wrap the same flags differently. The PATCH body is the flags object itself,
    // while the sharing request puts it under `permissions`.
    EXPECT_EQ(api->requests()[5].body, flags);
    EXPECT_EQ(api->requests()[6].body, Value(ValueMap{{u"permissions"_s, flags}}));
    // Writing and reading back must agree, including the flags left false by default.
    EXPECT_EQ(PeriodPartnerPermissionsModel::fromJson(flags), phase);
}

TEST_F(PeriodPartnerApiTest, BlankIdSendsNothing_MalformedAnswerIsMalformedResponse)
{
    // A blank id is caught in the repository as a validation error, before a request is made; the
    // empty request list below proves it.
    const ValidationException error =
        testing::expectThrows<ValidationException>([&] { wait(repository.getSnapshot(u"  "_s)); });
    EXPECT_EQ(error.message(), u"شناسه اتصال معتبر نیست."_s);
    EXPECT_TRUE(api->requests().isEmpty());

    // The answer is valid JSON but lacks `calendar`. The reader's FormatError must not reach the
    // caller as such; it arrives as a NetworkException of the malformedResponse kind.
    api->scriptBody(u"GET"_s, u"/api/v1/period/partner/connections/c1/snapshot"_s,
                    parseJson(periodSnapshotJson(u"{}"_s, QString(), u"[]"_s)));
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { wait(repository.getSnapshot(u"c1"_s)); }).kind(),
              NetworkFailureKind::malformedResponse);
}

// The snapshot is asked for as bytes and read from them; bytes that are not JSON are a malformed answer.
TEST_F(PeriodPartnerApiTest, TheSnapshotIsReadFromTheAnswersBytes)
{
    const QString path = u"/api/v1/period/partner/connections/c1/snapshot"_s;
    // Two answers are scripted for the same path and are used up in order: the first call gets the
    // whole snapshot, the second the cut-off one.
    api->scriptBody(u"GET"_s, path, Value::bytes(periodSnapshotJson(u"{\"cycleDay\":7}"_s, u"[]"_s, u"[]"_s).toUtf8()));
    api->scriptBody(u"GET"_s, path, Value::bytes(QByteArray("{\"connectionId\":")));
    const PeriodPartnerSnapshot snapshot = wait(repository.getSnapshot(u"c1"_s));
    EXPECT_EQ(snapshot.today.cycleDay, 7);
    // Counted before the second call, so reading one snapshot is shown to take exactly one
    // request.
    ASSERT_EQ(api->requests().size(), 1);
    EXPECT_EQ(api->requests()[0].responseType, HttpResponseType::bytes);
    // Bytes that break off after a member name end in the same kind of failure as well-formed JSON
    // with a missing part, so callers have one case to handle.
    EXPECT_EQ(testing::expectThrows<NetworkException>([&] { wait(repository.getSnapshot(u"c1"_s)); }).kind(),
              NetworkFailureKind::malformedResponse);
}

} // namespace
} // namespace vevuvi
