// The title rules of create and update: what is refused with which message, and what is
// stored in place of what was typed.
#include "features/notes/domain/usecases/note_use_cases.h"

#include "core/errors/app_exception.h"
#include "features/notes/in_memory_note_repository.h"
#include "features/notes/note_samples.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Each row runs through both create and update, so one table holds the rules for the two
// operations.
struct TitleCase {
    const char *name;
    QString typed;
    // The stored title; none when the note is refused.
    std::optional<QString> stored;
    // Besides being the expected text, this steers the checks: `kInvalid` also demands a field
    // error, and `kBlank` picks the separate path in the update test. It is empty when a title is
    // stored.
    QString message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `TitleCase`; without it a failure would print the row's raw bytes.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString kInvalid = u"عنوان شامل نویسهٔ نامعتبر است."_s;
const QString kBlank = u"یادداشت نمی‌تواند کاملاً خالی باشد."_s;

class NoteTitleTest : public ::testing::TestWithParam<TitleCase> {
protected:
    // The outcome of one operation: the stored title, or the refusal's message.
    void expectOutcome(const std::function<Note()> &run, int writesBefore)
    {
        const TitleCase &c = GetParam();
        // A throw from `run()` here is not caught, so an unexpected refusal fails the test. The
        // write count must rise by exactly one.
        if (c.stored) {
            EXPECT_EQ(run().title(), *c.stored);
            EXPECT_EQ(repository->writes, writesBefore + 1);
            return;
        }
        try {
            run();
            // ADD_FAILURE records the failure and carries on, so the write count below is still
            // checked. Exceptions of other types pass the handler and fail the test.
            ADD_FAILURE() << "stored";
        } catch (const ValidationException &e) {
            EXPECT_PERSIAN_EQ(e.message(), c.message);
            if (c.message == kInvalid)
                EXPECT_EQ(e.fieldErrors().fields(), QStringList{u"title"_s});
        }
        // A refusal has to come before the repository is changed.
        EXPECT_EQ(repository->writes, writesBefore);
    }

    std::shared_ptr<testing::InMemoryNoteRepository> repository = std::make_shared<testing::InMemoryNoteRepository>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
};

TEST_P(NoteTitleTest, CreateWithAnEmptyBody)
{
    // The body is left out, so the title alone decides whether the note is blank.
    const CreateNote create(repository, std::make_shared<testing::FakeUuidService>(), clock);
    expectOutcome([&] { return create({.title = GetParam().typed}); }, 0);
}

TEST_P(NoteTitleTest, UpdateWithABody)
{
    // The note must already be present, since the repository refuses to update an unknown id.
    // Assigning the list directly does not raise `writes`, which is why 0 is passed below.
    repository->notes = {testing::sampleNote(u"n1"_s, u"old"_s, u"body"_s)};
    const UpdateNote update(repository, clock);
    const Note edited = repository->notes[0].copyWith({.title = GetParam().typed});
    // With a body a blank title is allowed, so only the character rules can refuse.
    if (GetParam().message == kBlank) {
        // Qt compares a null and an empty QString as equal, so either satisfies this.
        EXPECT_EQ(update(edited).title(), QString());
        return;
    }
    expectOutcome([&] { return update(edited); }, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, NoteTitleTest,
    ::testing::Values(
        TitleCase{"plain_trimmed", u"  ایده  "_s, u"ایده"_s, {}},
        TitleCase{"tab_and_line_breaks_kept_inside", u"a\tb\r\nc"_s, u"a\tb\r\nc"_s, {}},
        TitleCase{"five_thousand_kept_whole", QString(5000, u'ن'), QString(5000, u'ن'), {}},
        TitleCase{
            "pair_kept", u"a"_s + QString::fromUcs4(U"\U0001F600"), u"a"_s + QString::fromUcs4(U"\U0001F600"), {}},
        TitleCase{"nul", u"a"_s + QChar(0) + u"b"_s, std::nullopt, kInvalid},
        TitleCase{"unit_separator", u"a\u001F"_s, std::nullopt, kInvalid},
        TitleCase{"vertical_tab_inside", u"a\u000Bb"_s, std::nullopt, kInvalid},
        TitleCase{"delete", u"\u007Fa"_s, std::nullopt, kInvalid},
        TitleCase{"lone_high_surrogate", u"a"_s + QChar(0xD83D), std::nullopt, kInvalid},
        TitleCase{"lone_low_surrogate", QChar(0xDE00) + u"a"_s, std::nullopt, kInvalid},
        TitleCase{"swapped_pair", QString(QChar(0xDE00)) + QChar(0xD83D), std::nullopt, kInvalid},
        TitleCase{"bidi_controls_dropped", u"\u202Bخرید\u202C \u2067نان\u2069"_s, u"خرید نان"_s, {}},
        TitleCase{
            "every_bidi_control_dropped", u"\u202A\u202B\u202C\u202Dx\u202E\u2066\u2067\u2068\u2069"_s, u"x"_s, {}},
        TitleCase{"override_alone_is_blank", u"\u202E"_s, std::nullopt, kBlank}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
