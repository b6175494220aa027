/*
 * Shows the cycle tracker's settings as cards of switches and tappable rows, and turns each change
 * into an event for the tracking machine. The page keeps no settings of its own: a control sends
 * an event, the machine's changed signal triggers render(), and render() throws the old body away
 * and builds a new one from the machine's state. The section builders share one Build, which lives
 * only for that render, so their handlers capture copies or guarded pointers instead of the Build.
 * The reminder time and the deletion pass through coroutines that wait for a dialog and check that
 * the page still exists before acting. pushCycleSettingsPage() opens the page as a route and
 * supplies openers the caller left out.
 */
#include "features/cycle_tracker/ui/cycle_settings_page.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"
#include "features/cycle_tracker/ui/cycle_entry_row.h"
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"

#include <QHBoxLayout>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Takes the place of the days-before subtitle on the period reminder's row while predictions are
// off, when that switch is also disabled.
const QString CycleSettingsPage::predictionsOffText =
    u"برای این یادآوری، پیش‌بینی پریود باید روشن باشد."_s;

namespace {

// A free function because its result is an argument to the base class constructor, which runs
// before the page's own members exist.
CompactPageAppBar *settingsAppBar()
{
    CompactPageAppBarOptions options;
    options.subtitle = u"حریم خصوصی و یادآوری"_s;
    options.icon = u"settings_rounded"_s;
    return new CompactPageAppBar(u"تنظیمات پریود"_s, options);
}

// The new label has no parent yet, so the role's style is looked up through the context widget.
// Only the weight is changed; the rest of the style stays that of the role.
AppText *boldText(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

} // namespace

CycleSettingsPage::CycleSettingsPage(std::shared_ptr<CycleTrackingMachine> machine, Openers openers, QWidget *parent)
    : CyclePageFrame(settingsAppBar(), 980, 900, parent), _machine(std::move(machine)), _openers(std::move(openers))
{
    setObjectName(u"CycleSettingsPage"_s);
    // The signal reports later changes only, so the constructor also renders once itself. With the
    // page as context object, the connection ends when the page is destroyed.
    connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

// Renders again because the opener sections exist only for openers that are set; storing them
// alone would leave the visible page as it was.
void CycleSettingsPage::setOpeners(Openers openers)
{
    _openers = std::move(openers);
    render();
}

CycleSettingsPage::~CycleSettingsPage()
{
    *_alive = false;
}

// Before the machine has settings, the page shows the defaults of a fresh CycleSettings, made for
// the state's user or for "local-user" when the user id is empty. Callers therefore need no case
// for missing settings.
CycleSettings CycleSettingsPage::settings() const
{
    const CycleTrackingState &state = _machine->state();
    return state.settings ? *state.settings : CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId);
}

// Zero days reads as "the same day"; 3 gives the Persian digit for 3 followed by "days before".
QString CycleSettingsPage::daysBeforeText(int days)
{
    return days == 0 ? u"همان روز"_s : StringX::persianNumber(days) + u" روز قبل"_s;
}

// The change event carries all eight reminder values, not just the changed one. Senders start from
// this full set, alter one part and send the whole, which keeps the other reminders as they are.
// The values are filled by position, so their order must match the event's fields.
CycleNotificationSettingsChanged CycleSettingsPage::reminderSet() const
{
    const CycleSettings s = settings();
    return {s.fields().periodReminderEnabled,        s.fields().periodReminderDaysBefore,
            s.fields().dailyLogReminderEnabled,      s.fields().dailyLogReminderHour,
            s.fields().dailyLogReminderMinute,       s.fields().periodEndCheckReminderEnabled,
            s.fields().fertileWindowReminderEnabled, s.fields().hideSensitiveNotificationContent};
}

void CycleSettingsPage::sendReminderSet(CycleNotificationSettingsChanged set)
{
    sendToCycleMachine(_machine, set);
}

QCoro::Task<> CycleSettingsPage::pickReminderTime()
{
    const CycleNotificationSettingsChanged set = reminderSet();
    // The coroutine holds its own share of the flag, which the destructor sets to false. After the
    // wait the flag can be read even if the page is gone, whereas reading a member could not.
    const std::shared_ptr<bool> alive = _alive;
    const std::optional<TimeOfDay> time = co_await AppTimePicker::show(
        this, TimeOfDay{set.dailyLogReminderHour, set.dailyLogReminderMinute}, u"ساعت یادآوری ثبت روزانه"_s);
    // The flag is tested first, before anything that touches the page. A picker closed without a
    // time changes nothing.
    if (!*alive || !time)
        co_return;
    // The set is read again because settings may have changed while the picker was open. Sending
    // the earlier copy would undo such a change; only the hour and minute come from the picker.
    CycleNotificationSettingsChanged next = reminderSet();
    next.dailyLogReminderHour = time->hour;
    next.dailyLogReminderMinute = time->minute;
    sendReminderSet(next);
}

// Nothing is sent until the dialog is confirmed. If the page is destroyed while the dialog is
// open, even a yes is dropped.
QCoro::Task<> CycleSettingsPage::confirmDeleteAll()
{
    const std::shared_ptr<bool> alive = _alive;
    const std::shared_ptr<CycleTrackingMachine> machine = _machine;
    const bool yes = co_await ConfirmationDialog::show(
        this, u"حذف کامل اطلاعات پریود؟"_s,
        u"این کار تمام اطلاعات پریود این حساب را حذف می‌کند و قابل بازگردانی نیست. اگر قرصی از این بخش به «داروها» اضافه شده، خود دارو و یادآوری‌هایش در بخش داروها باقی می‌مانند و باید از همان‌جا مدیریت شوند. این حذف فقط داده‌های همین بخش را پاک می‌کند."_s,
        u"حذف کامل"_s);
    if (!*alive || !yes)
        co_return;
    sendToCycleMachine(machine, CycleDeleteAllDataRequested{});
}

// Looks up a switch of the latest render by its row title, and gives null for a title that has no
// switch. The pointer must not be kept across a state change, since the next render replaces the
// switches.
AppSwitch *CycleSettingsPage::switchFor(const QString &title) const
{
    return _switches.value(title);
}

QString CycleSettingsPage::subtitleFor(const QString &title) const
{
    return _subtitles.value(title);
}

QWidget *CycleSettingsPage::entry(const QString &title) const
{
    return _entries.value(title);
}

// What the sections of one render share: the settings read once, the body they fill, the card
// being filled and its rows.
struct CycleSettingsPage::Build {
    Build(CycleSettingsPage &page, QVBoxLayout *body);

