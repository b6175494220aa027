/*
 * Builds a settings page whose scrolling content is thrown away and rebuilt whenever the shared
 * cycle machine reports a change. Data runs in a circle: render() reads the machine's state, a
 * short-lived Build lays out the sections, the controls' callbacks send events to the machine, and
 * its changed signal leads back to render(). Four dates are also held on the page itself, so a
 * picked date survives rebuilds before it is sent. Callbacks can outlive the widgets or the page,
 * so they go through a QPointer, a weak machine pointer or the shared _alive flag. A free
 * coroutine at the end pushes the page as a route.
 */
#include "features/cycle_tracker/ui/cycle_advanced_settings_page.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_labels.h"
#include "features/cycle_tracker/ui/cycle_entry_row.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A free function because the page calls it in its base class initializer, before any member of
// the page exists.
CompactPageAppBar *advancedAppBar()
{
    CompactPageAppBarOptions options;
    options.subtitle = u"باروری، بارداری و داده‌های پوشیدنی"_s;
    options.icon = u"auto_awesome_rounded"_s;
    return new CompactPageAppBar(u"حالت‌های پیشرفته"_s, options);
}

// Starts from the role's themed style and changes only the weight, so size and the rest keep
// following the theme. The context serves only for the theme lookup and does not become the
// label's parent.
AppText *advancedBold(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

// A bold title over an optional muted subtitle, the line's stretching part.
QVBoxLayout *advancedTexts(const QString &title, const QString &subtitle, const QWidget *context)
{
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(advancedBold(title, TypeRole::bodyMedium, context));
    if (!subtitle.isEmpty()) {
        auto *sub = new AppText(subtitle, TypeRole::bodySmall);
        sub->setMuted(true);
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    return texts;
}

// Pads before converting the digits, because the filler is a Latin zero: 9 becomes "09", then
// "۰۹". A longer number is not cut.
QString padded(int value)
{
    return StringX::toPersianDigits(QString::number(value).rightJustified(2, u'0'));
}

QString timeText(int hour, int minute)
{
    return padded(hour) + u":"_s + padded(minute);
}

// Every value other than persian falls to the Gregorian picker, so a further calendar system needs
// its own case here.
DateCalendarSystem pickerSystem(CycleCalendarSystem system)
{
    return system == CycleCalendarSystem::persian ? DateCalendarSystem::persian : DateCalendarSystem::gregorian;
}

// The list is built once, on first use, and the returned reference stays valid afterwards. It is
// written by hand: a method left out of it cannot be picked in the dropdown, while none is part of
// it so that a choice can be undone.
const std::vector<CycleContraceptionMethod> &allMethods()
{
    static const std::vector<CycleContraceptionMethod> methods{CycleContraceptionMethod::none,
                                                               CycleContraceptionMethod::combinedPill,
                                                               CycleContraceptionMethod::progestinOnlyPill,
                                                               CycleContraceptionMethod::hormonalIud,
                                                               CycleContraceptionMethod::copperIud,
                                                               CycleContraceptionMethod::implant,
                                                               CycleContraceptionMethod::injection,
                                                               CycleContraceptionMethod::patch,
                                                               CycleContraceptionMethod::ring,
                                                               CycleContraceptionMethod::other};
    return methods;
}

// The switch has no default, which lets a compiler warn when a mode is added without an icon. The
// final return covers a value outside the enum and gives an empty name.
QString modeIcon(CycleTrackingMode mode)
{
    switch (mode) {
    case CycleTrackingMode::cycleTracking:
        return u"autorenew_rounded"_s;
    case CycleTrackingMode::tryingToConceive:
        return u"favorite_border_rounded"_s;
    case CycleTrackingMode::perimenopause:
        return u"spa_rounded"_s;
    case CycleTrackingMode::pregnancy:
        return u"child_friendly_rounded"_s;
    }
    return {};
}

} // namespace

// The explicit render() fills the page at once, as the signal reports only later changes. Having
// the page as the connection's context ends the connection when the page is destroyed.
CycleAdvancedSettingsPage::CycleAdvancedSettingsPage(std::shared_ptr<CycleTrackingMachine> machine,
                                                     CyclePillSetupOpener pillSetup, QWidget *parent)
    : CyclePageFrame(advancedAppBar(), 980, 900, parent), _machine(std::move(machine)), _pillSetup(std::move(pillSetup))
{
    setObjectName(u"CycleAdvancedSettingsPage"_s);
    connect(_machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

// Tells coroutines that are still suspended in a picker or the pill setup that the page is gone.
// They hold their own share of the flag, so they can read it after the member has been destroyed.
CycleAdvancedSettingsPage::~CycleAdvancedSettingsPage()
{
    *_alive = false;
}

// Before settings are loaded this makes default ones for the current user, or for "local-user"
// when the id is empty. They are only returned, not stored in the state. The result is a copy, so
// keep it in a variable before taking a reference to its fields.
CycleSettings CycleAdvancedSettingsPage::settings() const
{
    const CycleTrackingState &state = _machine->state();
    return state.settings ? *state.settings : CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId);
}

// Prefers the state's own day and uses the clock only when the state has none.
DateTime CycleAdvancedSettingsPage::today() const
{
    const CycleTrackingState &state = _machine->state();
    return state.today ? *state.today : DateTime::now();
}

// Without a profile the page behaves as plain cycle tracking, so that chip is the one shown as
// selected.
CycleTrackingMode CycleAdvancedSettingsPage::mode() const
{
    const CycleTrackingState &state = _machine->state();
    return state.profile ? state.profile->mode() : CycleTrackingMode::cycleTracking;
}

// The time is always the last part. A continuous regimen, or one with zero inactive days, skips
// the day counts. Otherwise 24 active and 4 inactive days with placebo pills at 8:05 give "۲۴ روز
// فعال + ۴ روز قرص غیرفعال • ۰۸:۰۵"; any other inactive mode reads "فاصله".
QString CycleAdvancedSettingsPage::planSummary(const CycleContraceptivePillPlan &plan)
{
    const QString time = timeText(plan.reminderHour(), plan.reminderMinute());
    if (plan.regimenKind() == CyclePillRegimenKind::continuous || plan.inactiveDays() == 0)
        return u"مصرف پیوسته • "_s + time;
    const QString pause =
        plan.inactiveDayMode() == CyclePillInactiveDayMode::placeboPills ? u"قرص غیرفعال"_s : u"فاصله"_s;
    return StringX::persianNumber(plan.activeHormoneDays()) + u" روز فعال + "_s
           + StringX::persianNumber(plan.inactiveDays()) + u" روز "_s + pause + u" • "_s + time;
}

// Gathers a complete record, since the event carries all six values and not just the changed one.
// The two dates come from the page's copies, the method and reminder values from the settings. The
// braces fill the event by position, so the order here must match its members.
CycleContraceptionSettingsChanged CycleAdvancedSettingsPage::contraceptionChange() const
{
    // The named copy keeps the fields alive; a reference into the temporary returned by settings()
    // would dangle on the next line.
    const CycleSettings current = settings();
    const CycleSettings::Fields &f = current.fields();
    return {f.contraceptionMethod,          _contraceptionStartOn,       _nextActionOn,
            f.contraceptionReminderEnabled, f.contraceptionReminderHour, f.contraceptionReminderMinute};
}

void CycleAdvancedSettingsPage::sendContraception(CycleContraceptionSettingsChanged change)
{
    sendToCycleMachine(_machine, change);
}

// Started from a row press without being awaited; the QCoro task runs on by itself after its
// handle is dropped. Everything after the co_await must therefore allow for a page that has been
// destroyed in the meantime.
QCoro::Task<> CycleAdvancedSettingsPage::pickReminderTime()
{
    const CycleContraceptionSettingsChanged now = contraceptionChange();
    // Copied into the coroutine frame before suspending, because reading _alive through a
    // destroyed page would itself be invalid.
    const std::shared_ptr<bool> alive = _alive;
    const std::optional<TimeOfDay> time =
        co_await AppTimePicker::show(this, TimeOfDay{now.reminderHour, now.reminderMinute}, u"ساعت یادآوری"_s);
    // The flag is tested before any member is touched. An empty time means nothing was picked, and
    // then no event is sent.
    if (!*alive || !time)
        co_return;
    // Read afresh rather than reusing the record from before the wait, so a method, date or switch
    // changed while the picker was open is not overwritten with its old value.
    CycleContraceptionSettingsChanged next = contraceptionChange();
    next.reminderHour = time->hour;
    next.reminderMinute = time->minute;
    sendContraception(next);
}

// Does nothing without an opener. The request is filled from the settings as they are at the
// press, including the present plan, if there is one, and the chosen method.
QCoro::Task<> CycleAdvancedSettingsPage::openPillSetup()
{
    if (!_pillSetup)
        co_return;
    const CycleSettings s = settings();
    CyclePillSetupRequest request{s.fields().calendarSystem, today(), s.fields().pillPlan,
                                  s.fields().contraceptionMethod};
    // These locals live in the coroutine frame across the wait. The copied opener matters most: if
    // it is a lambda coroutine, its captures belong to the function object, and the page's own
    // copy dies with the page.
    const std::shared_ptr<bool> alive = _alive;
    const std::shared_ptr<CycleTrackingMachine> machine = _machine;
    const CyclePillSetupOpener open = _pillSetup;
    QCoro::Task<std::optional<CycleContraceptivePillPlan>> shown = open(this, std::move(request));
    const std::optional<CycleContraceptivePillPlan> plan = co_await std::move(shown);
    // An empty plan means the form ended without saving, so the stored plan is left as it is.
    if (!*alive || !plan)
        co_return;
    sendToCycleMachine(machine, CyclePillPlanSaved{*plan});
}

// What the sections of one render share: the state read once, the body they fill, the card
// being filled and the rows the cards are made of.
struct CycleAdvancedSettingsPage::Build {
    Build(CycleAdvancedSettingsPage &page, QVBoxLayout *body);

    // Must come before any row helper: it creates the card that text(), note(), picker() and the
    // others add to. Until the first call, card is null.
    void section(const QString &title);
    void text(const QString &value, bool muted = false);
    void note(const QString &icon, const QString &value);
    DateTimePicker *picker(const QString &label, const std::optional<DateTime> &value, bool clear,
                           std::optional<DateTime> first, std::optional<DateTime> last,
                           std::function<void(std::optional<DateTime>)> onChanged);
    AppSwitch *switchRow(const QString &title, const QString &subtitle, bool on, bool enabled,
                         std::function<void(bool)> onChanged);
    QWidget *entry(const QString &icon, const QString &title, const QString &subtitle);
    AppButton *button(AppButtonVariant variant, const QString &label, const QString &icon,
                      std::function<void()> action);

    CycleAdvancedSettingsPage &page;
    const CycleTrackingState &state;
    const CycleSettings settings;
    // Refers into the settings member just above, so settings has to be declared first. Copying a
    // Build would leave the copy's reference pointing into the original.
    const CycleSettings::Fields &f;
    const bool busy;
    const CycleTrackingMode current;
    // Taken once, so all sections of one render agree on the day even when it comes from the
    // clock.
    const DateTime day;
    const DateCalendarSystem system;
    QVBoxLayout *const body;
    const AppColorScheme &scheme;
    QVBoxLayout *card = nullptr;
    const QPointer<CycleAdvancedSettingsPage> self;
    std::function<void(CycleTrackingEvent)> send;
    // Changes of the page's own copies redraw it once the current input has returned.
    std::function<void()> redraw;
};

// Members are initialized in the order they are declared, and several lean on earlier ones: busy
// on state, f on settings, and system on f. Moving a declaration can make one read a member that
// is not set yet.
CycleAdvancedSettingsPage::Build::Build(CycleAdvancedSettingsPage &page, QVBoxLayout *body)
    : page(page),
      state(page._machine->state()),
      settings(page.settings()),
      f(settings.fields()),
      busy(state.isBusy()),
      current(page.mode()),
      day(page.today()),
      system(pickerSystem(f.calendarSystem)),
      body(body),
      scheme(AppTheme::of(&page).colorScheme),
      self(&page)
{
    // The callback does not keep the machine alive; once the machine is gone, the event is
    // dropped. It also never touches the page, so handlers that only send need no page pointer.
    const auto weak = std::weak_ptr<CycleTrackingMachine>(page._machine);
    send = [weak](CycleTrackingEvent event) {
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, std::move(event));
    };
    // Posted to the page instead of run directly, so the picker whose callback asks for it can
    // finish before it is replaced. Qt discards the queued call if the page is destroyed first.
    redraw = [self = self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self)
                    self->render();
            },
            Qt::QueuedConnection);
    };
}

