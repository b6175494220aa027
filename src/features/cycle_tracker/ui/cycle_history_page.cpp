/*
 * Shows the recorded cycles as a newest-first list of cards and opens a detail sheet for the
 * tapped one. The view sorts a copy of the machine's cycles, groups the day logs under them, and
 * on a state change rebuilds its body only if a value it draws from has changed. Cards are made by
 * row number from the sorted copy. A tap starts a coroutine that waits for the sheet's action,
 * then either goes to the start day or runs the correction callback and sends its result to the
 * machine. The view may be destroyed during a wait, so a shared flag is checked before it is used
 * again.
 */
#include "features/cycle_tracker/ui/cycle_history_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleHistoryView::emptyTitle = u"هنوز پریودی ثبت نشده"_s;
const QString CycleHistoryView::emptyText =
    u"با ثبت شروع پریود یا افزودن یک پریود قبلی، تاریخچه پریودهای شما اینجا ساخته می‌شود."_s;

namespace {

QString fa(qint64 number)
{
    return StringX::persianNumber(number);
}

DateCalendarSystem dateSystemOf(CycleCalendarSystem system)
{
    return system == CycleCalendarSystem::gregorian ? DateCalendarSystem::gregorian : DateCalendarSystem::persian;
}

// Formatting in the chosen calendar may throw. The Gregorian fallback keeps a date which that
// calendar rejects from stopping the card or sheet from being built.
QString longDate(const DateTime &date, CycleCalendarSystem system)
{
    try {
        return DateFormatter::format(date, dateSystemOf(system));
    } catch (...) {
        return DateFormatter::format(date, DateCalendarSystem::gregorian);
    }
}

AppText *boldText(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

// Without a context the pixmap is drawn for a pixel ratio of 1. The fixed size keeps the layout
// from stretching the label.
QLabel *iconLabel(const QString &name, int size, const QColor &color, const QWidget *context)
{
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::pixmap(name, size, color, context ? context->devicePixelRatioF() : 1));
    icon->setFixedSize(size, size);
    return icon;
}

// A small pill: an icon and a text in a rounded outline.
AppCard *pillOf(const QString &iconName, const QString &text, const QWidget *context)
{
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    line->addWidget(iconLabel(iconName, 14, scheme.primary, context));
    line->addWidget(new AppText(text, TypeRole::labelSmall));
    auto *pill = new AppCard(row);
    pill->setVariant(AppCardVariant::outlined);
    pill->setPadding(QMargins(9, 4, 9, 4));
    pill->setRadius(999);
    return pill;
}

// The fill is the theme's primary colour at 8 percent opacity, and the border is transparent, so
// the chip shows as a light tint without an outline.
AppCard *chipOf(const QString &text, const QWidget *context)
{
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    auto *chip = new AppCard(new AppText(text, TypeRole::labelSmall));
    chip->setPadding(QMargins(10, 4, 10, 4));
    chip->setRadius(999);
    QColor faint = scheme.primary;
    faint.setAlphaF(0.08);
    chip->setBackgroundColor(faint);
    chip->setBorderColor(Qt::transparent);
    return chip;
}

// Counts days rather than entries when passed to std::count_if: a log with three symptoms adds
// one.
bool hasSymptoms(const CycleDayLog &log)
{
    return !log.observations().symptoms.isEmpty();
}

bool hasPain(const CycleDayLog &log)
{
    return !log.observations().pain.isEmpty();
}

} // namespace

