// The tracker's settings page: what its switches show and send, the reminder set carried whole,
// and what a busy state leaves usable.
#include "features/cycle_tracker/ui/cycle_settings_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/test_page_stack.h"

#include <QMouseEvent>

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Drives the settings page through a scripted machine: a state set on the machine is what the page
// shows, and what the page's controls send is read back from the machine's events. The fixture
// builds changed states from a loaded one and unpacks the last event as the type a test expects.
// Rows and entries are looked up by their Persian titles, so a reworded title breaks the lookup as
// well. The last test puts the page on a page stack and follows its entries to the pages they
// push.
const QString kPeriodRow = u"نزدیک\u200cشدن پریود"_s;

class CycleSettingsPageTest : public ::testing::Test {
protected:
    // Runs what a test left queued while the machine is still alive.
    ~CycleSettingsPageTest() override { testing::pumpTurns(5, 5); }

    // Starts from a freshly loaded state on every call, so changes made by an earlier call do not
    // carry over. The settings are rebuilt from a copy of their fields after `change` has edited
    // it.
    CycleTrackingState withFields(const std::function<void(CycleSettings::Fields &)> &change)
    {
        CycleTrackingState state = loadedCycleState(false);
        CycleSettings::Fields fields = state.settings->fields();
        change(fields);
        state.settings = CycleSettings(fields);
        return state;
    }
    // Waits because a control's event may arrive in a later turn, then reads the newest one;
    // std::get throws if it is of another type. The wait ends as soon as any event is there, so a
    // test expecting a second one has to clear `events` first. The reference points into `events`
    // and is lost when that is cleared.
    template <typename E>
    const E &sentLast()
    {
        testing::pumpUntil([&] { return !machine->events.empty(); });
        return std::get<E>(machine->events.back());
    }

    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
};

TEST_F(CycleSettingsPageTest, PredictionsOff_DisableThePeriodReminder_ItsDaysStillSend)
{
    // The reminder is stored as on while predictions are off: its switch cannot be used, but its
    // days can still be changed.
    machine->set(withFields([](CycleSettings::Fields &f) {
        f.showPredictions = false;
        f.periodReminderEnabled = true;
        f.periodReminderDaysBefore = 0;
    }));
    CycleSettingsPage page(machine);
    EXPECT_FALSE(page.switchFor(kPeriodRow)->isEnabled());
    EXPECT_EQ(page.subtitleFor(kPeriodRow), CycleSettingsPage::predictionsOffText);
    ASSERT_NE(page.daysDropdown(), nullptr);
    EXPECT_TRUE(page.daysDropdown()->isEnabled());
    EXPECT_EQ(page.daysDropdown()->comboBox()->currentText(), u"همان روز"_s);
    // An entry's index is its number of days: 0 is the same day and 3 is three days before.
    // Setting the index does not emit activated, so the next line does.
    page.daysDropdown()->comboBox()->setCurrentIndex(3);
    Q_EMIT page.daysDropdown()->comboBox()->activated(3);
    ASSERT_TRUE(testing::pumpUntil([&] { return !machine->events.empty(); }));
    const auto &sent = sentLast<CycleNotificationSettingsChanged>();
    EXPECT_EQ(sent.periodReminderDaysBefore, 3);
    // The disabled switch must not turn the stored reminder off. The set is sent with the reminder
    // still on.
    EXPECT_TRUE(sent.periodReminderEnabled);

    // The page follows the machine's new state without being rebuilt. withFields begins from the
    // loaded state again, so predictions are back on and the reminder is off: the row tells its
    // days, and the menu for them is gone.
    machine->set(withFields([](CycleSettings::Fields &f) { f.periodReminderDaysBefore = 0; }));
    EXPECT_EQ(page.subtitleFor(kPeriodRow), u"۰ روز قبل از تاریخ تخمینی"_s);
    EXPECT_EQ(page.daysDropdown(), nullptr);
    EXPECT_EQ(page.subtitleFor(u"یادآوری ثبت روزانه"_s), u"هر روز ساعت ۲۱:۰۰"_s);
}

TEST_F(CycleSettingsPageTest, OneSwitchSendsTheWholeSet_OthersUnchanged)
{
    // Values chosen to differ from the usual ones, so a page that filled the untouched fields with
    // defaults would be caught.
    machine->set(withFields([](CycleSettings::Fields &f) {
        f.dailyLogReminderEnabled = true;
        f.dailyLogReminderHour = 8;
        f.dailyLogReminderMinute = 30;
        f.periodReminderDaysBefore = 4;
    }));
    CycleSettingsPage page(machine);
    // Taken before the click, so that the expected set is the old one with a single field changed.
    const CycleNotificationSettingsChanged before = page.reminderSet();
    page.switchFor(u"یادآوری ثبت پایان پریود"_s)->click();
    const auto &sent = sentLast<CycleNotificationSettingsChanged>();
    CycleNotificationSettingsChanged expected = before;
    expected.periodEndCheckReminderEnabled = true;
    // Compares all eight fields in one go. A failure says that the sets differ but not in which
    // field.
    EXPECT_EQ(std::tie(sent.periodReminderEnabled, sent.periodReminderDaysBefore, sent.dailyLogReminderEnabled,
                       sent.dailyLogReminderHour, sent.dailyLogReminderMinute, sent.periodEndCheckReminderEnabled,
                       sent.fertileWindowReminderEnabled, sent.hideSensitiveNotificationContent),
              std::tie(expected.periodReminderEnabled, expected.periodReminderDaysBefore,
                       expected.dailyLogReminderEnabled, expected.dailyLogReminderHour, expected.dailyLogReminderMinute,
                       expected.periodEndCheckReminderEnabled, expected.fertileWindowReminderEnabled,
                       expected.hideSensitiveNotificationContent));

    // Without this the wait in sentLast would end at once on the reminder event. It also ends the
    // life of `sent`, which is not used below.
    machine->events.clear();
    page.switchFor(u"قفل بیومتریک"_s)->click();
    const auto &privacy = sentLast<CyclePrivacySettingsChanged>();
    EXPECT_TRUE(privacy.biometricLockEnabled);
    // The privacy event carries its other switch along too, just as the reminder event does.
    EXPECT_TRUE(privacy.obscureInAppSwitcher);
}