// Leaves card pointing at the new section's layout, so later rows land there until the next
// section starts.
void CycleAdvancedSettingsPage::Build::section(const QString &title)
{
    body->addSpacing(6);
    body->addWidget(advancedBold(title, TypeRole::titleSmall, &page));
    auto *box = new QWidget;
    card = new QVBoxLayout(box);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(8);
    auto *frame = new AppCard(box);
    frame->setVariant(AppCardVariant::glass);
    frame->setPadding(14);
    frame->setRadius(14);
    body->addWidget(frame);
}

void CycleAdvancedSettingsPage::Build::text(const QString &value, bool muted)
{
    auto *label = new AppText(value, TypeRole::bodyMedium);
    label->setMuted(muted);
    label->setWordWrap(true);
    card->addWidget(label);
}

// Also records the text in the page's list, which is how notes() keeps the order shown on screen.
// A note added to the card by other means would be missing from it.
void CycleAdvancedSettingsPage::Build::note(const QString &icon, const QString &value)
{
    auto *box = new QFrame;
    box->setObjectName(u"CycleAdvancedNote"_s);
    // HexArgb keeps the alpha in the colour string; the default format would drop it and paint a
    // solid box. With an alpha of 0.08 a primary of #3366cc becomes "#143366cc". The object name
    // in the selector limits the style to the box, leaving the labels inside alone.
    QColor fill = scheme.primary;
    fill.setAlphaF(0.08);
    box->setStyleSheet(
        u"#CycleAdvancedNote { background: %1; border-radius: 12px; }"_s.arg(fill.name(QColor::HexArgb)));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    auto *glyph = new QLabel;
    // Drawn for the page's current pixel ratio so the icon stays sharp on scaled screens.
    glyph->setPixmap(AppIcons::pixmap(icon, 18, scheme.primary, page.devicePixelRatioF()));
    line->addWidget(glyph, 0, Qt::AlignTop);
    auto *label = new AppText(value, TypeRole::bodySmall);
    label->setWordWrap(true);
    line->addWidget(label, 1);
    card->addWidget(box);
    page._notes.append(value);
}