    void section(const QString &title);
    void switchRow(const QString &title, const QString &subtitle, bool on, bool enabled,
                   std::function<void(bool)> onChanged);
    QWidget *entryRow(const QString &icon, const QColor &color, const QString &title, const QString &subtitle,
                      const QString &trailing, std::function<void()> onTap, bool enabled);

    CycleSettingsPage &page;
    const CycleSettings settings;
    // Refers into the settings copy held by this same object, so settings must stay declared
    // before it: members are initialized in declaration order. Copying a Build would leave the
    // copy's reference pointing into the original, which is why the builders take it by reference.
    const CycleSettings::Fields &f;
    const bool busy;
    QVBoxLayout *const body;
    const AppColorScheme &scheme;
    QVBoxLayout *card = nullptr;
    const QPointer<CycleSettingsPage> self;
    // Holds the machine weakly, so handlers that copy it do not prolong the machine's life; once
    // the machine is gone, a call does nothing.
    std::function<void(CycleTrackingEvent)> send;
};

CycleSettingsPage::Build::Build(CycleSettingsPage &page, QVBoxLayout *body)
    : page(page),
      settings(page.settings()),
      f(settings.fields()),
      busy(page._machine->state().isBusy()),
      body(body),
      scheme(AppTheme::of(&page).colorScheme),
      self(&page)
{
    const auto weak = std::weak_ptr<CycleTrackingMachine>(page._machine);
    send = [weak](CycleTrackingEvent event) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, std::move(event));
    };
}

// Starts a new card and makes it the target of the rows that follow. It has to run before the
// first row, because card is null until then.
void CycleSettingsPage::Build::section(const QString &title)
{
    body->addSpacing(6);
    body->addWidget(boldText(title, TypeRole::titleSmall, &page));
    auto *box = new QWidget;
    card = new QVBoxLayout(box);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(2);
    auto *frame = new AppCard(box);
    frame->setVariant(AppCardVariant::glass);
    frame->setPadding(12);
    frame->setRadius(14);
    body->addWidget(frame);
}

