/*
 * Applies stored templates to a date with ApplyTemplate and checks the tasks, habits and notes
 * that come out. A test stores a template under the id "tp", runs the use case, then reads the
 * created records back through the ids in the result. Templates, tasks and habits go through
 * repositories, while notes land in an in-memory list that can refuse one. The tests cover item
 * order, day offsets, start minutes, a failing item among good ones and an unknown template id.
 */
#include "features/templates/domain/usecases/apply_template.h"

#include "core/errors/app_exception.h"
#include "features/goals/goal_use_case_fixture.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::messageOf;
using testing::wait;

// Notes in memory; a note titled "refuse" is refused.
class MemoryNotes final : public NoteRepository {
public:
    QList<Note> notes;

    QList<Note> getNotes(bool = false) const override { return notes; }
    WatchHandle watchNotes(NotesListener, NotesErrorListener = {}) override { return {}; }
    QList<Note> search(const QString &) const override { return {}; }
    Note create(const Note &note) override
    {
        // The title alone picks the failure, so one template can hold a refused note beside a note
        // that succeeds.
        if (note.title() == u"refuse"_s)
            throw std::runtime_error("note store refused");
        notes.push_back(note);
        return note;
    }
    Note update(const Note &note) override { return note; }
    void remove(const QString &) override {}
};

class ApplyTemplateTest : public testing::GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the data source below is built on the fixture's
        // database.
        GoalUseCaseFixture::SetUp();
        templates = std::make_shared<TemplateRepositoryImpl>(std::make_shared<VorrelTemplateLocalDataSource>(database),
                                                             std::make_shared<DisabledTemplateRemoteDataSource>());
    }

    ApplyTemplate useCase()
    {
        // Each call builds a new use case over the same repositories and notes list, so what it
        // creates can be read from the fixture afterwards.
        return ApplyTemplate(templates, tasks, notes, std::make_shared<CreateHabit>(habits, uuid, clock), uuid, clock);
    }

    // Stores under the fixed id "tp", the source of the "template:tp" tag expected below. A test
    // can call it once, since a second create with a taken id raises ConflictException.
    void storeTemplate(QList<TemplateItemFields> items)
    {
        QList<TemplateItem> list;
        for (TemplateItemFields &f : items)
            list.push_back(TemplateItem(std::move(f)));
        templates->create(PlannerTemplate({.id = u"tp"_s,
                                           .name = u"Week"_s,
                                           .items = list,
                                           .createdAt = DateTime::utc(2024, 3, 1),
                                           .updatedAt = DateTime::utc(2024, 3, 1)}));
    }

    // The index must be in range, so tests check the id list's size first.
    Task createdTask(const ApplyTemplateResult &r, int i) { return task(r.createdTaskIds.at(i)); }

    std::shared_ptr<TemplateRepositoryImpl> templates;
    std::shared_ptr<MemoryNotes> notes = std::make_shared<MemoryNotes>();
};

TEST_F(ApplyTemplateTest, PlacesTasksOnTheirDaysAndMinutes)
{
    // The items are listed with orders 3, 0 and 1, so the result's midnight, nine, later sequence
    // shows that applying follows order and not list position.
    storeTemplate(
        {{.id = u"late"_s,
          .title = u"Later"_s,
          .order = 3,
          .dayOffset = 2,
          .startMinute = 600,
          .duration = std::chrono::minutes(45),
          .priority = u"high"_s},
         {.id = u"midnight"_s, .title = u"Midnight"_s, .order = 0, .priority = u"urgent"_s},
         {.id = u"nine"_s, .type = TemplateItemType::timeBlock, .title = u"Focus"_s, .order = 1, .startMinute = 540}});
    // Saturday 23 March 2024, 17:40.
    const ApplyTemplateResult r = wait(useCase().call(DateTime::local(2024, 3, 23, 17, 40), u"tp"_s));
    ASSERT_EQ(r.createdTaskIds.size(), 3);
    EXPECT_EQ(r.createdCount(), 3);
    const Task midnight = createdTask(r, 0);
    // Without a start minute the task lands at 00:00 of the target day; the 17:40 of the date
    // passed in is dropped.
    EXPECT_EQ(*midnight.scheduledAt(), DateTime::local(2024, 3, 23));
    // The priority text "urgent" comes out as medium, while "high" on the last item is kept.
    EXPECT_EQ(midnight.priority(), TaskPriority::medium);
    EXPECT_EQ(midnight.status(), TaskStatus::planned);
    EXPECT_EQ(midnight.tags(), QStringList{u"template:tp"_s});
    const Task nine = createdTask(r, 1);
    // 540 minutes after midnight is 540 / 60 = 9:00.
    EXPECT_EQ(*nine.scheduledAt(), DateTime::local(2024, 3, 23, 9));
    EXPECT_EQ(nine.tags(), (QStringList{u"template:tp"_s, u"time-block"_s}));
    const Task later = createdTask(r, 2);
    // Day offset 2 moves 23 March to 25 March and 600 minutes gives 10:00; the 45-minute duration
    // then puts the due time at 10:45.
    EXPECT_EQ(*later.scheduledAt(), DateTime::local(2024, 3, 25, 10));
    EXPECT_EQ(later.scheduledAt()->toLocal().weekday(), DateTime::monday);
    EXPECT_EQ(*later.dueAt(), DateTime::local(2024, 3, 25, 10, 45));
    EXPECT_EQ(later.priority(), TaskPriority::high);
    EXPECT_FALSE(later.goalId());
}