// An unset first or last date leaves that side of the range open. The handler is attached after
// the value, so filling the field in cannot be taken for a user's change and send an event.
DateTimePicker *CycleAdvancedSettingsPage::Build::picker(const QString &label, const std::optional<DateTime> &value,
                                                         bool clear, std::optional<DateTime> first,
                                                         std::optional<DateTime> last,
                                                         std::function<void(std::optional<DateTime>)> onChanged)
{
    auto *field = new DateTimePicker(DateTimePickerMode::date);
    field->setLabel(label);
    field->setCalendarSystem(system);
    field->setAllowClear(clear);
    field->setFirstDate(std::move(first));
    field->setLastDate(std::move(last));
    field->setValue(value);
    field->setOnChanged(std::move(onChanged));
    card->addWidget(field);
    return field;
}

// The switch gets its state in the constructor, before the signal is connected, so building the
// row does not call onChanged. An empty onChanged is accepted and leaves the switch unconnected.
AppSwitch *CycleAdvancedSettingsPage::Build::switchRow(const QString &title, const QString &subtitle, bool on,
                                                       bool enabled, std::function<void(bool)> onChanged)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    line->addLayout(advancedTexts(title, subtitle, &page), 1);
    auto *toggle = new AppSwitch(on);
    toggle->setAccessibleName(title);
    toggle->setEnabled(enabled);
    if (onChanged)
        connect(toggle, &QAbstractButton::toggled, &page, [onChanged](bool value) { onChanged(value); });
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    card->addWidget(row);
    return toggle;
}