// Adds the row to the current card and records the switch and subtitle under the title. Titles act
// as keys, so two rows with one title in the same render would leave only the later one findable.
void CycleSettingsPage::Build::switchRow(const QString &title, const QString &subtitle, bool on, bool enabled,
                                         std::function<void(bool)> onChanged)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);
    line->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(title, TypeRole::bodyMedium, &page));
    auto *sub = new AppText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    line->addLayout(texts, 1);
    auto *toggle = new AppSwitch(on);
    toggle->setAccessibleName(title);
    // The busy state is applied here for switches; callers pass only the condition particular to
    // their row.
    toggle->setEnabled(enabled && !busy);
    // Connected after the switch was created with its stored value, so drawing the page sends no
    // event; only later toggles do.
    connect(toggle, &QAbstractButton::toggled, &page, [onChanged](bool value) { onChanged(value); });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    card->addWidget(row);
    page._switches.insert(title, toggle);
    page._subtitles.insert(title, subtitle);
}

// A trailing text takes the place of the chevron at the row's end. Unlike switchRow(), this does
// not look at the busy state, so a row that must wait for the machine has to pass it in enabled.
QWidget *CycleSettingsPage::Build::entryRow(const QString &icon, const QColor &color, const QString &title,
                                            const QString &subtitle, const QString &trailing,
                                            std::function<void()> onTap, bool enabled)
{
    auto *row = new CycleEntryRow(icon, color, title, subtitle,
                                  trailing.isEmpty() ? CycleEntryRow::End::chevron : CycleEntryRow::End::text,
                                  std::move(onTap));
    row->setEndText(trailing);
    row->setEnabled(enabled);
    card->addWidget(row);
    page._entries.insert(title, row);
    return row;
}

void CycleSettingsPage::render()
{
    setBusy(_machine->state().isBusy());
    if (_body) {
        column()->removeWidget(_body);
        _body->hide();
        // Deletion is deferred because a render can be reached from a signal of a control inside
        // this body, and that control must survive until its signal returns. Hiding it first keeps
        // the old body from showing beside the new one.
        _body->deleteLater();
    }
    // The lookups point into the old body and are emptied before the builders refill them. The
    // days dropdown is reset as well, since it is created only while the period reminder is on.
    _switches.clear();
    _subtitles.clear();
    _entries.clear();
    _days = nullptr;
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 12, 0, 24);
    body->setSpacing(8);
    Build build(*this, body);
    buildOpenerSections(build);
    buildPrivacySection(build);
    buildReminderSection(build);
    buildSafetySections(build);
    body->addStretch(1);
    column()->addWidget(_body);
}

// The advanced modes and the partner sharing, each when its page can be opened.
void CycleSettingsPage::buildOpenerSections(Build &b)
{
    // An empty opener drops its whole section, heading included. These rows stay enabled while the
    // machine is busy, as they only open another page.
    if (_openers.advanced) {
        b.section(u"حالت‌های پیشرفته"_s);
        b.entryRow(
            {}, {}, u"باروری و حالت‌های پیشرفته"_s,
            u"اقدام به بارداری، پریمنوپاز، روش پیشگیری و داده‌های پوشیدنی"_s,
            {}, _openers.advanced, true);
    }
    if (_openers.sharing) {
        b.section(u"اشتراک با همراه"_s);
        b.entryRow({}, {}, u"مدیریت اشتراک پریود"_s, u"انتخاب سطح دسترسی و مدیریت اشتراک با همراه"_s, {},
                   _openers.sharing, true);
    }
}