// Files the logs under cycle ids in two ways. A log that names a cycle goes to that cycle, or is
// dropped if the id is not among the cycles given. A log without an id is placed by date, in a
// cycle whose span covers it. Cycles without logs get no entry, so rebuild()'s users read the
// result with value() and receive an empty list.
QHash<QString, QList<CycleDayLog>> groupCycleLogs(const QList<MenstrualCycle> &cycles, const QList<CycleDayLog> &logs)
{
    QHash<QString, QList<CycleDayLog>> out;
    out.reserve(cycles.size());
    // Serves as a set of ids; the stored 0 has no meaning.
    QHash<QString, int> known;
    for (const MenstrualCycle &cycle : cycles)
        known.insert(cycle.id(), 0);
    // Pointers into logs put off the copy until a log is placed. They stay valid because logs is
    // not changed here.
    QList<const CycleDayLog *> loose;
    for (const CycleDayLog &log : logs) {
        if (log.cycleId()) {
            if (known.contains(*log.cycleId()))
                out[*log.cycleId()].push_back(log);
        } else {
            loose.push_back(&log);
        }
    }
    // The binary search below needs the loose logs in date order.
    std::stable_sort(loose.begin(), loose.end(),
                     [](const CycleDayLog *a, const CycleDayLog *b) { return a->date().isBefore(b->date()); });
    for (const MenstrualCycle &cycle : cycles) {
        // Finds the first loose log on or after the cycle's start, so a log from before the
        // earliest start is placed nowhere.
        auto it =
            std::lower_bound(loose.begin(), loose.end(), cycle.startDate(),
                             [](const CycleDayLog *log, const DateTime &start) { return log->date().isBefore(start); });
        for (; it != loose.end(); ++it) {
            // The next start is excluded from the span. With starts on 1 May and 29 May, a log of
            // 28 May goes to the first cycle, while one of 29 May ends this loop and goes to the
            // second. A cycle without a next start takes all loose logs from its start onwards.
            if (cycle.nextCycleStartDate() && !(*it)->date().isBefore(*cycle.nextCycleStartDate()))
                break;
            out[cycle.id()].push_back(**it);
        }
    }
    // Named and loose logs were appended in separate passes, so each list is sorted once more. The
    // sort is stable, which leaves a named log ahead of a loose one with the same date.
    for (auto it = out.begin(); it != out.end(); ++it) {
        std::stable_sort(it->begin(), it->end(),
                         [](const CycleDayLog &a, const CycleDayLog &b) { return a.date().isBefore(b.date()); });
    }
    return out;
}

// A known next start outweighs the stored status: a record still marked ongoing no longer counts
// as current once another cycle has followed it.
bool isOngoingCycle(const MenstrualCycle &cycle)
{
    return cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate();
}

// The first number counts all cycles, the second only natural ones with a known next start. Five
// cycles, of which four have a next start and one of those four is hormonal, give 5 and 3.
QString cycleHistorySummaryText(const QList<MenstrualCycle> &cycles)
{
    const auto complete = std::count_if(cycles.begin(), cycles.end(), [](const MenstrualCycle &cycle) {
        return cycle.bleedingContext() == CycleBleedingContext::naturalCycle && cycle.nextCycleStartDate();
    });
    return fa(cycles.size()) + u" پریود ذخیره‌شده • "_s + fa(complete)
           + u" فاصله کامل ثبت‌شده"_s;
}

// Builds the update event for a corrected period and works out the status from the new end date.
// With an end the period is ended. Without one, a current cycle stays ongoing and an earlier one
// becomes unknown, so removing the end of an old period does not reopen it.
CyclePastPeriodUpdated cyclePeriodCorrection(const MenstrualCycle &cycle, const DateTime &start,
                                             const std::optional<DateTime> &end)
{
    const PeriodEndStatus status =
        end ? PeriodEndStatus::ended : (isOngoingCycle(cycle) ? PeriodEndStatus::ongoing : PeriodEndStatus::unknown);
    return CyclePastPeriodUpdated{cycle.id(), start, end, status};
}

// The order of the tests decides the wording. Ongoing comes first, then the hormonal case, so a
// hormonal cycle with a next start is described as recorded bleeding and not as a completed
// interval. The unknown status is reached only by natural-side cycles that have no next start.
QString CycleHistoryCard::statusLabel(const MenstrualCycle &cycle)
{
    const bool hormonal = cycle.bleedingContext() == CycleBleedingContext::hormonalRegimen;
    if (isOngoingCycle(cycle))
        return hormonal ? u"خونریزی جاری در برنامه قرص"_s : u"پریود جاری"_s;
    if (hormonal)
        return u"خونریزی ثبت‌شده در برنامه قرص"_s;
    if (cycle.nextCycleStartDate())
        return u"فاصله کامل‌شده"_s;
    if (cycle.periodEndStatus() == PeriodEndStatus::unknown)
        return u"شروع پریود ثبت شده"_s;
    return u"پریود ثبت‌شده"_s;
}

