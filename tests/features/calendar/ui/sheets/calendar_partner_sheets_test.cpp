/*
 * Exercises the sheets for events shared with a partner: the editor, the sheet of a shared event
 * and the read-only sheet of a partner's item. The first two work on a real cubit whose
 * repositories are fakes over one in-memory server, so a save or delete can be followed from the
 * sheet to the server's record of calls. Failures are planted on the server by call text, and a
 * counter shows whether a sheet asked to be closed. Operations are coroutines, and a test has to
 * wait for them before checking results.
 */
#include "features/calendar/ui/sheets/calendar_partner_sheets.h"

#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/presentation/partner/calendar_partner_fakes.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class CalendarPartnerSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.events = {PartnerSharedEvent{.id = u"s1"_s,
                                            .title = u"Dinner"_s,
                                            .startsAt = DateTime::local(2025, 6, 3, 19),
                                            .endsAt = DateTime::local(2025, 6, 3, 21)}};
        partner = std::make_shared<CalendarPartnerCubit>(std::make_shared<testing::CalendarFakePartners>(&server),
                                                         std::make_shared<testing::CalendarFakeSharedLife>(&server),
                                                         std::make_shared<testing::CalendarFakeSharing>(&server),
                                                         std::make_shared<testing::CalendarFakeInvalidations>(),
                                                         std::make_shared<testing::FakeTimerSource>());
        wait(partner->loadRange(DateTime::local(2025, 6, 1), DateTime::local(2025, 7, 1)));
        // Loading the range makes calls of its own; they are dropped so that a test sees just the
        // calls it caused.
        server.calls.clear();
    }
    void TearDown() override
    {
        // The cubit is closed and pending events are delivered while the server is still there for
        // them to use.
        partner->close();
        QCoreApplication::processEvents();
    }

    // The fakes hold a plain pointer to this server, so it is declared before the cubit and
    // outlives it.
    testing::CalendarPartnerServer server;
    std::shared_ptr<CalendarPartnerCubit> partner;
    int closed = 0;
};

TEST_F(CalendarPartnerSheetsTest, Editor_BlankTitleDoesNothing_SavedEventCloses)
{
    SharedCalendarEventEditor editor(std::nullopt, DateTime::local(2025, 6, 15), partner, [this] { ++closed; });
    EXPECT_PERSIAN_EQ(editor.heading()->text(), u"برنامه مشترک جدید"_s);
    EXPECT_PERSIAN_EQ(editor.startButton()->text(), u"شروع ۱۸:۰۰"_s);
    EXPECT_PERSIAN_EQ(editor.endButton()->text(), u"پایان ۱۹:۰۰"_s);
    // Three spaces count as no title: save() ends without reaching the server, and the editor
    // stays open.
    editor.titleField()->setText(u"   "_s);
    wait(editor.save());
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_EQ(closed, 0);

    editor.titleField()->setText(u" Walk "_s);
    editor.locationField()->setText(u"  "_s);
    wait(editor.save());
    // Exactly one event after two saves, which also proves that the blank attempt sent nothing.
    ASSERT_EQ(server.sent.size(), 1);
    EXPECT_EQ(server.sent.front().title, u"Walk"_s);
    EXPECT_FALSE(server.sent.front().location) << "an empty location is sent as none";
    EXPECT_EQ(server.sent.front().startsAt, DateTime::local(2025, 6, 15, 18));
    EXPECT_EQ(closed, 1);
}

TEST_F(CalendarPartnerSheetsTest, Editor_FailedSaveStaysOpenWithItsInput)
{
    // The key has the same form as the server's call log, operation then event id, so it must
    // match the id of the event being edited.
    server.failures[u"update event s1"_s] = testing::calendarPartnerError(u"رویداد تغییر کرده است."_s);
    SharedCalendarEventEditor editor(server.events.front(), DateTime::local(2025, 6, 3), partner, [this] { ++closed; });
    EXPECT_PERSIAN_EQ(editor.saveButton()->text(), u"ذخیره تغییرات"_s);
    editor.titleField()->setText(u"Dinner out"_s);
    wait(editor.save());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(editor.titleField()->text(), u"Dinner out"_s);
    // The error is kept in the cubit's state, while the editor keeps the typed text so the user
    // can try again.
    EXPECT_TRUE(partner->state().errorMessage);
}

TEST_F(CalendarPartnerSheetsTest, Editor_AllDayHidesTheTimes_PickersMoveTheEnd)
{
    SharedCalendarEventEditor editor(std::nullopt, DateTime::local(2025, 6, 15), partner, {});
    // The pickers are replaced by coroutines that answer at once, so no dialog opens: the date
    // picker acts as cancelled and the time picker returns 20:00.
    editor.setPickers([](QWidget *, DateTime) -> QCoro::Task<std::optional<DateTime>> { co_return std::nullopt; },
                      [](QWidget *, TimeOfDay, QString) -> QCoro::Task<std::optional<TimeOfDay>> {
                          co_return TimeOfDay{20, 0};
                      });
    wait(editor.pickStartTime());
    // Moving the start from 18:00 to 20:00 takes the end along from 19:00 to 21:00, so the
    // one-hour length is kept.
    EXPECT_EQ(editor.draft().endsAt, DateTime::local(2025, 6, 15, 21));
    editor.allDaySwitch()->setChecked(true);
    // The editor is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the button itself was hidden.
    EXPECT_FALSE(editor.startButton()->isVisibleTo(&editor));
    // An all-day event ends at the midnight after its day, so 15 June ends on the 16th.
    EXPECT_EQ(editor.draft().endsAt, DateTime::local(2025, 6, 16));
    editor.allDaySwitch()->setChecked(false);
    EXPECT_TRUE(editor.startButton()->isVisibleTo(&editor));
}

TEST_F(CalendarPartnerSheetsTest, SharedSheet_DeleteClosesEvenOnFailure)
{
    server.failures[u"delete event s1"_s] = testing::calendarPartnerError();
    SharedEventSheet sheet(server.events.front(), partner, {}, [this] { ++closed; });
    EXPECT_PERSIAN_EQ(sheet.deleteButton()->toolTip(), u"حذف برنامه مشترک"_s);
    wait(sheet.deleteEvent());
    // Unlike a failed save, a failed delete still closes the sheet, once; the error remains in the
    // cubit's state.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(server.calls.contains(u"delete event s1"_s));
    EXPECT_TRUE(partner->state().errorMessage);
}

TEST_F(CalendarPartnerSheetsTest, PartnerSheet_ShowsTheDayAndTimeOfATimedItem)
{
    CalendarDayItem item;
    item.title = u"Gym"_s;
    item.subtitle = u"از همراهت • فقط مشاهده"_s;
    item.start = DateTime::local(2025, 6, 15, 7, 30);
    PartnerEventSheet sheet(item);
    // Only the ending is compared: the time in Persian digits, with its leading zero, after the
    // separator. The wording of the day before it is left open.
    EXPECT_TRUE(sheet.whenLabel()->text().endsWith(u" • ۰۷:۳۰"_s));
}

} // namespace
} // namespace vevuvi