QWidget *CycleAdvancedSettingsPage::Build::entry(const QString &icon, const QString &title, const QString &subtitle)
{
    auto *row = new CycleEntryRow(icon, scheme.primary, title, subtitle, CycleEntryRow::End::none, {});
    card->addWidget(row);
    return row;
}

// While the machine is busy the button gets an empty action, so a press cannot send another event.
// The render that follows the end of the work supplies the action again.
AppButton *CycleAdvancedSettingsPage::Build::button(AppButtonVariant variant, const QString &label, const QString &icon,
                                                    std::function<void()> action)
{
    auto *b = new AppButton(variant, label, busy ? std::function<void()>{} : std::move(action));
    if (!icon.isEmpty())
        b->setIconName(icon);
    card->addWidget(b);
    return b;
}

// Runs from the constructor, the machine's signal, the pregnancy chip and the queued redraw. Every
// widget in the body is new afterwards, so pointers taken from the accessors hold only until the
// next call.
void CycleAdvancedSettingsPage::render()
{
    const CycleTrackingState &state = _machine->state();
    // Copies the dates on the first render only. Pregnancy dates are sent by a button, so without
    // this flag a start date picked but not yet saved would be replaced by the profile's as soon
    // as, say, a new contraception method caused a render.
    if (!_seeded) {
        if (state.profile) {
            _pregnancyStartOn = state.profile->pregnancyStartedOn();
            _dueOn = state.profile->estimatedDueDate();
        }
        if (state.settings) {
            _contraceptionStartOn = state.settings->fields().contraceptionStartedOn;
            _nextActionOn = state.settings->fields().nextContraceptionActionDate;
        }
        _seeded = true;
    }
    setBusy(state.isBusy());
    // The old body is hidden at once but deleted later, because this can run inside a callback of
    // one of its own widgets. Deleting it directly would destroy the sender in the middle of its
    // signal.
    if (_body) {
        column()->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // Cleared before building, as the sections fill only what they show. What stays null or empty
    // tells callers that the control is absent, and no pointer to the old body is left behind.
    _chips.clear();
    _pregnancyButton = _backButton = nullptr;
    _pregnancyStart = _dueDate = _contraceptionStart = _nextAction = nullptr;
    _method = nullptr;
    _reminder = _wearable = nullptr;
    _reminderTime = nullptr;
    _reminderSubtitle.clear();
    _wearableChecks.clear();
    _pillButtons.clear();
    _planSubtitle.clear();
    _notes.clear();

    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 12, 0, 24);
    body->setSpacing(8);
    Build build(*this, body);
    buildModeSection(build);
    buildPregnancySection(build);
    buildContraceptionSection(build);
    buildWearableSection(build);
    body->addStretch(1);
    column()->addWidget(_body);
}