// The lock and the app switcher's cover, with the note on where the data is kept.
void CycleSettingsPage::buildPrivacySection(Build &b)
{
    const CycleSettings::Fields &f = b.f;
    const auto send = b.send;
    b.section(u"حریم خصوصی"_s);
    // The event carries both privacy flags, so each switch also sends the other one's value as
    // drawn. With the lock off and the cover on, turning the lock on sends {true, true}. The
    // captured value stays current because a state change redraws the rows.
    b.switchRow(u"قفل بیومتریک"_s, u"برای ورود به پریود تأیید هویت بخواه."_s, f.biometricLockEnabled, true,
                [send, other = f.obscureInAppSwitcher](bool on) {
                    send(CyclePrivacySettingsChanged{on, other});
                });
    b.switchRow(
        u"پنهان‌کردن در صفحه برنامه‌های اخیر"_s,
        u"هنگام رفتن برنامه به پس‌زمینه، محتوای پریود پوشانده می‌شود."_s,
        f.obscureInAppSwitcher, true, [send, other = f.biometricLockEnabled](bool on) {
            send(CyclePrivacySettingsChanged{other, on});
        });
    auto *note = new AppText(
        u"داده‌های پریود در فضای رمزگذاری‌شده تارنل نگهداری می‌شوند. تنظیم پشتیبان‌گیری از بخش پشتیبان‌گیری اصلی برنامه کنترل می‌شود."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    note->setWordWrap(true);
    b.body->addWidget(note);
}

// The reminders: private text, the coming period with its days, the daily log with its time,
// the period's end and the fertile window.
void CycleSettingsPage::buildReminderSection(Build &b)
{
    const CycleSettings::Fields &f = b.f;
    const QPointer<CycleSettingsPage> self = b.self;
    b.section(u"یادآوری‌ها"_s);
    const CycleNotificationSettingsChanged set = reminderSet();
    // Builds a toggle handler from a change to one reminder value. On use it reads the current
    // set, applies the change and sends the result. The new value is already captured inside the
    // change, so the handler's own bool is ignored.
    const auto withSet = [self](std::function<void(CycleNotificationSettingsChanged &)> change) {
        return [self, change](bool on) {
            if (!self)
                return;
            CycleNotificationSettingsChanged next = self->reminderSet();
            change(next);
            (void)on;
            self->sendReminderSet(next);
        };
    };
    b.switchRow(u"متن خصوصی اعلان"_s, u"روی صفحه قفل فقط «یک یادآوری از تارنل دارید» نمایش داده شود."_s,
                set.hideSensitiveNotificationContent, true,
                [withSet](bool on) { withSet([on](auto &n) { n.hideSensitiveNotificationContent = on; })(on); });
    b.switchRow(u"نزدیک‌شدن پریود"_s,
                f.showPredictions ? StringX::persianNumber(set.periodReminderDaysBefore) + u" روز قبل از تاریخ تخمینی"_s
                                  : predictionsOffText,
                set.periodReminderEnabled, f.showPredictions,
                [withSet](bool on) { withSet([on](auto &n) { n.periodReminderEnabled = on; })(on); });
    if (set.periodReminderEnabled) {
        std::vector<int> days{0, 1, 2, 3, 4, 5, 6, 7};
        // Picking 3 sends the current set with periodReminderDaysBefore at 3 and the other seven
        // values untouched. The true passed at the end only satisfies the handler's signature.
        auto *dropdown = new AppDropdown<int>(
            days, [](const int &d) { return daysBeforeText(d); }, set.periodReminderDaysBefore,
            [withSet](const int &d) { withSet([d](auto &n) { n.periodReminderDaysBefore = d; })(true); });
        dropdown->setEnabled(!b.busy);
        dropdown->setAccessibleName(u"چند روز قبل؟"_s);
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 4, 4, 4);
        line->addWidget(new AppText(u"چند روز قبل؟"_s, TypeRole::bodyMedium), 1);
        line->addWidget(dropdown);
        b.card->addWidget(row);
        _days = dropdown;
    }
    const QString time = TimeFormatter::formatTimeOfDay({set.dailyLogReminderHour, set.dailyLogReminderMinute});
    b.switchRow(u"یادآوری ثبت روزانه"_s, u"هر روز ساعت "_s + time, set.dailyLogReminderEnabled, true,
                [withSet](bool on) { withSet([on](auto &n) { n.dailyLogReminderEnabled = on; })(on); });
    if (set.dailyLogReminderEnabled) {
        // The chosen time stands at the row's end instead of a chevron. The tap goes through the
        // guarded pointer, and the new time appears once the machine's state has changed and the
        // page is rendered again.
        b.entryRow(
            u"schedule_rounded"_s, b.scheme.primary, u"ساعت ثبت روزانه"_s, {}, time,
            [self] {
                if (self)
                    self->pickReminderTime();
            },
            !b.busy);
    }
    b.switchRow(u"یادآوری ثبت پایان پریود"_s,
                u"در روز چهارم پریود جاری، یک یادآوری ملایم برای ثبت پایان نمایش داده شود."_s,
                set.periodEndCheckReminderEnabled, true,
                [withSet](bool on) { withSet([on](auto &n) { n.periodEndCheckReminderEnabled = on; })(on); });
    // Depends on the estimated fertile window being shown, not on the predictions setting that
    // governs the period reminder. When it is hidden, the switch is disabled but still shows its
    // stored value.
    b.switchRow(u"بازه باروری تخمینی"_s, u"اختیاری؛ این تخمین برای پیشگیری از بارداری قابل اتکا نیست."_s,
                set.fertileWindowReminderEnabled, f.showEstimatedFertileWindow,
                [withSet](bool on) { withSet([on](auto &n) { n.fertileWindowReminderEnabled = on; })(on); });
}

