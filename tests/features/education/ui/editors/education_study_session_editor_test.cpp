// The study editor keeps what was not touched: a topic fix leaves the recorded time as it was,
// and new minutes are written when typed; a manual study is moved to the time picked for it.
#include "features/education/ui/editors/education_study_session_editor.h"

#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/editors/education_performed_at_field.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Edits a stored study session and compares what comes back from the repository with what was
// there before. A test puts one study in the repository, hands the same copy to an editor, changes
// fields, starts save() and pumps events until the new topic appears in the store. The topic
// serves as the signal because the stored study has none. The update and delete use cases are
// handed straight to the editor, without starting the bloc. The rules for a picked time are also
// checked alone, through static functions that take `now`.
class EducationStudySessionEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services = {std::make_shared<UpdateEducationStudySession>(s), std::make_shared<DeleteEducationStudySession>(s)};
        // Set after the assignment above, which replaces the whole struct and would drop a clock
        // set earlier.
        services.clock = clock;
    }
    // Replaces the whole list, so each case starts from a single study. The end is fixed at 20:00
    // and the start is counted back from it: 1540 seconds give 19:34:20.
    EducationStudySession storedStudy(qint64 seconds, int planned)
    {
        EducationStudySession st;
        st.id = u"s1"_s;
        st.courseId = u"c1"_s;
        st.plannedMinutes = planned;
        st.actualSeconds = seconds;
        st.endedAt = DateTime::local(2025, 6, 17, 20).toUtc();
        st.startedAt = st.endedAt.subtract(std::chrono::seconds(seconds));
        st.source = EducationStudySessionSource::focus;
        st.completed = true;
        repository->setup.studySessions = {st};
        return st;
    }
    EducationSessionEditorServices services;
};

TEST_F(EducationStudySessionEditorTest, ATopicFixKeepsTheRecordedTime_TypedMinutesAreWritten)
{
    // Odd seconds show whether an untouched length is rewritten. 25:40 is 1540 seconds, and a trip
    // through whole minutes would make it a multiple of 60; 59 seconds would become 0 or 60.
    // Typing 30 sets both the actual length, 1800 seconds, and the planned minutes.
    const struct {
        const char *name;
        qint64 seconds;
        int planned;
        QString minutesTyped;
        qint64 expectedSeconds;
        int expectedPlanned;
    } cases[] = {
        {"25:40 of 50, topic only", 25 * 60 + 40, 50, QString(), 25 * 60 + 40, 50},
        {"59 seconds, topic only", 59, 25, QString(), 59, 25},
        {"minutes typed", 25 * 60 + 40, 50, u"۳۰"_s, 30 * 60, 30},
    };
    for (const auto &c : cases) {
        const EducationStudySession stored = storedStudy(c.seconds, c.planned);
        EducationStudySessionEditor editor(stored, {}, services);
        editor.topicField()->setText(u"حل تمرین"_s);
        // An empty string here means the minutes field is left alone, not that it is cleared.
        if (!c.minutesTyped.isEmpty()) {
            editor.minutesField()->lineEdit()->selectAll();
            editor.minutesField()->lineEdit()->insert(c.minutesTyped);
        }
        // save() is started and not waited for, so the loop below has to pump until the write is
        // in the repository.
        spawnReported(editor.save());
        ASSERT_TRUE(testing::pumpUntil([&] { return repository->setup.studySessions.front().topic == u"حل تمرین"_s; }))
            << c.name;
        const EducationStudySession saved = repository->setup.studySessions.front();
        EXPECT_EQ(saved.actualSeconds, c.expectedSeconds) << c.name;
        EXPECT_EQ(saved.plannedMinutes, c.expectedPlanned) << c.name;
        // The end stays put even when typed minutes change the length.
        EXPECT_TRUE(saved.endedAt.isAtSameMomentAs(stored.endedAt)) << c.name;
    }
}

