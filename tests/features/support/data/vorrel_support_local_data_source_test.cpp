// The support caches and drafts over a temporary store: their keys, envelopes, what reads as
// absent and how unknown values are written.
#include "features/support/data/vorrel_support_local_data_source.h"

#include "core/database/database_boxes.h"
#include "features/support/data/support_models.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// A complete ticket whose optional instants are left empty. lastMessageAt has milliseconds and
// microseconds, which gives the read-back comparisons a sub-second part to carry through the
// store. Only the id differs between two of these tickets.
SupportTicket cachedTicket(const QString &id)
{
    SupportTicket t;
    t.ticketId = id;
    t.subject = u"پرداخت"_s;
    t.category = SupportTicketCategory::billing;
    t.status = SupportTicketStatus::waitingAdmin;
    t.priority = SupportTicketPriority::normal;
    t.version = 2;
    t.lastMessageAt = DateTime::utc(2025, 6, 15, 6, 30, 0, 123, 456);
    t.createdAt = DateTime::utc(2025, 6, 14);
    t.updatedAt = DateTime::utc(2025, 6, 15);
    return t;
}

class SupportLocalDataSourceTest : public testing::StoreScopeFixture {
protected:
    // initialize() comes first, as the data source is then built on the fixture's database and
    // clock.
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelSupportLocalDataSource>(database, clock);
    }

    // Reads an entry as it lies in the store, without the data source's envelope checks. The
    // identifier is the short form, so "ticket.t1" is looked up as "support.v1::ticket.t1".
    std::optional<Value> stored(const char16_t *box, const QString &identifier) const
    {
        return database->get(QString::fromUtf16(box), Value(VorrelSupportLocalDataSource::key(identifier)));
    }

    // Puts a value under the data source's own key without going through it, to stand for an entry
    // written by someone else or in another shape.
    void storeRaw(const char16_t *box, const QString &identifier, const Value &value)
    {
        database->put(QString::fromUtf16(box), Value(VorrelSupportLocalDataSource::key(identifier)), value, true);
    }

    std::shared_ptr<VorrelSupportLocalDataSource> local;
};

TEST(SupportTicketPageKeyTest, SortsTheFilterAndDropsUnknown)
{
    using S = SupportTicketStatus;
    // The statuses are sorted by their API text, which puts closed before open and open before
    // waiting_user. Two sets with the same members thus share one page. Unknown is dropped, and a
    // filter of nothing but unknown ends up on the same page as no filter.
    const QList<std::pair<QSet<S>, QString>> cases = {
        {{}, u"tickets.all"_s},
        {{S::unknown}, u"tickets.all"_s},
        {{S::waitingUser, S::open}, u"tickets.open-waiting_user"_s},
        {{S::open, S::waitingUser}, u"tickets.open-waiting_user"_s},
        {{S::open, S::closed}, u"tickets.closed-open"_s},
        {{S::open, S::unknown}, u"tickets.open"_s},
    };
    for (const auto &[statuses, identifier] : cases)
        EXPECT_EQ(VorrelSupportLocalDataSource::ticketPageIdentifier(statuses), identifier);
    // The prefix is added in one place, and both draft and cache entries are found through it.
    EXPECT_EQ(VorrelSupportLocalDataSource::key(u"tickets.all"_s), u"support.v1::tickets.all"_s);
}

TEST_F(SupportLocalDataSourceTest, EntriesReadBackFromTheirEnvelopes)
{
    const SupportTicketPage page{{cachedTicket(u"t1"_s), cachedTicket(u"t2"_s)}, true};
    // Written with the statuses in one order and read with them in the other: both lead to
    // "tickets.closed-open".
    wait(local->cacheTicketPage({SupportTicketStatus::open, SupportTicketStatus::closed}, page));
    EXPECT_EQ(local->readTicketPage({SupportTicketStatus::closed, SupportTicketStatus::open}), page);
    EXPECT_EQ(local->readTicketPage({}), std::nullopt) << "each filter has its own page";

    // The raw entry shows what surrounds the payload: a whole-number schema version and the time
    // of writing as text.
    const std::optional<Value> envelope = stored(DatabaseBoxes::cache, u"tickets.closed-open"_s);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->get(Value(u"schemaVersion"_s)), Value(qint64(1)));
    EXPECT_TRUE(envelope->get(Value(u"savedAt"_s)).isString());

    const SupportTicketDetail detail{cachedTicket(u"t1"_s), u"m9"_s, DateTime::utc(2025, 6, 15, 7)};
    wait(local->cacheTicketDetail(detail));
    EXPECT_EQ(local->readTicketDetail(u"t1"_s), detail);

    SupportMessage m{u"m1"_s,   SupportSenderType::admin,  std::nullopt, std::nullopt,
                     u"سلام"_s, DateTime::utc(2025, 6, 15)};
    wait(local->cacheMessages(u"t1"_s, SupportMessagePage{{m}, false}));
    EXPECT_EQ(local->readMessages(u"t1"_s), (SupportMessagePage{{m}, false}));
    // Message lists are kept per ticket, so caching one for t1 leaves t2 without an entry.
    EXPECT_EQ(local->readMessages(u"t2"_s), std::nullopt);
}