TEST_F(ApplyTemplateTest, HabitsTakeTheirWeekdaysAndARefusedNoteIsListed)
{
    // Of these four entries, the number 1 and the numeric text "3" count as weekdays. 9 is outside
    // the week and "x" is no number, so both are dropped.
    ValueMap weekdays{
        {u"weekdays"_s, Value(ValueList{Value(qint64(1)), Value(u"3"_s), Value(qint64(9)), Value(u"x"_s)})}};
    storeTemplate(
        {{.id = u"walk"_s,
          .type = TemplateItemType::habit,
          .title = u"Walk"_s,
          .order = 0,
          .startMinute = 420,
          .metadata = weekdays},
         {.id = u"daily"_s, .type = TemplateItemType::habit, .title = u"Read"_s, .order = 1},
         {.id = u"bad"_s, .type = TemplateItemType::note, .title = u"refuse"_s, .order = 2},
         {.id = u"good"_s, .type = TemplateItemType::note, .title = u"Notes"_s, .description = u"Body"_s, .order = 3},
         {.id = u"task"_s, .title = u"Do"_s, .order = 4}});
    const ApplyTemplateResult r = wait(useCase().call(DateTime::local(2024, 3, 20, 8), u"tp"_s));
    // A refused item does not stop the run: the note and the task ordered after it are still made.
    // The count is 2 + 1 + 1 = 4, without the failed one.
    EXPECT_EQ(r.failedItemIds, QStringList{u"bad"_s});
    EXPECT_EQ(r.createdHabitIds.size(), 2);
    EXPECT_EQ(r.createdNoteIds.size(), 1);
    EXPECT_EQ(r.createdTaskIds.size(), 1);
    EXPECT_EQ(r.createdCount(), 4);

    const Habit walk = habit(r.createdHabitIds[0]);
    EXPECT_EQ(walk.schedule().weekdays(), (QList<int>{1, 3}));
    // The weekly target follows the weekdays that were kept, here two.
    EXPECT_EQ(walk.schedule().targetDaysPerWeek(), 2);
    EXPECT_EQ(walk.schedule().reminderTime(), Duration(std::chrono::minutes(420)));
    EXPECT_EQ(walk.unit(), u"بار"_s);
    EXPECT_EQ(walk.iconCodePoint(), 0xE86C);
    const Habit daily = habit(r.createdHabitIds[1]);
    // A habit without weekday metadata is scheduled on all seven days.
    EXPECT_EQ(daily.schedule().weekdays().size(), 7);
    EXPECT_EQ(daily.schedule().targetDaysPerWeek(), 7);

    ASSERT_EQ(notes->notes.size(), 1);
    EXPECT_EQ(notes->notes[0].content(), u"Body"_s);
    EXPECT_EQ(notes->notes[0].tags(), QStringList{u"template:tp"_s});
    // An unknown template id raises NotFoundException with a Persian message for the user.
    EXPECT_EQ(messageOf<NotFoundException>([&] { wait(useCase().call(DateTime::local(2024, 3, 20), u"no"_s)); }),
              u"قالب پیدا نشد."_s);
}

} // namespace
} // namespace vevuvi
