// The study editor keeps what was not touched: a topic fix leaves the recorded time as it was,
// and new minutes are written when typed.
#include "features/education/ui/editors/education_study_session_editor.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class EducationStudySessionEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services = {std::make_shared<UpdateEducationStudySession>(s), std::make_shared<DeleteEducationStudySession>(s)};
    }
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
        if (!c.minutesTyped.isEmpty()) {
            editor.minutesField()->lineEdit()->selectAll();
            editor.minutesField()->lineEdit()->insert(c.minutesTyped);
        }
        spawnReported(editor.save());
        ASSERT_TRUE(testing::pumpUntil([&] { return repository->setup.studySessions.front().topic == u"حل تمرین"_s; }))
            << c.name;
        const EducationStudySession saved = repository->setup.studySessions.front();
        EXPECT_EQ(saved.actualSeconds, c.expectedSeconds) << c.name;
        EXPECT_EQ(saved.plannedMinutes, c.expectedPlanned) << c.name;
        EXPECT_TRUE(saved.endedAt.isAtSameMomentAs(stored.endedAt)) << c.name;
    }
}

} // namespace
} // namespace vevuvi