// The tracking mode: its chips and the note of the mode chosen.
void CycleAdvancedSettingsPage::buildModeSection(Build &b)
{
    b.section(u"حالت پیگیری"_s);
    b.text(
        u"هر حالت فقط ابزارهای مرتبط را جلو می‌آورد؛ تاریخچه قبلی شما حفظ می‌شود."_s);
    // Two chips a line, so the four fit the narrowest window.
    auto *chips = new QWidget;
    auto *chipGrid = new QGridLayout(chips);
    chipGrid->setContentsMargins(0, 0, 0, 0);
    chipGrid->setHorizontalSpacing(8);
    chipGrid->setVerticalSpacing(8);
    int slot = 0;
    // A chip other than pregnancy sends its mode straight away. The pregnancy chip sends nothing,
    // since that mode needs a start date: it proposes today when there is none, which gives the
    // button in the pregnancy section its action. With a date already set it has nothing to add.
    for (CycleTrackingMode m : {CycleTrackingMode::cycleTracking, CycleTrackingMode::tryingToConceive,
                                CycleTrackingMode::perimenopause, CycleTrackingMode::pregnancy}) {
        auto *chip =
            new AppSelectionChip(CycleLabels::trackingMode(m), m == b.current, [self = b.self, send = b.send, m](bool) {
                if (!self)
                    return;
                if (m != CycleTrackingMode::pregnancy) {
                    send(CycleModeChanged{m});
                    return;
                }
                if (!self->_pregnancyStartOn) {
                    // Set before render(), which reads it for the picker and the button. The chip
                    // running this handler is only scheduled for deletion by that call, so its
                    // captures remain valid until it returns.
                    self->_pregnancyStartOn = self->today();
                    self->render();
                }
            });
        chip->setIconName(modeIcon(m));
        chip->setEnabled(!b.busy);
        // Slots 0 to 3 go to (0,0), (0,1), (1,0) and (1,1).
        chipGrid->addWidget(chip, slot / 2, slot % 2, Qt::AlignLeading);
        ++slot;
        _chips.insert(m, chip);
    }
    // Column 2 holds no chip; it takes the spare width so that the chips stay together at the
    // leading side.
    chipGrid->setColumnStretch(2, 1);
    b.card->addWidget(chips);
    if (b.current == CycleTrackingMode::tryingToConceive)
        b.note(
            u"info_outline_rounded"_s,
            u"ترشحات، دمای پایه بدن، تست تخمک‌گذاری، تست بارداری و فعالیت جنسی در ثبت روزانه در دسترس قرار می‌گیرند. بازه باروری همچنان «تخمینی» است."_s);
    if (b.current == CycleTrackingMode::perimenopause)
        b.note(
            u"info_outline_rounded"_s,
            u"گرگرفتگی، تعریق شبانه، خشکی واژن و مه ذهنی به علائم قابل ثبت اضافه شده‌اند. برنامه الگو را توصیف می‌کند و تشخیص پزشکی نمی‌دهد."_s);
}