TEST_F(SupportLocalDataSourceTest, UnknownValuesAreWrittenAsTheirDefaults)
{
    // The detail that comes back differs from the one given: the unknown status returns as open
    // and the unknown category as other. A reader of the cache cannot tell these from real values.
    SupportTicket t = cachedTicket(u"t1"_s);
    t.status = SupportTicketStatus::unknown;
    t.category = SupportTicketCategory::unknown;
    wait(local->cacheTicketDetail(SupportTicketDetail{t, std::nullopt, std::nullopt}));
    const std::optional<SupportTicketDetail> back = local->readTicketDetail(u"t1"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticket.status, SupportTicketStatus::open);
    EXPECT_EQ(back->ticket.category, SupportTicketCategory::other);
}

TEST_F(SupportLocalDataSourceTest, ADetailIsWrittenOnlyWhenItDiffersFromTheCachedOne)
{
    // The clock moves with every read, so the envelope's "savedAt" tells whether a write happened.
    const SupportTicketDetail cached{cachedTicket(u"t1"_s), u"m9"_s, DateTime::utc(2025, 6, 15, 7)};
    // Gives a null value when there is no entry, which the isString() assertion below catches
    // before two absent entries could compare as equal.
    const auto savedAt = [&] {
        const std::optional<Value> envelope = stored(DatabaseBoxes::cache, u"ticket.t1"_s);
        return envelope ? envelope->get(Value(u"savedAt"_s)) : Value();
    };
    // Each row starts from a copy of the cached detail and alters one thing, so a failing row
    // points to the field that the comparison missed.
    const auto changed = [&](const std::function<void(SupportTicketDetail &)> &change) {
        SupportTicketDetail d = cached;
        change(d);
        return d;
    };
    struct Case {
        const char *name;
        SupportTicketDetail next;
        bool written;
    };
    SupportTicket unknownStatus = cachedTicket(u"t1"_s);
    unknownStatus.status = SupportTicketStatus::unknown;
    // Every difference counts, whether it lies in the read marker or in the ticket, and whether a
    // value is replaced or cleared. Only the identical detail is left unwritten.
    const QList<Case> cases = {
        {"the same detail", cached, false},
        {"a new read marker", changed([](auto &d) { d.lastReadMessageId = u"m10"_s; }), true},
        {"the read marker gone", changed([](auto &d) { d.lastReadAt.reset(); }), true},
        {"an admin answer", changed([](auto &d) { d.ticket.lastAdminMessageAt = DateTime::utc(2025, 6, 15, 8); }),
         true},
        {"a new status", changed([](auto &d) { d.ticket.status = SupportTicketStatus::waitingUser; }), true},
        {"a later message", changed([](auto &d) { d.ticket.lastMessageAt = DateTime::utc(2025, 6, 15, 9); }), true},
        {"a new version", changed([](auto &d) { d.ticket.version = 3; }), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the starting detail back, as the row before may have left its own. The timestamp is
        // taken after this write, so a later change can come only from the second call.
        wait(local->cacheTicketDetail(cached));
        const Value before = savedAt();
        ASSERT_TRUE(before.isString());
        wait(local->cacheTicketDetail(c.next));
        EXPECT_EQ(savedAt() != before, c.written);
        // Holds for rows with and without a write: a skipped write must leave an entry equal to
        // what was asked for.
        EXPECT_EQ(local->readTicketDetail(u"t1"_s), c.next);
        EXPECT_EQ(local->pendingWriteCount(), 0);
    }

    // An unknown status is cached as "open": sending it again changes nothing stored.
    wait(local->cacheTicketDetail(SupportTicketDetail{unknownStatus, std::nullopt, std::nullopt}));
    // Skipping the next write requires a comparison in the stored form. Comparing the unknown
    // status with the open that reads back would find a difference each time and write again.
    const Value first = savedAt();
    wait(local->cacheTicketDetail(SupportTicketDetail{unknownStatus, std::nullopt, std::nullopt}));
    EXPECT_EQ(savedAt(), first);

    // An entry changed by another writer since this one last wrote it is written again.
    wait(local->cacheTicketDetail(cached));
    // The data source's own last write was the unchanged detail. If it compared with a memory of
    // that instead of the store, the call below would be skipped and m11 would stay.
    SupportTicketDetail elsewhere = cached;
    elsewhere.lastReadMessageId = u"m11"_s;
    storeRaw(DatabaseBoxes::cache, u"ticket.t1"_s,
             Value::map(ValueMap{{Value(u"schemaVersion"_s), Value(qint64(1))},
                                 {Value(u"savedAt"_s), Value(u"2025-06-15T06:30:00.000Z"_s)},
                                 {Value(u"payload"_s), SupportTicketDetailModel::toJson(elsewhere)}}));
    // Makes sure that the foreign entry is readable, so that the rewrite below happens because of
    // its content and not because of its envelope.
    ASSERT_EQ(local->readTicketDetail(u"t1"_s), elsewhere);
    wait(local->cacheTicketDetail(cached));
    EXPECT_EQ(local->readTicketDetail(u"t1"_s), cached);

    // What the cache cannot read (another schema) is replaced, even with the same payload.
    storeRaw(DatabaseBoxes::cache, u"ticket.t1"_s,
             Value::map(ValueMap{{Value(u"schemaVersion"_s), Value(qint64(2))},
                                 {Value(u"savedAt"_s), Value(u"2025-06-15T06:30:00.000Z"_s)},
                                 {Value(u"payload"_s), SupportTicketDetailModel::toJson(cached)}}));
    // The payload equals the new detail, but schema 2 reads as absent, so there is nothing to
    // compare with and the entry is written.
    wait(local->cacheTicketDetail(cached));
    EXPECT_EQ(local->readTicketDetail(u"t1"_s), cached);
    // The fixed time of the raw entry has gone, which shows that the whole envelope was replaced.
    EXPECT_NE(savedAt(), Value(u"2025-06-15T06:30:00.000Z"_s));
}

TEST_F(SupportLocalDataSourceTest, ATicketPageIsWrittenOnlyWhenItDiffersFromTheCachedOne)
{
    // The empty filter is used throughout, so the entry is "tickets.all".
    const SupportTicketPage cached{{cachedTicket(u"t1"_s), cachedTicket(u"t2"_s)}, true};
    const auto savedAt = [&] {
        const std::optional<Value> envelope = stored(DatabaseBoxes::cache, u"tickets.all"_s);
        return envelope ? envelope->get(Value(u"savedAt"_s)) : Value();
    };
    SupportTicketPage noMore = cached;
    noMore.hasMore = false;
    SupportTicketPage answered = cached;
    // Changes one field of the second ticket, so the comparison has to go into each ticket and not
    // stop at ids or the number of tickets.
    answered.tickets[1].lastAdminMessageAt = DateTime::utc(2025, 6, 15, 8);
    SupportTicketPage reordered = cached;
    // The same two tickets in another order make a different page, since the order is part of what
    // a list shows.
    std::swap(reordered.tickets[0], reordered.tickets[1]);
    SupportTicketPage longer = cached;
    longer.tickets.append(cachedTicket(u"t3"_s));
    struct Case {
        const char *name;
        SupportTicketPage next;
        bool written;
    };
    const QList<Case> cases = {
        {"the same page", cached, false},   {"no more pages", noMore, true},   {"an answered ticket", answered, true},
        {"another order", reordered, true}, {"one ticket more", longer, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting page before each row, so that the row's own write is the only one
        // measured.
        wait(local->cacheTicketPage({}, cached));
        const Value before = savedAt();
        ASSERT_TRUE(before.isString());
        wait(local->cacheTicketPage({}, c.next));
        EXPECT_EQ(savedAt() != before, c.written);
        EXPECT_EQ(local->readTicketPage({}), c.next);
    }
}

TEST_F(SupportLocalDataSourceTest, ForeignEnvelopesReadAsAbsent)
{
    // A payload that is good by itself. The first three rows below use it, so they fail for what
    // surrounds it.
    const Value goodPayload = SupportTicketDetailModel::toJson(SupportTicketDetail{cachedTicket(u"t1"_s), {}, {}});
    // Builds an envelope with a fixed time, leaving the version and the payload to the row.
    const auto envelope = [](Value version, Value payload) {
        return Value::map(ValueMap{{Value(u"schemaVersion"_s), std::move(version)},
                                   {Value(u"savedAt"_s), Value(u"2025-06-15T06:30:00.000Z"_s)},
                                   {Value(u"payload"_s), std::move(payload)}});
    };
    // Each row departs in one way from what can be read: another version, the version as the text
    // "1" instead of a number, a payload that is a list, a value that is no envelope at all, and a
    // payload whose ticket has no fields. None of them throws; the reader gets an empty optional,
    // the same as for an entry that does not exist.
    const QList<std::pair<const char *, Value>> cases = {
        {"schema 2", envelope(Value(qint64(2)), goodPayload)},
        {"schema as text", envelope(Value(u"1"_s), goodPayload)},
        {"payload a list", envelope(Value(qint64(1)), Value::list({goodPayload}))},
        {"not a map", Value(u"ticket"_s)},
        {"ticket without subject",
         envelope(Value(qint64(1)), Value::map(ValueMap{{Value(u"ticket"_s), Value::map(ValueMap{})}}))},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(name);
        storeRaw(DatabaseBoxes::cache, u"ticket.t1"_s, value);
        EXPECT_EQ(local->readTicketDetail(u"t1"_s), std::nullopt);
    }
    // The counterpart to the rows above: the same key and payload with version 1 do read, so the
    // refusals came from the changes made in those rows.
    storeRaw(DatabaseBoxes::cache, u"ticket.t1"_s, envelope(Value(qint64(1)), goodPayload));
    EXPECT_TRUE(local->readTicketDetail(u"t1"_s));

    // One message without its instant spoils the whole cached list.
    const Value messages = Value::map(
        ValueMap{{Value(u"messages"_s), Value::list({Value::map(ValueMap{{Value(u"messageId"_s), Value(u"m1"_s)}})})},
                 {Value(u"hasMore"_s), Value(false)}});
    storeRaw(DatabaseBoxes::cache, u"messages.t1"_s, envelope(Value(qint64(1)), messages));
    EXPECT_EQ(local->readMessages(u"t1"_s), std::nullopt);
}

TEST_F(SupportLocalDataSourceTest, DraftsLiveInThePreferencesAndGoWithAFlush)
{
    EXPECT_EQ(local->readCreateDraft(), std::nullopt);
    const SupportCreateDraft draft{u"ورود"_s, SupportTicketCategory::account, u"نمی‌توانم وارد شوم"_s};
    wait(local->saveCreateDraft(draft));
    EXPECT_EQ(local->readCreateDraft(), draft);
    // Drafts use the same key scheme as the cache but lie in the preferences box. Looking in both
    // boxes shows that no copy is left in the cache.
    EXPECT_TRUE(stored(DatabaseBoxes::preferences, u"draft.create"_s));
    EXPECT_FALSE(stored(DatabaseBoxes::cache, u"draft.create"_s));
    wait(local->deleteCreateDraft());
    EXPECT_EQ(local->readCreateDraft(), std::nullopt);
    // Deleting removes the entry itself instead of storing an empty draft, so reading gives an
    // empty optional and not blank texts.
    EXPECT_FALSE(stored(DatabaseBoxes::preferences, u"draft.create"_s));

    // A draft without its category (or with an unknown one) reads as unknown with empty texts.
    storeRaw(DatabaseBoxes::preferences, u"draft.create"_s,
             Value::map(ValueMap{{Value(u"schemaVersion"_s), Value(qint64(1))},
                                 {Value(u"payload"_s), Value::map(ValueMap{{Value(u"subject"_s), Value(u"س"_s)}})}}));
    // The raw envelope has no savedAt and still reads, so a draft does not depend on it. Missing
    // parts of the payload are filled in: the category as unknown and the message as an empty
    // text.
    EXPECT_EQ(local->readCreateDraft(), (SupportCreateDraft{u"س"_s, SupportTicketCategory::unknown, QString()}));
    // Unlike the category of a cached ticket, which turns into other, an unknown category in a
    // draft stays unknown through writing and reading.
    wait(local->saveCreateDraft(SupportCreateDraft{u"س"_s, SupportTicketCategory::unknown, u"م"_s}));
    EXPECT_EQ(local->readCreateDraft()->category, SupportTicketCategory::unknown);

    // Message drafts are kept per ticket under "draft.message." and the ticket's id, separate from
    // the single draft for a new ticket.
    wait(local->saveMessageDraft(u"t1"_s, u"پیام نیمه‌کاره"_s));
    EXPECT_EQ(local->readMessageDraft(u"t1"_s), u"پیام نیمه‌کاره"_s);
    EXPECT_EQ(local->readMessageDraft(u"t2"_s), std::nullopt);
    EXPECT_TRUE(stored(DatabaseBoxes::preferences, u"draft.message.t1"_s));
    wait(local->deleteMessageDraft(u"t1"_s));
    EXPECT_EQ(local->readMessageDraft(u"t1"_s), std::nullopt);
}

TEST_F(SupportLocalDataSourceTest, AWriteHasFinishedBeforeTheSwitchWaitEnds)
{
    // An empty list is a real entry, different from the empty optional of a ticket with nothing
    // cached. Its hasMore flag is kept as well.
    wait(local->cacheMessages(u"t1"_s, SupportMessagePage{{}, true}));
    EXPECT_EQ(local->pendingWriteCount(), 0);
    // With no write pending the wait comes to an end, and it leaves the cached messages in place.
    wait(local->prepareForAccountSwitch());
    EXPECT_EQ(local->readMessages(u"t1"_s), (SupportMessagePage{{}, true}));
}

} // namespace
} // namespace vevuvi
