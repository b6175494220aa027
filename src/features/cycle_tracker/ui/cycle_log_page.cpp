/*
 * Builds the log page once in the constructor and refills it from the machine's state in render().
 * Control runs in a loop: a button or the day picker sends an event to the machine, its changed
 * signal calls render(), and render() sets texts, icons and actions anew. Two switchers hold the
 * parts that cross-fade, and each is rebuilt when its key string differs from the one shown. The
 * quick log, past period and settings openers get a copy of the state taken at the last render.
 */
#include "features/cycle_tracker/ui/cycle_log_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleLogPage::subtitle = u"ثبت آرام و شخصی پریود و علائم روزانه"_s;
const QString CycleLogPage::trackingSettingsLabel = u"تنظیم ثبت‌ها"_s;
// Stands for a day without a log, while savedLine stands for a day whose log exists but yields no
// summary line.
const QString CycleLogPage::emptyLine = u"هنوز چیزی برای این روز ثبت نشده."_s;
const QString CycleLogPage::savedLine = u"ثبت این روز ذخیره شده است."_s;

namespace {

// Joins the labels of at most the first three items, in list order. Five items give three names
// and the last two are dropped without a mark; an empty list gives an empty string. std::min has
// its type spelled out because 3 is an int and size() is a qsizetype.
template <typename T, typename F>
QString firstThree(const QList<T> &items, F label)
{
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, items.size()); ++i)
        names << label(items.at(i));
    return names.join(u"، "_s);
}

AppCard *logCard(QWidget *content, const QString &name)
{
    auto *card = new AppCard(content);
    card->setObjectName(name);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    card->setRadius(14);
    return card;
}

AppText *wrapped(const QString &text, TypeRole role, bool muted = false)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

// The page's bar: the title, its subtitle and the tracked fields' sheet.
CompactPageAppBar *logAppBar()
{
    // The bar is made while the base class is being constructed, before the page's members exist,
    // so the button is not stored. Its object name is what trackingSettingsButton() searches for,
    // and the two must stay the same.
    auto *tune = new AppIconButton(u"tune_rounded"_s, CycleLogPage::trackingSettingsLabel);
    tune->setObjectName(u"cycle-log-tracking-settings"_s);
    return new CompactPageAppBar(u"پریود"_s,
                                 CompactPageAppBarOptions{.subtitle = CycleLogPage::subtitle, .actions = {tune}});
}

// The period card's glyph on a rounded tile.
class PeriodIconTile final : public QWidget {
public:
    PeriodIconTile()
    {
        setObjectName(u"cycle-log-period-icon"_s);
        setFixedSize(42, 42);
        _icon = new AppIconView({}, 22, this);
        // Centres the glyph: 10 + 22 + 10 fills the tile's 42 pixels. The icon has no name until
        // the first setOngoing().
        _icon->setGeometry(10, 10, 22, 22);
    }

    void setOngoing(bool ongoing)
    {
        _icon->setIconName(ongoing ? u"water_drop_rounded"_s : u"autorenew_rounded"_s);
        // The glyph's colour is read from the palette on each call, while the tile behind it reads
        // the palette on each paint.
        _icon->setColor(DideroZeduPalette::of(this).primary);
        update();
    }
    QString iconName() const { return _icon->iconName(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(path, withOpacity(DideroZeduPalette::of(this).primary, 0.14));
    }

private:
    AppIconView *_icon;
};

// Any setting other than persian falls to the Gregorian calendar.
DateCalendarSystem calendarOf(const CycleSettings &settings)
{
    return settings.calendarSystem() == CycleCalendarSystem::persian ? DateCalendarSystem::persian
                                                                     : DateCalendarSystem::gregorian;
}

} // namespace

// Adds at most one line per kind of record, in a fixed order: bleeding, pain, mood, symptoms,
// note. A log with light bleeding and four symptoms gives two lines, the second naming three
// symptoms.
QStringList cycleLogSummaryLines(const CycleDayLog &log)
{
    QStringList lines;
    if (log.bleeding() != BleedingIntensity::none)
        lines << u"خونریزی: "_s + CycleLabels::bleeding(log.bleeding());
    if (!log.pain().isEmpty())
        lines << u"درد: "_s + firstThree(log.pain(), [](const CyclePainEntry &e) {
                     return CycleLabels::painLocation(e.location);
                 });
    if (!log.moodTags().isEmpty())
        lines << u"خلق: "_s + firstThree(log.moodTags(), [](CycleMoodTag m) { return CycleLabels::mood(m); });
    if (!log.symptoms().isEmpty())
        lines << u"علائم: "_s + firstThree(log.symptoms(), [](const CycleSymptomEntry &e) {
                     return CycleLabels::symptom(e.type);
                 });
    // The line tells only that a note exists and leaves its text out of the summary. A note of
    // nothing but spaces counts as no note.
    if (!log.note().trimmed().isEmpty())
        lines << u"یادداشت خصوصی ثبت شده"_s;
    if (lines.isEmpty())
        lines << CycleLogPage::savedLine;
    return lines;
}