// Pregnancy: its two dates, the button that saves them and the way back to tracking.
void CycleAdvancedSettingsPage::buildPregnancySection(Build &b)
{
    const QPointer<CycleAdvancedSettingsPage> self = b.self;
    const auto redraw = b.redraw;
    const auto send = b.send;
    b.section(u"بارداری"_s);
    b.text(
        u"با فعال‌شدن حالت بارداری، پیش‌بینی پریود و باروری متوقف می‌شود؛ تاریخچه پریود محفوظ می‌ماند."_s);
    // Cannot be cleared and ends at the current day. A change only updates the page's copy; the
    // redraw is what gives the button below its action once a date exists.
    _pregnancyStart = b.picker(u"شروع بارداری / تاریخ مبنا"_s, _pregnancyStartOn, false, std::nullopt, b.day,
                               [self, redraw](std::optional<DateTime> value) {
                                   if (!self || !value)
                                       return;
                                   self->_pregnancyStartOn = value;
                                   redraw();
                               });
    // Clearing is allowed here, so an empty value is stored as no due date. The lower limit is the
    // state's day as it stands: if the state has none, the range is open, unlike the start picker,
    // which falls back to the clock.
    _dueDate = b.picker(u"تاریخ تقریبی زایمان (اختیاری)"_s, _dueOn, true, b.state.today, std::nullopt,
                        [self, redraw](std::optional<DateTime> value) {
                            if (!self)
                                return;
                            self->_dueOn = value;
                            redraw();
                        });
    const bool pregnant = b.current == CycleTrackingMode::pregnancy;
    // The same event serves both captions: it turns the mode on or saves new dates. The start date
    // is checked again at the press because it is dereferenced there, while the due date may be
    // empty.
    _pregnancyButton =
        b.button(AppButtonVariant::primary,
                 pregnant ? u"ذخیره اطلاعات بارداری"_s : u"فعال‌کردن حالت بارداری"_s,
                 u"check_rounded"_s, [self, send] {
                     if (self && self->_pregnancyStartOn)
                         send(CyclePregnancyDatesChanged{*self->_pregnancyStartOn, self->_dueOn});
                 });
    // Takes the action away until a start date is known. The next render builds the button anew,
    // so nothing has to put it back here.
    if (!_pregnancyStartOn)
        _pregnancyButton->setAction({});
    if (pregnant)
        _backButton = b.button(AppButtonVariant::text, u"بازگشت به پیگیری پریود"_s, {},
                               [send] { send(CycleModeChanged{CycleTrackingMode::cycleTracking}); });
}

// Contraception: the method, then the pill programme or the method's dates and reminder.
void CycleAdvancedSettingsPage::buildContraceptionSection(Build &b)
{
    b.section(u"روش پیشگیری"_s);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new AppText(u"روش"_s, TypeRole::bodyMedium), 1);
    // Only the method is replaced in the full record, so the dates and the reminder values travel
    // along unchanged to the new method.
    auto *dropdown = new AppDropdown<CycleContraceptionMethod>(
        allMethods(), [](const CycleContraceptionMethod &m) { return CycleLabels::contraceptionMethod(m); },
        b.f.contraceptionMethod,
        [self = b.self](const CycleContraceptionMethod &m) {
            if (!self)
                return;
            CycleContraceptionSettingsChanged next = self->contraceptionChange();
            next.method = m;
            self->sendContraception(next);
        });
    dropdown->setAccessibleName(u"روش"_s);
    dropdown->setEnabled(!b.busy);
    line->addWidget(dropdown);
    b.card->addWidget(row);
    _method = dropdown;
    // The rows below follow the stored method, not the dropdown's: they switch once the machine's
    // change triggers a render. With none there are no further rows, and the date pickers,
    // reminder and pill buttons stay null or empty.
    const CycleContraceptionMethod method = b.f.contraceptionMethod;
    if (isPillMethod(method))
        buildPillRows(b);
    else if (method != CycleContraceptionMethod::none)
        buildMethodDateRows(b);
}