// Builds the whole card once from the values passed in. It does not follow later changes; the view
// makes new cards when it rebuilds.
CycleHistoryCard::CycleHistoryCard(const MenstrualCycle &cycle, const QList<CycleDayLog> &logs,
                                   CycleCalendarSystem calendarSystem, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _status(statusLabel(cycle))
{
    setObjectName(u"cycle-history-card-%1"_s.arg(cycle.id()));
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const bool hormonal = cycle.bleedingContext() == CycleBleedingContext::hormonalRegimen;
    const QString start = longDate(cycle.startDate(), calendarSystem);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *badge = new QLabel;
    badge->setFixedSize(42, 42);
    badge->setAlignment(Qt::AlignCenter);
    QColor badgeFill = scheme.primaryContainer.value_or(scheme.primary.lighter(170));
    badgeFill.setAlphaF(0.72);
    // HexArgb writes the alpha into the style sheet, which the plain colour name would lose. The
    // radius of 21 is half of the 42 pixel side and makes the badge a circle.
    badge->setStyleSheet(u"background:%1;border-radius:21px;"_s.arg(badgeFill.name(QColor::HexArgb)));
    badge->setPixmap(AppIcons::pixmap(u"autorenew_rounded"_s, 22, scheme.onPrimaryContainer, devicePixelRatioF()));
    header->addWidget(badge, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(boldText(start, TypeRole::titleSmall, this));
    auto *status = boldText(_status, TypeRole::labelSmall, this);
    if (isOngoingCycle(cycle))
        status->setColor(scheme.primary);
    else
        status->setMuted(true);
    titles->addWidget(status);
    header->addLayout(titles, 1);
    header->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20),
                      0, Qt::AlignVCenter);
    column->addLayout(header);

    auto *pills = new WrappingRow(6);
    pills->setPackedAtStart(true);
    // Records each text beside the widget it creates, so _pills lists the pills in the order
    // drawn.
    const auto add = [&](const QString &icon, const QString &text) {
        pills->addWidget(pillOf(icon, text, this));
        _pills << text;
    };
    // For a hormonal regimen the interval to the next bleeding is left out. A natural cycle keeps
    // the pill even without a length and then says that the interval is still in progress.
    if (!hormonal) {
        add(u"repeat_rounded"_s, cycle.cycleLengthDays()
                                     ? u"فاصله تا پریود بعدی: "_s + fa(*cycle.cycleLengthDays()) + u" روز"_s
                                     : u"فاصله تا پریود بعدی: در حال تکمیل"_s);
    }
    // A missing length is worded as an end not yet recorded, so this pill appears on each card.
    if (const auto days = cycle.periodLengthDays())
        add(u"water_drop_rounded"_s, (hormonal ? u"خونریزی: "_s : u"پریود: "_s) + fa(*days) + u" روز"_s);
    else
        add(u"water_drop_rounded"_s, hormonal ? u"پایان خونریزی ثبت نشده"_s : u"پایان پریود ثبت نشده"_s);
    if (!logs.isEmpty())
        add(u"edit_note_rounded"_s, fa(logs.size()) + u" روز دارای ثبت"_s);
    // The count is also the condition, so a zero adds no pill. With six logs, two of them with
    // symptoms and none with pain, the card shows 6 and 2 and has no pain pill.
    if (const auto n = std::count_if(logs.begin(), logs.end(), hasSymptoms))
        add(u"favorite_border_rounded"_s, fa(n) + u" روز دارای علامت"_s);
    if (const auto n = std::count_if(logs.begin(), logs.end(), hasPain))
        add(u"health_and_safety_rounded"_s, fa(n) + u" روز دارای درد"_s);
    column->addWidget(pills);

    _card = new AppCard(content);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(12);
    _card->setRadius(14);
    // The tap belongs to the inner card, which fills this widget without margins.
    _card->setOnTap(std::move(onTap));
    _card->setSemanticsLabel((hormonal ? u"خونریزی"_s : u"پریود"_s) + u" شروع‌شده در "_s + start);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
}

// Differs from the card's label: there is no separate hormonal wording, and a hormonal cycle with
// a next start is not called a completed interval but falls through to the tests on its end
// status.
QString CycleDetailSheet::statusLabel(const MenstrualCycle &cycle)
{
    if (isOngoingCycle(cycle))
        return u"پریود جاری"_s;
    if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle && cycle.nextCycleStartDate())
        return u"فاصله کامل‌شده"_s;
    if (cycle.periodEndStatus() == PeriodEndStatus::unknown)
        return u"شروع پریود ثبت شده"_s;
    return u"پریود ثبت‌شده"_s;
}