// Creates the fixed widgets; labels and actions that depend on the state are left empty here and
// filled by render(). A null machine is accepted: the page then shows a default state and its
// events go nowhere.
CycleLogPage::CycleLogPage(Inputs inputs, QWidget *parent)
    : CyclePageFrame(logAppBar(), 820, 900, parent), _in(std::move(inputs))
{
    setObjectName(u"CycleLogPage"_s);
    column()->setSpacing(14);

    // The period card.
    auto *period = new QWidget;
    auto *periodColumn = new QVBoxLayout(period);
    periodColumn->setContentsMargins(0, 0, 0, 0);
    periodColumn->setSpacing(10);
    auto *periodHead = new QHBoxLayout;
    periodHead->setSpacing(12);
    _periodIcon = new PeriodIconTile;
    periodHead->addWidget(_periodIcon, 0, Qt::AlignTop);
    // Title and line cross-fade when a period starts or ends.
    _periodSwitch = new AppAsyncStateSwitcher;
    _periodSwitch->setObjectName(u"cycle-log-period-switch"_s);
    periodHead->addWidget(_periodSwitch, 1);
    // The row had no parent widget until now; adding it to the column makes period the parent of
    // the tile and the switcher.
    periodColumn->addLayout(periodHead);
    auto *periodButtons = new WrappingRow(8);
    periodButtons->setPackedAtStart(true);
    _periodButton = new AppButton(AppButtonVariant::primary, {});
    _periodButton->setObjectName(u"cycle-log-period-button"_s);
    _pastPeriod = new AppButton(AppButtonVariant::text, u"ثبت پریود قبلی"_s);
    _pastPeriod->setIconName(u"history_rounded"_s);
    periodButtons->addWidget(_periodButton);
    periodButtons->addWidget(_pastPeriod);
    periodColumn->addWidget(periodButtons);
    column()->addWidget(logCard(period, u"cycle-log-period-card"_s));

    // The day card.
    auto *day = new QWidget;
    auto *dayColumn = new QVBoxLayout(day);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    dayColumn->setSpacing(10);
    dayColumn->addWidget(wrapped(u"ثبت روزانه"_s, TypeRole::titleMedium));
    dayColumn->addWidget(
        wrapped(u"یک روز را انتخاب کن و فقط چیزهایی که لازم داری ثبت کن."_s, TypeRole::bodyMedium, true));
    _picker = new DateTimePicker(DateTimePickerMode::date);
    _picker->setObjectName(u"cycle-log-day-picker"_s);
    _picker->setLabel(u"روز موردنظر"_s);
    // Callbacks hold the machine weakly, so a widget's stored action does not prolong its life and
    // does nothing once it is gone.
    const std::weak_ptr<CycleTrackingMachine> weak = _in.machine;
    // A pick does not touch the page directly. The new day shows up when the machine has taken the
    // event and signals a change. A cleared picker sends nothing.
    _picker->setOnChanged([weak](std::optional<DateTime> picked) {
        if (!picked)
            return;
        if (const auto machine = weak.lock())
            sendToCycleMachine(machine, CycleTrackingDateChanged{calendarDay(*picked)});
    });
    dayColumn->addWidget(_picker);
    // What the day holds cross-fades when the day or its log changes.
    _summarySwitch = new AppAsyncStateSwitcher;
    _summarySwitch->setObjectName(u"cycle-log-summary"_s);
    dayColumn->addWidget(_summarySwitch);
    _quickLog = new AppButton(AppButtonVariant::secondary, {});
    _quickLog->setObjectName(u"cycle-log-quick-log"_s);
    _quickLog->setIconName(u"add_rounded"_s);
    dayColumn->addWidget(_quickLog);
    column()->addWidget(logCard(day, u"cycle-log-day-card"_s));

    // The privacy hint.
    auto *hint = new QWidget;
    auto *hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(12);
    hintRow->addWidget(new AppIconView(u"health_and_safety_rounded"_s, 24), 0, Qt::AlignTop);
    auto *hintTexts = new QWidget;
    auto *hintColumn = new QVBoxLayout(hintTexts);
    hintColumn->setContentsMargins(0, 0, 0, 0);
    hintColumn->setSpacing(4);
    hintColumn->addWidget(wrapped(u"ثبت‌ها شخصی‌اند"_s, TypeRole::titleSmall));
    hintColumn->addWidget(wrapped(
        u"لازم نیست همه چیز را ثبت کنی. گزینه‌های ثبت روزانه را مطابق نیاز خودت نگه دار."_s,
        TypeRole::bodyMedium, true));
    _personalize = new AppButton(AppButtonVariant::text, u"شخصی‌سازی ثبت‌ها"_s);
    _personalize->setObjectName(u"cycle-log-personalize"_s);
    hintColumn->addWidget(_personalize, 0, Qt::AlignLeading);
    hintRow->addWidget(hintTexts, 1);
    column()->addWidget(logCard(hint, u"cycle-log-privacy-card"_s));
    column()->addStretch(1);

    if (_in.machine)
        connect(_in.machine.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The signal reports later changes only, so the first filling has to be done by hand, after
    // all the widgets it uses exist.
    render();
}

// Runs on every change of the machine and must stay repeatable: plain texts are set in place, and
// switcher content is replaced only under a new key.
void CycleLogPage::render()
{
    const CycleTrackingState state = _in.machine ? _in.machine->state() : CycleTrackingState{};
    const DateTime now = _in.now ? _in.now() : SystemClockService::shared()->now();
    // Without loaded settings a default set is made for the state's user, or for a placeholder id
    // when that is empty. Only its calendar system is used here.
    const CycleSettings settings =
        state.settings.value_or(CycleSettings(state.userId.isEmpty() ? u"local-user"_s : state.userId));
    const DateCalendarSystem calendar = calendarOf(settings);
    const bool busy = state.isBusy();
    setBusy(busy);

    const std::optional<MenstrualCycle> ongoing = state.ongoingPeriod();
    // The cast holds because the constructor puts nothing but a PeriodIconTile in this field,
    // whose type is kept local to this file.
    static_cast<PeriodIconTile *>(_periodIcon)->setOngoing(ongoing.has_value());
    const QString periodKey = ongoing ? u"ongoing"_s : u"none"_s;
    // New labels are made on the first run and when a period starts or ends. In between, the same
    // pair is kept and only its text changes, without a fade. The pointers move to the new labels
    // before the switch, so the texts set below reach the incoming pair and leave the outgoing one
    // as it was.
    if (!_periodTitle || _periodSwitch->stateKey() != periodKey) {
        auto *texts = new QWidget;
        auto *textColumn = new QVBoxLayout(texts);
        textColumn->setContentsMargins(0, 0, 0, 0);
        textColumn->setSpacing(4);
        _periodTitle = wrapped({}, TypeRole::titleMedium);
        _periodTitle->setObjectName(u"cycle-log-period-title"_s);
        _periodLine = wrapped({}, TypeRole::bodyMedium, true);
        textColumn->addWidget(_periodTitle);
        textColumn->addWidget(_periodLine);
        _periodSwitch->setState(periodKey, texts);
    }
    _periodTitle->setText(ongoing ? u"پریود در حال ثبت است"_s : u"ثبت پریود"_s);
    QString startText;
    if (ongoing) {
        // A start date that cannot be formatted leaves the date part blank instead of breaking the
        // render.
        try {
            startText = DateFormatter::format(ongoing->startDate(), calendar, AppDateFormatStyle::compact);
        } catch (...) {
        }
    }
    _periodLine->setText(ongoing ? u"شروع ثبت‌شده: "_s + startText : u"برای امروز فقط یک لمس کافی است."_s);
    const std::weak_ptr<CycleTrackingMachine> weak = _in.machine;
    // The period buttons act on the day chosen in the picker, falling back to the current day when
    // the state has none.
    const DateTime selected = calendarDay(state.selectedDate.value_or(now));
    _periodButton->setLabel(ongoing ? u"پریودم تمام شد"_s : u"پریودم شروع شد"_s);
    _periodButton->setIconName(ongoing ? u"check_circle_rounded"_s : u"water_drop_rounded"_s);
    const bool end = ongoing.has_value();
    // The action carries the day and the start or end choice as they are now, so it has to be
    // replaced on each render. While busy it is empty, which keeps a second request from being
    // sent. The explicit std::function gives both branches of the conditional a common type.
    _periodButton->setAction(busy ? std::function<void()>{} : [weak, end, selected] {
        if (const auto machine = weak.lock()) {
            if (end)
                sendToCycleMachine(machine, CyclePeriodEndRequested{selected});
            else
                sendToCycleMachine(machine, CyclePeriodStartRequested{selected});
        }
    });

    _picker->setCalendarSystem(calendar);
    _picker->setLastDate(calendarDay(state.today.value_or(now)));
    // The callback is taken off around setValue(), so showing a day cannot send a date change back
    // to the machine in the middle of a render. It must be put back afterwards, or later picks
    // would be lost. An unchanged day skips all of this.
    if (_picker->value() != std::optional<DateTime>(selected)) {
        // Showing the state's day is no pick.
        _picker->setOnChanged({});
        _picker->setValue(selected);
        _picker->setOnChanged([weak](std::optional<DateTime> picked) {
            if (!picked)
                return;
            if (const auto machine = weak.lock())
                sendToCycleMachine(machine, CycleTrackingDateChanged{calendarDay(*picked)});
        });
    }

    // The summary of the day.
    _summary.clear();
    if (state.dayLog)
        _summary = cycleLogSummaryLines(*state.dayLog);
    else
        _summary << emptyLine;
    // The key joins the day and its lines, so two empty days still differ and cross-fade, while a
    // change that leaves both alike, such as the busy flag, keeps the present widgets.
    const QString summaryKey = selected.toIso8601String() + u"|"_s + _summary.join(u"\n"_s);
    if (!_summarySwitch->child() || _summarySwitch->stateKey() != summaryKey) {
        auto *box = new QWidget;
        auto *summary = new QVBoxLayout(box);
        summary->setContentsMargins(0, 0, 0, 0);
        summary->setSpacing(6);
        // The lines of a log get a check mark, the saved line included; the note for an empty day
        // is muted and has none.
        if (state.dayLog) {
            for (const QString &line : std::as_const(_summary)) {
                auto *row = new QWidget;
                auto *rowLayout = new QHBoxLayout(row);
                rowLayout->setContentsMargins(0, 0, 0, 0);
                rowLayout->setSpacing(6);
                rowLayout->addWidget(new AppIconView(u"check_rounded"_s, 16));
                rowLayout->addWidget(wrapped(line, TypeRole::bodyMedium), 1);
                summary->addWidget(row);
            }
        } else {
            summary->addWidget(wrapped(emptyLine, TypeRole::bodyMedium, true));
        }
        _summarySwitch->setState(summaryKey, box);
    }
    _quickLog->setLabel(state.dayLog ? u"ویرایش ثبت این روز"_s : u"ثبت این روز"_s);
    std::function<void()> open;
    if (!busy && _in.openQuickLog) {
        auto opener = _in.openQuickLog;
        // The opener gets the state by value, as it stood at this render; the next render replaces
        // it with a newer copy.
        open = [opener, state] { opener(state); };
    }
    _quickLog->setAction(std::move(open));
    if (!busy && _in.openPastPeriod) {
        auto opener = _in.openPastPeriod;
        _pastPeriod->setAction([opener, state] { opener(state); });
    } else {
        _pastPeriod->setAction({});
    }
    // Both entries to the settings, the hint's button and the bar's, share one opener.
    if (_in.openTrackingSettings) {
        auto opener = _in.openTrackingSettings;
        _personalize->setAction([opener, state] { opener(state); });
        trackingSettingsButton()->setOnTap([opener, state] { opener(state); });
    }
    trackingSettingsButton()->setEnabled(!busy);
}

AppIconButton *CycleLogPage::trackingSettingsButton() const
{
    // Looks the button up by the name set in logAppBar(). render() uses the result directly, so
    // renaming one side alone would break the page.
    return appBar()->findChild<AppIconButton *>(u"cycle-log-tracking-settings"_s);
}

QString CycleLogPage::periodIconName() const
{
    return static_cast<PeriodIconTile *>(_periodIcon)->iconName();
}

} // namespace vevuvi