// The pill programme: the plan or how to set one up, and the programme's end.
void CycleAdvancedSettingsPage::buildPillRows(Build &b)
{
    const QPointer<CycleAdvancedSettingsPage> self = b.self;
    const auto send = b.send;
    const DateTime day = b.day;
    const std::optional<CycleContraceptivePillPlan> &plan = b.f.pillPlan;
    if (!plan) {
        b.note(
            u"info_outline_rounded"_s,
            u"برای قرص، برنامه مصرف را یک‌بار ثبت کن. یادآوری روزانه از بخش دارو و آلارم مرکزی تارنل انجام می‌شود تا یادآوری تکراری ساخته نشود."_s);
    } else {
        _planSubtitle = planSummary(*plan);
        b.entry(u"medication_rounded"_s, plan->displayName(), _planSubtitle);
    }
    // The label is also the key in _pillButtons, so pillButton() must be asked for the caption
    // that matches whether a plan exists.
    const QString setupLabel = plan ? u"ویرایش برنامه قرص"_s : u"تنظیم برنامه قرص"_s;
    auto *setup = b.button(AppButtonVariant::secondary, setupLabel, u"tune_rounded"_s, [self] {
        if (self)
            self->openPillSetup();
    });
    // Without an opener openPillSetup() would return at once, so the button is left without an
    // action.
    if (!_pillSetup)
        setup->setAction({});
    _pillButtons.insert(setupLabel, setup);
    // The two buttons send different events, one for a programme that ended and one for pills that
    // were stopped. Both carry the day captured at this render, not the moment of the press.
    if (plan && plan->activeOn(day)) {
        _pillButtons.insert(u"این برنامه امروز تمام شد"_s,
                            b.button(AppButtonVariant::secondary, u"این برنامه امروز تمام شد"_s, {},
                                     [send, day] { send(CyclePillProgramEnded{day}); }));
        _pillButtons.insert(u"مصرف قرص را متوقف کردم"_s, b.button(AppButtonVariant::text, u"مصرف قرص را متوقف کردم"_s,
                                                                  {}, [send, day] { send(CyclePillStopped{day}); }));
    } else if (plan && plan->endsOn() && !plan->stoppedOn() && day.isAfter(*plan->endsOn())) {
        b.note(u"event_available_rounded"_s, u"این برنامه پایان یافته و تاریخچه آن حفظ شده است."_s);
    }
    b.note(
        u"info_outline_rounded"_s,
        u"تارنل برنامه‌ای را که خودت ثبت می‌کنی دنبال می‌کند و درباره تغییر دوز یا جبران قرص فراموش‌شده توصیه پزشکی نمی‌دهد."_s);
}