// The sheet does not close itself. Its buttons report through onClose, with an action or with
// nullopt for the plain close button, and the caller takes down the surface around it.
CycleDetailSheet::CycleDetailSheet(const MenstrualCycle &cycle, const QList<CycleDayLog> &logs,
                                   CycleCalendarSystem calendarSystem,
                                   std::function<void(std::optional<CycleDetailAction>)> onClose, bool canEdit,
                                   QWidget *parent)
    : QWidget(parent), _status(statusLabel(cycle))
{
    setObjectName(u"CycleDetailSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(boldText(longDate(cycle.startDate(), calendarSystem), TypeRole::titleLarge, this));
    auto *status = new AppText(_status, TypeRole::bodySmall);
    status->setMuted(true);
    column->addWidget(status);

    // Adds a label and value line to the layout and keeps the same pair as one string in _rows.
    const auto row = [&](const QString &label, const QString &value) {
        auto *line = new QHBoxLayout;
        auto *name = new AppText(label, TypeRole::bodyMedium);
        name->setMuted(true);
        line->addWidget(name, 1);
        line->addWidget(boldText(value, TypeRole::bodyMedium, this));
        column->addLayout(line);
        _rows << label + u": "_s + value;
    };
    row(u"فاصله تا پریود بعدی"_s,
        cycle.cycleLengthDays() ? fa(*cycle.cycleLengthDays()) + u" روز"_s : u"هنوز کامل نشده"_s);
    row(u"طول پریود"_s, cycle.periodLengthDays() ? fa(*cycle.periodLengthDays()) + u" روز"_s : u"پایان ثبت نشده"_s);
    row(u"روزهای دارای ثبت"_s, fa(logs.size()));

    // Collects what was logged over the whole cycle, one label each, in order of first appearance.
    // Headache on three days would give one chip, since the check compares the label texts.
    for (const CycleDayLog &log : logs) {
        for (const CycleSymptomEntry &entry : log.observations().symptoms) {
            const QString label = CycleLabels::symptom(entry.type);
            if (!_symptoms.contains(label))
                _symptoms << label;
        }
        for (const CyclePainEntry &entry : log.observations().pain) {
            const QString label = CycleLabels::painLocation(entry.location);
            if (!_pains.contains(label))
                _pains << label;
        }
    }
    // Returns before adding the heading, so a cycle without symptoms or pain shows no empty
    // section.
    const auto chips = [&](const QString &heading, const QStringList &texts) {
        if (texts.isEmpty())
            return;
        column->addWidget(boldText(heading, TypeRole::titleSmall, this));
        auto *wrap = new WrappingRow(6);
        wrap->setPackedAtStart(true);
        for (const QString &text : texts)
            wrap->addWidget(chipOf(text, this));
        column->addWidget(wrap);
    };
    chips(u"علائم ثبت‌شده"_s, _symptoms);
    chips(u"محل‌های درد"_s, _pains);

    // The three buttons share one stored callback through the pointer, and each handler keeps it
    // alive for as long as the handler itself exists.
    const auto shared = std::make_shared<std::function<void(std::optional<CycleDetailAction>)>>(std::move(onClose));
    // Returns a click handler with its action already bound, which lets the buttons differ only in
    // the value they report.
    const auto closeWith = [shared](std::optional<CycleDetailAction> action) {
        return [shared, action] {
            // Copied: closing may destroy this sheet.
            const auto run = *shared;
            if (run)
                run(action);
        };
    };
    _open =
        new AppButton(AppButtonVariant::primary, u"باز کردن روز شروع پریود"_s, closeWith(CycleDetailAction::openStart));
    _open->setObjectName(u"cycle-detail-open-start"_s);
    column->addWidget(_open);
    // Editing needs a recorded end as well as a caller that can correct periods, so a period
    // without an end date gets no edit button.
    if (cycle.periodEndDate() && canEdit) {
        _edit = new AppButton(AppButtonVariant::secondary, u"ویرایش بازه پریود"_s,
                              closeWith(CycleDetailAction::editPeriod));
        _edit->setObjectName(u"cycle-detail-edit"_s);
        column->addWidget(_edit);
    }
    _close = new AppButton(AppButtonVariant::text, u"بستن"_s, closeWith(std::nullopt));
    column->addWidget(_close);
    column->addStretch(1);
}

// correctPeriod may be empty; the detail sheet is then opened without its edit button.
CycleHistoryView::CycleHistoryView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                                   CorrectPeriod correctPeriod, QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _select(std::move(select)), _correct(std::move(correctPeriod))
{
    setObjectName(u"CycleHistoryView"_s);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // With this as the context object, Qt removes the connection when the view is destroyed.
    connect(_machine.get(), &StateMachineBase::changed, this, [this] { onState(); });
    rebuild();
}

// The flag is shared with suspended coroutines, which hold their own pointer to it. Clearing it
// tells them that the view is gone once they resume.
CycleHistoryView::~CycleHistoryView()
{
    *_alive = false;
}

// Compares the state with the values saved by the last rebuild(). The two lists are compared by
// buffer address and length instead of element by element, so state changes that leave these
// values alone cost little and keep the existing cards.
void CycleHistoryView::onState()
{
    const CycleTrackingState &state = _machine->state();
    const bool changed = state.userId != _userId || state.settings != _settings || state.analyticsLoading != _loading
                         || state.cycles.constData() != _cyclesData || state.cycles.size() != _cyclesSize
                         || state.analyticsLogs.constData() != _logsData || state.analyticsLogs.size() != _logsSize;
    if (changed)
        rebuild();
}

// Saves the values that onState() compares, prepares the sorted and grouped data, then replaces
// the body. The data must be ready before the cards are set up, because the row factory reads it
// from the members.
void CycleHistoryView::rebuild()
{
    ++_builds;
    const CycleTrackingState &state = _machine->state();
    _userId = state.userId;
    _settings = state.settings;
    _loading = state.analyticsLoading;
    _cyclesData = state.cycles.constData();
    _cyclesSize = state.cycles.size();
    _logsData = state.analyticsLogs.constData();
    _logsSize = state.analyticsLogs.size();
    _system = state.settings ? state.settings->calendarSystem() : CycleCalendarSystem::persian;
    // Assigning a QList shares its buffer, and the non-const begin() below detaches the copy, so
    // sorting leaves the machine's list in its own order.
    _sorted = state.cycles;
    // Newest start first; cycles with the same start keep the order they have in the state.
    std::stable_sort(_sorted.begin(), _sorted.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isAfter(b.startDate());
    });
    _logs = groupCycleLogs(_sorted, state.analyticsLogs);

    // The rebuild may be set off while an old card is still handling a tap, so the old body is
    // hidden now and deleted later from the event loop.
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // These pointed into the old body. Only one of the two branches below runs, so what it does
    // not create must read as null.
    _summary = nullptr;
    _empty = nullptr;
    _cards = nullptr;
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 12, 0, 12);
    body->setSpacing(10);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    if (_sorted.isEmpty()) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setSpacing(8);
        column->addWidget(iconLabel(u"history_rounded"_s, 44, scheme.primary, this), 0, Qt::AlignHCenter);
        auto *title = boldText(emptyTitle, TypeRole::titleMedium, this);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *text = new AppText(emptyText, TypeRole::bodySmall);
        text->setMuted(true);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        auto *card = new AppCard(box);
        card->setObjectName(u"cycle-history-empty"_s);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(12);
        card->setRadius(14);
        _empty = card;
        body->addWidget(card);
    } else {
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(iconLabel(u"repeat_rounded"_s, 22, scheme.primary, this));
        row->addWidget(boldText(cycleHistorySummaryText(_sorted), TypeRole::bodyMedium, this), 1);
        auto *card = new AppCard(line);
        card->setObjectName(u"cycle-history-summary"_s);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(12);
        card->setRadius(14);
        _summary = card;
        body->addWidget(card);

        _cards = new LazyRowColumn;
        _cards->setObjectName(u"cycle-history-cards"_s);
        _cards->setSpacing(10);
        // A height assumed for rows that have not been built; real cards vary with the number of
        // pills they wrap.
        _cards->setEstimatedRowHeight(120);
        QPointer<CycleHistoryView> self(this);
        // Row numbers are positions in _sorted, and the factory reads the cycle, its logs and the
        // calendar from the view at the moment it is called. If the view is gone, it returns a
        // blank widget so that the caller still gets a row.
        _cards->setRowFactory([self](int index, QWidget *parent) -> QWidget * {
            if (!self)
                return new QWidget(parent);
            const MenstrualCycle &cycle = self->_sorted.at(index);
            auto *card = new CycleHistoryCard(cycle, self->_logs.value(cycle.id()), self->_system, [self, index] {
                if (self)
                    self->showCycleDetails(index);
            });
            card->setParent(parent);
            return card;
        });
        // Called after the factory is set, so that rows can be built from here on.
        _cards->resetRows(int(_sorted.size()));
        body->addWidget(_cards);
    }
    _column->addWidget(_body);
}