// Health notices, the scientific sources when they can be opened, and deleting every record.
void CycleSettingsPage::buildSafetySections(Build &b)
{
    const QPointer<CycleSettingsPage> self = b.self;
    const auto send = b.send;
    b.section(u"ایمنی سلامت"_s);
    b.switchRow(
        u"نشان‌دادن الگوهای نیازمند توجه"_s,
        u"فقط بر اساس ثبت‌های خودتان؛ بدون تشخیص بیماری و بدون نتیجه‌گیری علت‌ومعلولی."_s,
        b.f.healthNoticesEnabled, true, [send](bool on) { send(CycleHealthNoticeSettingsChanged{on}); });

    if (_openers.sources) {
        b.section(u"شفافیت علمی"_s);
        b.entryRow(
            {}, {}, u"منابع علمی این بخش"_s,
            u"مقاله‌ها و راهنماهایی که تارنل برای پیش‌بینی‌ها و محدودیت‌ها استفاده می‌کند."_s,
            {}, _openers.sources, true);
    }

    b.section(u"حذف داده‌ها"_s);
    // Tapping only starts the confirmation; confirmDeleteAll() sends the event. The row is
    // disabled while busy, and the pointer is replaced on each render.
    _delete = b.entryRow(
        u"delete_outline_rounded"_s, b.scheme.error, u"حذف کامل اطلاعات پریود"_s,
        u"پریودها، ثبت‌های روزانه و تنظیمات این بخش حذف می‌شوند. داروهای بخش «داروها» جدا مدیریت می‌شوند."_s,
        {},
        [self] {
            if (self)
                self->confirmDeleteAll();
        },
        !b.busy);
}

QCoro::Task<> pushCycleSettingsPage(QWidget *context, std::shared_ptr<CycleTrackingMachine> machine,
                                    CycleSettingsPage::Openers openers, std::shared_ptr<CycleLinkOpener> links)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    // Without a context, a navigator above it or a machine, the task ends and no page is pushed.
    if (!navigator || !machine)
        co_return;
    // The advanced and sources pages open over the settings page itself.
    const auto route = [](QWidget *page, auto push) {
        // The resulting opener is stored in the very page it points to, so it holds that page
        // through a guarded pointer and does nothing once the page is gone. The page is passed as
        // the context, so the push starts from the settings page and not from the widget that
        // opened it.
        return [page = QPointer<QWidget>(page), push] {
            if (page)
                push(page.data());
        };
    };
    if (!links)
        links = desktopCycleLinkOpener();
    // Captures by value, because the navigator may run it after the caller's arguments are gone.
    auto builder = [machine, openers, route, links]() -> QWidget * {
        CycleSettingsPage::Openers own = openers;
        // The default openers need the page's pointer, so the page is first created without
        // openers and receives them afterwards through setOpeners(), which renders it again.
        // Openers given by the caller are kept. Sharing gets no default, so its section stays
        // hidden unless the caller supplies one.
        auto *page = new CycleSettingsPage(machine, {}, nullptr);
        if (!own.advanced)
            own.advanced = route(page, [machine](QWidget *from) { pushCycleAdvancedSettingsPage(from, machine); });
        if (!own.sources)
            own.sources = route(page, [links](QWidget *from) { pushCycleScientificSourcesPage(from, links); });
        page->setOpeners(std::move(own));
        return page;
    };
    auto pageRoute = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder(std::move(builder)),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/settings"_s, {}}});
    co_await navigator->push(std::move(pageRoute));
}

} // namespace vevuvi