// A method other than the pill: its start, its next action with the reminder and its time.
void CycleAdvancedSettingsPage::buildMethodDateRows(Build &b)
{
    const QPointer<CycleAdvancedSettingsPage> self = b.self;
    const auto redraw = b.redraw;
    const CycleSettings::Fields &f = b.f;
    const bool busy = b.busy;
    // The order in the handler matters: contraceptionChange() reads the date from the page, so it
    // has to be stored first or the event would carry the previous one. Clearing the field sends
    // an empty date.
    _contraceptionStart = b.picker(u"تاریخ شروع (اختیاری)"_s, _contraceptionStartOn, true, std::nullopt, std::nullopt,
                                   [self, redraw](std::optional<DateTime> value) {
                                       if (!self)
                                           return;
                                       self->_contraceptionStartOn = value;
                                       self->sendContraception(self->contraceptionChange());
                                       redraw();
                                   });
    // Saved at once like the start date. The redraw also refreshes the reminder row below, whose
    // hint and enabled state depend on this date.
    _nextAction = b.picker(u"تعویض / تزریق / بررسی بعدی (اختیاری)"_s, _nextActionOn, true, b.state.today, std::nullopt,
                           [self, redraw](std::optional<DateTime> value) {
                               if (!self)
                                   return;
                               self->_nextActionOn = value;
                               self->sendContraception(self->contraceptionChange());
                               redraw();
                           });
    _reminderSubtitle = _nextActionOn ? u"در تاریخ انتخاب‌شده یادآوری می‌شود."_s
                                      : u"ابتدا تاریخ اقدام بعدی را تعیین کنید."_s;
    // The switch shows the stored setting but can be turned only when a next action date exists.
    // So a reminder stored as on, with the date cleared, appears on and disabled.
    _reminder = b.switchRow(u"یادآوری اقدام بعدی"_s, _reminderSubtitle, f.contraceptionReminderEnabled,
                            _nextActionOn.has_value() && !busy, [self](bool on) {
                                if (!self)
                                    return;
                                CycleContraceptionSettingsChanged next = self->contraceptionChange();
                                next.reminderEnabled = on;
                                self->sendContraception(next);
                            });
    _reminderTime = new CycleEntryRow(u"schedule_rounded"_s, b.scheme.primary, u"ساعت یادآوری"_s, {},
                                      CycleEntryRow::End::text, [self] {
                                          if (self)
                                              self->pickReminderTime();
                                      });
    // The text comes from the settings, so a newly picked time appears only after the machine has
    // accepted the event and the page has been rendered again. Unlike the switch, this row does
    // not wait for a next action date.
    _reminderTime->setEndText(timeText(f.contraceptionReminderHour, f.contraceptionReminderMinute));
    _reminderTime->setEnabled(!busy);
    b.card->addWidget(_reminderTime);
    b.note(
        u"info_outline_rounded"_s,
        u"تارنل درباره اثربخشی یا انتخاب روش پیشگیری تصمیم پزشکی نمی‌دهد؛ این بخش فقط ثبت و یادآوری انتخاب خود شماست."_s);
}

// Wearables: the stored values, never changed here.
void CycleAdvancedSettingsPage::buildWearableSection(Build &b)
{
    b.section(u"داده‌های پوشیدنی"_s);
    b.entry(u"event_busy_rounded"_s, u"پل سلامت متصل نیست"_s, u"اتصال پوشیدنی روی این دستگاه در دسترس نیست."_s);
    // Disabled and without a handler, it only displays the stored value.
    _wearable =
        b.switchRow(u"دریافت داده‌های پوشیدنی"_s, {}, b.f.wearableImportEnabled, false, {});
    // With import off the two checks are not built and wearableChecks() stays empty. Otherwise it
    // holds temperature first, then sleep.
    if (!b.f.wearableImportEnabled)
        return;
    for (const auto &[label, on] : {std::pair{u"دمای بدن / پوست"_s, b.f.importWearableTemperature},
                                    std::pair{u"خواب"_s, b.f.importWearableSleep}}) {
        auto *check = new QCheckBox(label);
        check->setChecked(on);
        check->setEnabled(false);
        b.card->addWidget(check);
        _wearableChecks.append(check);
    }
}

// The parameters are taken by value because a coroutine may suspend, after which references to the
// caller's objects could dangle. Without a context, navigator or machine it finishes without
// showing anything.
QCoro::Task<> pushCycleAdvancedSettingsPage(QWidget *context, std::shared_ptr<CycleTrackingMachine> machine,
                                            CyclePillSetupOpener pillSetup)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator || !machine)
        co_return;
    // The fallback is chosen here and not in the page, so a page constructed directly without an
    // opener shows its setup button with no action.
    if (!pillSetup)
        pillSetup = &CyclePillSetupSheet::open;
    // The builder holds its own copies of the machine pointer and the opener, so it does not
    // depend on this coroutine's locals when the route calls it.
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder(
            [machine, pillSetup] { return static_cast<QWidget *>(new CycleAdvancedSettingsPage(machine, pillSetup)); }),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/settings/advanced"_s, {}}});
    co_await navigator->push(std::move(route));
}

} // namespace vevuvi