// Shows the details of one row and waits for the sheet to close. A row number outside the list
// ends the coroutine before anything is shown.
QCoro::Task<> CycleHistoryView::showCycleDetails(int row)
{
    if (row < 0 || row >= _sorted.size())
        co_return;
    // The cycle, its logs and the calendar are copied because a state change can rebuild the
    // view's lists while the sheet is open.
    const MenstrualCycle cycle = _sorted.at(row);
    const QList<CycleDayLog> logs = _logs.value(cycle.id());
    const CycleCalendarSystem system = _system;
    // An empty correction callback hides the edit button, so the sheet does not offer an action
    // that would lead nowhere.
    const bool canEdit = bool(_correct);
    const std::shared_ptr<bool> alive = _alive;
    // Named first: g++ 12 destroys a temporary written inside a co_await expression twice.
    std::function<QWidget *()> build = [cycle, logs, system, canEdit]() -> QWidget * {
        // The close callback needs the sheet, which does not exist until its constructor returns.
        // The shared holder is filled in right after that, and its QPointer turns null if the
        // sheet is destroyed.
        const auto holder = std::make_shared<QPointer<QWidget>>();
        auto *sheet = new CycleDetailSheet(
            cycle, logs, system,
            [holder](std::optional<CycleDetailAction> value) {
                // The buttons close the surface the sheet sits on.
                if (*holder) {
                    // The result travels as a std::any: a chosen action is wrapped in it, and an
                    // empty one stands for closing without a choice.
                    if (OverlaySurface *surface = OverlaySurface::of(*holder))
                        surface->close(value ? std::any(*value) : std::any());
                }
            },
            canEdit);
        *holder = sheet;
        return sheet;
    };
    QCoro::Task<std::optional<CycleDetailAction>> shown =
        BottomSheetContainer::show<CycleDetailAction>(this, u"جزئیات پریود"_s, std::move(build));
    const std::optional<CycleDetailAction> action = co_await std::move(shown);
    // Reads the copy held by the coroutine, not the member, because the view may have been
    // destroyed during the wait.
    if (!*alive)
        co_return;
    co_await applyDetailAction(row, action);
}