TEST_F(CycleSettingsPageTest, BusyDisablesSwitchesAndDelete_NotTheEntries)
{
    CycleTrackingState state = loadedCycleState(false);
    // While saving, the controls that would send another change are disabled, whereas the entries
    // that lead to other pages stay usable.
    state.status = CycleTrackingStatus::saving;
    machine->set(state);
    int opened = 0;
    CycleSettingsPage page(machine, {.advanced = [&] { ++opened; }, .sources = [&] { ++opened; }});
    EXPECT_FALSE(page.switchFor(u"قفل بیومتریک"_s)->isEnabled());
    EXPECT_FALSE(page.deleteEntry()->isEnabled());
    EXPECT_TRUE(page.entry(u"منابع علمی این بخش"_s)->isEnabled());
    EXPECT_TRUE(page.entry(u"باروری و حالت\u200cهای پیشرفته"_s)->isEnabled());
    // entry() gives null for a title that has no row. The page was given ways to open the advanced
    // and sources pages only, so there is none for sharing.
    EXPECT_EQ(page.entry(u"مدیریت اشتراک پریود"_s), nullptr);

    // Before settings load, the user's defaults.
    CycleTrackingState bare;
    // This state has a user but no settings, so what the switches show comes from the defaults:
    // the lock off and the private notification text on.
    bare.userId = u"u1"_s;
    machine->set(bare);
    EXPECT_FALSE(page.switchFor(u"قفل بیومتریک"_s)->isChecked());
    EXPECT_TRUE(page.switchFor(u"متن خصوصی اعلان"_s)->isChecked());
}

// Takes each link and keeps its address, so a test can see that a click reached this opener.
class CountingSettingsLinks final : public CycleLinkOpener {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Sends the release without a press before it, which is enough for an entry to act. The point (4,
// 4) has to lie inside the entry.
void tapSettingsEntry(QWidget *entry)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &release);
}

TEST_F(CycleSettingsPageTest, PushedPage_ItsEntriesOpenTheAdvancedAndSourcesPagesOverIt)
{
    machine->set(loadedCycleState(false));
    auto window = std::make_unique<QWidget>();
    window->resize(800, 900);
    auto *stack = new testing::TestPageStack(window.get());
    // Gives the stack a page to return to, so the settings page is pushed over something and can
    // be popped.
    stack->setRoot(new QWidget);
    window->show();
    const auto links = std::make_shared<CountingSettingsLinks>();
    // The task lasts as long as the page is on the stack. The opener passed here is handed on to
    // the sources page, which the click further down shows.
    QCoro::Task<> pushed = pushCycleSettingsPage(stack->container(), machine, {}, links);
    // The pushed page is looked up once the transition is over, and the same is done after each
    // push and pop below.
    stack->finishTransitions();
    auto *settings = qobject_cast<CycleSettingsPage *>(stack->topPage());
    ASSERT_NE(settings, nullptr);

    ASSERT_NE(settings->entry(u"باروری و حالت\u200cهای پیشرفته"_s), nullptr);
    tapSettingsEntry(settings->entry(u"باروری و حالت\u200cهای پیشرفته"_s));
    stack->finishTransitions();
    EXPECT_NE(qobject_cast<CycleAdvancedSettingsPage *>(stack->topPage()), nullptr);
    stack->pop();
    stack->finishTransitions();
    // Popping must bring back the same settings page and not a new one, since `settings` is used
    // again.
    ASSERT_EQ(stack->topPage(), settings);

    tapSettingsEntry(settings->entry(u"منابع علمی این بخش"_s));
    stack->finishTransitions();
    auto *sources = qobject_cast<CycleScientificSourcesPage *>(stack->topPage());
    ASSERT_NE(sources, nullptr);
    sources->setSectionOpen(0, true);
    AppButton *open = CycleScientificSourcesPage::openButton(sources->sourceCards(0).front());
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(links->opened.size(), 1);

    // Two pages are left over the root. The first pop removes the sources page, the second the
    // settings page, and with that one the task can end.
    stack->pop();
    stack->finishTransitions();
    stack->pop();
    stack->finishTransitions();
    testing::pumpUntil([&] { return pushed.isReady(); });
    EXPECT_TRUE(pushed.isReady());
}

} // namespace
} // namespace vevuvi