TEST(EducationPerformedAtRules, APickedTimeAfterNowIsNow_TodayReadsAsToday)
{
    const DateTime now = DateTime::local(2025, 6, 18, 10, 0);
    // With `now` at 10:00 on the 18th, 23:15 that day and 8:00 the next day both lie ahead and are
    // cut back to `now`. 8:30 on the 17th is past and is kept as picked.
    const struct {
        DateTime day;
        TimeOfDay time;
        DateTime expected;
    } cases[] = {
        {DateTime::local(2025, 6, 18), {23, 15}, now},
        {DateTime::local(2025, 6, 19), {8, 0}, now},
        {DateTime::local(2025, 6, 17), {8, 30}, DateTime::local(2025, 6, 17, 8, 30)},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(EducationPerformedAtField::combine(c.day, c.time, now).isAtSameMomentAs(c.expected));
    // The last argument decides whether a time on the current day may begin with the word for
    // today; the time itself ends the text, with zeros in front as in 08:05.
    EXPECT_TRUE(
        EducationPerformedAtField::subtitleFor(DateTime::local(2025, 6, 18, 8, 5), now, true).startsWith(u"امروز، "_s));
    EXPECT_FALSE(
        EducationPerformedAtField::subtitleFor(DateTime::local(2025, 6, 18, 8, 5), now, false).startsWith(u"امروز"_s));
    EXPECT_TRUE(
        EducationPerformedAtField::subtitleFor(DateTime::local(2025, 6, 18, 8, 5), now, true).endsWith(u"۰۸:۰۵"_s));
}

// A manual study opens the date and then the time picker and is saved at the picked time, its
// length kept; a study recorded through focus shows its time locked and keeps it.
TEST_F(EducationStudySessionEditorTest, AManualStudyMovesToThePickedTime_AFocusOneKeepsItsOwn)
{
    const struct {
        EducationStudySessionSource source;
        QString title;
    } cases[] = {
        {EducationStudySessionSource::manual, u"زمان انجام"_s},
        {EducationStudySessionSource::focus, u"زمان ثبت‌شده با تمرکز"_s},
    };
    for (const auto &c : cases) {
        const bool manual = c.source == EducationStudySessionSource::manual;
        EducationStudySession stored = storedStudy(25 * 60, 25);
        stored.source = c.source;
        // storedStudy() wrote a focus study, so the copy with the changed source is stored again
        // to match what the editor gets.
        repository->setup.studySessions = {stored};
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The pickers open inside this host, which is why they are looked up among its children
        // below.
        auto *host = new OverlayHost(&window);
        layout->addWidget(host);
        auto *editor = new EducationStudySessionEditor(stored, {}, services);
        host->setContent(editor);
        window.resize(390, 844);
        window.show();
        EducationPerformedAtField *field = editor->performedAtField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->title(), c.title);
        EXPECT_EQ(field->isEditable(), manual);
        // pick() stays pending while its pickers are open, so it is started without waiting and
        // the test answers them itself.
        spawnReported(field->pick());
        // Looked up anew at each call, since the sheet does not exist until pick() has opened it.
        const auto calendar = [host] { return host->findChild<AppCalendarPickerSheet *>(); };
        if (manual) {
            ASSERT_TRUE(testing::pumpUntil([&] { return calendar() != nullptr; }));
            calendar()->selectDay(QDate(2025, 6, 10));
            host->findChild<QAbstractButton *>(u"calendarConfirm"_s)->click();
            AppTimePickerSurface *time = nullptr;
            // The assignment inside the condition is intended: the loop ends once the time picker
            // is found, and `time` then holds it.
            ASSERT_TRUE(testing::pumpUntil([&] { return (time = host->findChild<AppTimePickerSurface *>()); }));
            time->setTime(TimeOfDay{8, 30});
            time->confirmButton()->click();
            // Saving before the field has taken the new value could store the old time.
            ASSERT_TRUE(testing::pumpUntil(
                [&] { return field->value().isAtSameMomentAs(DateTime::local(2025, 6, 10, 8, 30)); }));
        } else {
            // Gives a picker the chance to appear before its absence is checked.
            testing::pumpTurns();
            EXPECT_EQ(calendar(), nullptr) << "a locked time opens no picker";
        }
        editor->topicField()->setText(u"جمع‌بندی"_s);
        spawnReported(editor->save());
        ASSERT_TRUE(testing::pumpUntil([&] { return repository->setup.studySessions.front().topic.has_value(); }));
        const EducationStudySession saved = repository->setup.studySessions.front();
        // The picked time is the end of the study, and the start follows 25 minutes earlier: 8:05
        // for a picked 8:30. The focus study keeps 19:35 to 20:00.
        const DateTime end = manual ? DateTime::local(2025, 6, 10, 8, 30) : stored.endedAt;
        EXPECT_TRUE(saved.endedAt.isAtSameMomentAs(end)) << saved.endedAt.toIso8601String().toStdString();
        EXPECT_TRUE(saved.startedAt.isAtSameMomentAs(end.subtract(std::chrono::minutes(25))));
        EXPECT_EQ(saved.actualSeconds, 25 * 60);
    }
}

} // namespace
} // namespace vevuvi