// Carries out the choice made in the sheet. A sheet closed without an action arrives as nullopt
// and changes nothing.
QCoro::Task<> CycleHistoryView::applyDetailAction(int row, std::optional<CycleDetailAction> action)
{
    if (!action || row < 0 || row >= _sorted.size())
        co_return;
    const MenstrualCycle cycle = _sorted.at(row);
    if (*action == CycleDetailAction::openStart) {
        // The date goes out before the section changes, so the day section opens after the machine
        // has been told which day to show.
        sendToCycleMachine(_machine, CycleTrackingDateChanged{cycle.startDate()});
        if (_select)
            _select(CycleSection::today);
        co_return;
    }
    if (!_correct)
        co_return;
    // The flag and the machine are copied into the coroutine before it waits. Afterwards the
    // members may be gone, so the code after the wait uses only these copies and the copied cycle.
    const std::shared_ptr<bool> alive = _alive;
    const std::shared_ptr<CycleTrackingMachine> machine = _machine;
    const std::optional<PeriodRange> range = co_await _correct(this, _system, cycle);
    // No range means that the correction gave no result, so the stored period stays as it was.
    if (!*alive || !range)
        co_return;
    // The range's end may be absent; cyclePeriodCorrection() then derives the status from the
    // cycle as it was before the edit.
    sendToCycleMachine(machine, cyclePeriodCorrection(cycle, range->start, range->end));
}

} // namespace vevuvi
