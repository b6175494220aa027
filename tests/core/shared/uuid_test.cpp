/*
 * Checks the text layout, ordering and uniqueness of generated ids, plus the random bytes helper.
 * Most ordering tests feed UuidV7Generator made-up millisecond times, so clock steps and full
 * counters can be reproduced without waiting. Ids are compared as plain strings: they have a fixed
 * width and lower-case hex digits, so text order equals numeric order. The generator keeps state
 * between calls, which is why each test makes its own.
 */
#include "core/shared/uuid.h"

#include "core/errors/core_error.h"
#include "core/shared/secure_random.h"
#include "core/shared/uuid_service.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The 13th hex digit is the version; the 17th holds the variant bits 10 (8, 9, a or b).
void expectLayout(const QString &id, QChar version)
{
    // A fatal check, because the at() calls below need the full length. It leaves this helper but
    // not the calling test.
    ASSERT_TRUE(isCanonicalUuid(id)) << id.toStdString();
    // Counted from zero with the hyphens included: 12 digits and 2 hyphens precede the version at
    // 14, and 16 digits and 3 hyphens precede the variant at 19.
    EXPECT_EQ(id.at(14), version) << id.toStdString();
    EXPECT_TRUE(QStringView(u"89ab").contains(id.at(19))) << id.toStdString();
}

// Joins the first 8 hex digits with the 4 after the hyphen. These 12 digits are the 48-bit
// millisecond time, which fits a qint64.
qint64 timeField(const QString &id)
{
    return QString(id.left(8) + id.mid(9, 4)).toLongLong(nullptr, 16);
}

TEST(Uuid, V4AndV7_HaveVersionAndVariantAndAreUnique)
{
    QSet<QString> seen;
    for (int i = 0; i < 5000; ++i) {
        const QString v4 = uuidV4();
        const QString v7 = uuidV7();
        expectLayout(v4, u'4');
        expectLayout(v7, u'7');
        seen.insert(v4);
        seen.insert(v7);
    }
    // Both versions share one set: 5000 rounds of two ids give 10000 entries if none repeats.
    EXPECT_EQ(seen.size(), 10000);
}

TEST(Uuid, V7_CarriesTheUnixMilliseconds)
{
    UuidV7Generator generator;
    const qint64 ms = 1'710'923'400'123; // 2024-03-20T08:30:00.123Z
    const QString id = generator.next(ms);
    EXPECT_EQ(timeField(id), ms);
    EXPECT_TRUE(id.startsWith(u"018e5afb-43bb-7"_s)) << id.toStdString();
    EXPECT_EQ(timeField(generator.next(0)), ms); // never back
    // A fresh generator has no earlier time to hold on to, so the result shows the negative input
    // being raised to 0.
    EXPECT_EQ(timeField(UuidV7Generator().next(-5)), 0);
}

TEST(Uuid, V7_SameMillisecond_SortsInCreationOrder)
{
    UuidV7Generator generator;
    // More ids than the counter holds in one millisecond: the time field moves ahead.
    QStringList ids;
    for (int i = 0; i < 10000; ++i)
        ids.append(generator.next(1'700'000'000'000));
    // Strictly less, so a repeated id fails as well as one out of order.
    for (qsizetype i = 1; i < ids.size(); ++i)
        ASSERT_LT(ids[i - 1], ids[i]) << "at " << i;
    EXPECT_GT(timeField(ids.last()), 1'700'000'000'000);
    for (const QString &id : ids)
        expectLayout(id, u'7');
}

TEST(Uuid, V7_ClockSteppingBack_NeverGoesBackwards)
{
    UuidV7Generator generator;
    // The later of the new time and the last one used counts: 4'000 and 1'000 stay at 5'000, 3'000
    // stays at 5'001, and the closing 8'999 stays at 9'000.
    const qint64 times[] = {5'000, 5'000, 4'000, 1'000, 5'000, 5'001, 5'001, 3'000, 9'000, 8'999};
    QString previous;
    for (qint64 t : times) {
        const QString id = generator.next(t);
        // In the first round previous is empty and sorts before any id, so the loop needs no
        // special start.
        EXPECT_LT(previous, id) << "time " << t;
        previous = id;
    }
    // A later millisecond wins over everything before it.
    EXPECT_EQ(timeField(previous), 9'000);
}

TEST(Uuid, V7_ManyThreads_GiveUniqueIds)
{
    UuidV7Generator generator;
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    // Sized before the threads start. Each thread then appends to its own list, and the generator
    // is the one object they share.
    std::vector<QStringList> perThread(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // All threads ask for the same millisecond, so differing times cannot hide a clash
            // between two calls.
            for (int i = 0; i < kEach; ++i)
                perThread[std::size_t(t)].append(generator.next(42));
        });
    }
    for (auto &thread : threads)
        thread.join();
    QSet<QString> all;
    for (const QStringList &ids : perThread) {
        // Each thread sees its own ids rising.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        for (const QString &id : ids)
            all.insert(id);
    }
    EXPECT_EQ(all.size(), kThreads * kEach);
}

TEST(Uuid, IsCanonical_RejectsNearMisses)
{
    EXPECT_TRUE(isCanonicalUuid(u"0189f7a2-1c3b-7def-8abc-0123456789ab"));
    // Each entry breaks one rule: upper case, no hyphens, one digit short, one too many, a wrong
    // separator, and a letter beyond f.
    const QStringView bad[] = {
        u"0189F7A2-1C3B-7DEF-8ABC-0123456789AB", u"0189f7a21c3b7def8abc0123456789ab",
        u"0189f7a2-1c3b-7def-8abc-0123456789a",  u"0189f7a2-1c3b-7def-8abc-0123456789abc",
        u"0189f7a2_1c3b-7def-8abc-0123456789ab", u"0189f7a2-1c3b-7def-8abc-0123456789ag",
    };
    for (QStringView text : bad)
        EXPECT_FALSE(isCanonicalUuid(text)) << text.toString().toStdString();
}

TEST(UuidService, Default_GivesV4AndSortableV7)
{
    const auto service = DefaultUuidService::shared();
    expectLayout(service->generate(), u'4');
    QString previous = service->generateSortable();
    for (int i = 0; i < 200; ++i) {
        const QString next = service->generateSortable();
        expectLayout(next, u'7');
        // Many of these calls fall within one real millisecond, so the order cannot rest on the
        // clock alone.
        EXPECT_LT(previous, next);
        previous = next;
    }
}

TEST(SecureRandom, Bytes_HaveTheLengthAskedAndVary)
{
    // Zero is a valid length and gives an empty array, while a negative one is refused at the end
    // of this test.
    EXPECT_TRUE(secureRandomBytes(0).isEmpty());
    const QByteArray a = secureRandomBytes(32);
    const QByteArray b = secureRandomBytes(32);
    EXPECT_EQ(a.size(), 32);
    // Two draws of 32 random bytes are equal with a chance of 1 in 2 to the power of 256, so this
    // does not fail by accident.
    EXPECT_NE(a, b);
    EXPECT_NE(a, QByteArray(32, '\0'));
    EXPECT_THROW(secureRandomBytes(-1), ArgumentError);
}

} // namespace
} // namespace vevuvi
