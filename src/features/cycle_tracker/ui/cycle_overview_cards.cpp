/*
 * Builds the cards of the cycle overview: the mode banner, observed status, quick actions, day
 * summary, partner entries, health notices and the body and mood forecast. The choice of wording
 * for the status, the summary chips and the forecast sits in plain functions that return data, and
 * the widgets then lay that data out. The make functions return cards without a parent, so the
 * caller has to place them in a layout or own them. The banner, the notices and the forecast
 * return null when there is nothing to show, which the caller must check. Apart from the status
 * text, which can be updated through setStatus(), the content is fixed when it is built.
 */
#include "features/cycle_tracker/ui/cycle_overview_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Shown under the buttons on a future day, where the log button gets no action, to tell the user
// why.
const QString CycleQuickActionsCard::futureNote =
    u"روزهای آینده فقط برای مشاهده پیش‌بینی‌اند و امکان ثبت روزانه ندارند."_s;

namespace {

// The icon of a forecast signal's metric.
QString forecastMetricIcon(CycleForecastMetric metric)
{
    using M = CycleForecastMetric;
    // Listing the metrics without a default lets the compiler warn about a new one. Energy leaves
    // the switch and takes the leaf icon at the end, which also serves a value outside the enum.
    switch (metric) {
    case M::pelvicDiscomfort:
        return u"healing_rounded"_s;
    case M::bloating:
        return u"bubble_chart_rounded"_s;
    case M::breastTenderness:
    case M::emotionalSensitivity:
        return u"favorite_border_rounded"_s;
    case M::headache:
        return u"psychology_alt_rounded"_s;
    case M::cravings:
        return u"restaurant_rounded"_s;
    case M::fatigue:
        return u"battery_2_bar_rounded"_s;
    case M::sleepDifficulty:
        return u"bedtime_rounded"_s;
    case M::lowMood:
        return u"sentiment_neutral_rounded"_s;
    case M::irritability:
        return u"bolt_rounded"_s;
    case M::anxietyTension:
        return u"air_rounded"_s;
    case M::energy:
        break;
    }
    return u"energy_savings_leaf_rounded"_s;
}

// The shared frame of the cards here. The name goes on the card, not on its content, so that is
// where a lookup by object name lands. A caller may still change the card afterwards, as the empty
// summary does with the variant.
AppCard *glassCard(QWidget *content, const QString &name)
{
    auto *card = new AppCard(content);
    card->setObjectName(name);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
    return card;
}

// Hands back two things: the widget as the result and its layout through the reference. The widget
// owns the layout, so the caller fills the column and places the widget, and must not delete the
// layout separately.
QWidget *columnWidget(QVBoxLayout *&column, int spacing = 8)
{
    auto *widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return widget;
}

AppText *bold(const QString &text, TypeRole role = TypeRole::titleSmall)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    return label;
}

AppText *body(const QString &text, bool muted = false)
{
    auto *label = new AppText(text, TypeRole::bodyMedium);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

QString formatDate(const DateTime &date, DateCalendarSystem calendar)
{
    // A date that can't be formatted gives an empty string instead of letting the exception escape
    // while a card is half built. The banner's line then shows its prefix alone.
    try {
        return DateFormatter::format(date, calendar);
    } catch (...) {
        return {};
    }
}

// A label on a light background with a faint outline.
class SummaryChip final : public QFrame {
public:
    explicit SummaryChip(const QString &text)
    {
        setObjectName(u"cycle-summary-chip"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        auto *label = new AppText(text, TypeRole::labelMedium);
        row->addWidget(label);
        const AppColorScheme &scheme = schemeOf(this);
        // The selector by object name keeps the background and border on the chip itself; bare
        // declarations would also reach the label inside. HexArgb is needed because the default
        // name() drops the alpha, and the 6% tint would turn into the full primary colour.
        setStyleSheet(u"#cycle-summary-chip{background:%1;border:1px solid %2;border-radius:12px;}"_s.arg(
            withOpacity(scheme.primary, 0.06).name(QColor::HexArgb),
            withOpacity(scheme.outlineVariant, 0.5).name(QColor::HexArgb)));
    }
};

// The common layout of the two partner cards: a tinted icon tile, a title over muted text, and a
// chevron at the end.
AppCard *partnerEntry(const QString &name, const QString &icon, QColor tile, const QString &title, const QString &text,
                      std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *iconTile = new QFrame;
    iconTile->setObjectName(u"cycle-entry-icon"_s);
    iconTile->setFixedSize(48, 48);
    iconTile->setStyleSheet(u"#cycle-entry-icon{background:%1;border-radius:14px;}"_s.arg(tile.name(QColor::HexArgb)));
    auto *iconRow = new QHBoxLayout(iconTile);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->addWidget(new AppIconView(icon, 24), 0, Qt::AlignCenter);
    row->addWidget(iconTile);
    QVBoxLayout *texts = nullptr;
    QWidget *textBox = columnWidget(texts, 2);
    texts->addWidget(bold(title));
    texts->addWidget(body(text, true));
    // The stretch gives the text the spare width, so the chevron sits at the far edge whatever the
    // length of the title.
    row->addWidget(textBox, 1);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
    AppCard *card = glassCard(content, name);
    // Without a callback the card is left with no tap handler, though the chevron is still shown.
    if (onTap)
        card->setOnTap(std::move(onTap));
    return card;
}

} // namespace

AppCard *makeCycleAdvancedModeBanner(CycleTrackingMode mode, const std::optional<DateTime> &pregnancyStartedOn,
                                     const std::optional<DateTime> &estimatedDueDate, DateCalendarSystem calendar)
{
    QString icon;
    QString title;
    QString text;
    switch (mode) {
    case CycleTrackingMode::cycleTracking:
        // Plain tracking has no banner. The return comes before any widget is made, so nothing is
        // left without an owner.
        return nullptr;
    case CycleTrackingMode::tryingToConceive:
        icon = u"favorite_border_rounded"_s;
        title = u"حالت اقدام به بارداری"_s;
        text =
            u"ثبت BBT، ترشحات و تست تخمک‌گذاری در دسترس است؛ زمان باروری همچنان تخمینی است."_s;
        break;
    case CycleTrackingMode::pregnancy:
        icon = u"child_friendly_rounded"_s;
        title = u"حالت بارداری"_s;
        text =
            u"پیش‌بینی پریود و پنجره باروری متوقف شده و تاریخچه پریود قبلی محفوظ است."_s;
        break;
    case CycleTrackingMode::perimenopause:
        icon = u"waves_rounded"_s;
        title = u"حالت پریمنوپاز"_s;
        text =
            u"تمرکز روی تغییر الگوی پریود و علائم است؛ تارنل هیچ تشخیص پزشکی ارائه نمی‌کند."_s;
        break;
    }
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new AppIconView(icon, 26), 0, Qt::AlignTop);
    QVBoxLayout *column = nullptr;
    QWidget *texts = columnWidget(column, 4);
    column->addWidget(bold(title));
    column->addWidget(body(text, true));
    // Dates belong to the pregnancy mode alone, and the due date depends on the base date: if
    // pregnancyStartedOn is empty, a given estimatedDueDate is not shown either.
    if (mode == CycleTrackingMode::pregnancy && pregnancyStartedOn) {
        auto *base = body(u"تاریخ مبنا: "_s + formatDate(*pregnancyStartedOn, calendar));
        base->setObjectName(u"cycle-banner-base-date"_s);
        column->addWidget(base);
        if (estimatedDueDate) {
            auto *due = body(u"تاریخ تقریبی زایمان: "_s + formatDate(*estimatedDueDate, calendar));
            due->setObjectName(u"cycle-banner-due-date"_s);
            column->addWidget(due);
        }
    }
    row->addWidget(texts, 1);
    return glassCard(content, u"cycle-mode-banner"_s);
}

CycleObservedStatusLine cycleObservedStatusLine(std::optional<int> cycleDay, std::optional<int> periodDay,
                                                bool inRecordedCycle)
{
    // Both are needed: a cycle day outside a recorded cycle still leads to the prompt, and
    // periodDay is then ignored. The false asks for the smaller title, which suits a sentence
    // better than a status.
    if (!inRecordedCycle || !cycleDay)
        return {u"برای شروع، تاریخ آخرین پریود را ثبت کنید"_s, false};
    QString text = u"روز "_s + StringX::persianNumber(*cycleDay) + u" از روند پریود"_s;
    // The bleeding day is an addition to the cycle day. Day 3 of both gives "روز ۳ از روند پریود •
    // روز ۳ خونریزی"; without a period day the text ends before the bullet.
    if (periodDay)
        text += u" • روز "_s + StringX::persianNumber(*periodDay) + u" خونریزی"_s;
    return {text, true};
}

CycleObservedStatusText::CycleObservedStatusText(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"cycle-observed-status-switch"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _switch = new AppAsyncStateSwitcher(this);
    layout->addWidget(_switch);
    // Fills the switcher at once, so the prompt is in place before the first real status arrives.
    setStatus(std::nullopt, std::nullopt, false);
}

void CycleObservedStatusText::setStatus(std::optional<int> cycleDay, std::optional<int> periodDay, bool inRecordedCycle)
{
    const CycleObservedStatusLine line = cycleObservedStatusLine(cycleDay, periodDay, inRecordedCycle);
    // The text doubles as the state's key, so a refresh with the same values keeps the label
    // instead of switching to an identical one. Comparing the text is enough, since the prompt and
    // the day line never read the same and the size follows from which one it is. The child test
    // lets the first call through.
    if (_switch->child() && _switch->stateKey() == line.text)
        return;
    auto *label = new AppText(line.text, line.large ? TypeRole::titleLarge : TypeRole::titleSmall);
    label->setObjectName(u"cycle-observed-status"_s);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    _switch->setState(line.text, label);
}

QString CycleObservedStatusText::text() const
{
    // The cast gives null when the switcher has no child or a child of another type, and the
    // result is then an empty string.
    auto *label = qobject_cast<AppText *>(_switch->child());
    return label ? label->text() : QString();
}

CycleQuickActionsCard::CycleQuickActionsCard(Flags flags, Callbacks callbacks, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"cycle-quick-actions"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    QWidget *content = columnWidget(column, 10);
    column->addWidget(bold(u"کارهای سریع"_s, TypeRole::titleMedium));
    auto *buttons = new WrappingRow(8);
    buttons->setPackedAtStart(true);
    // While busy or on a future day the button stays visible but receives an empty function in
    // place of the callback. Busy does this to all three buttons, a future day to this one alone.
    _log = new AppButton(AppButtonVariant::primary, flags.isToday ? u"ثبت امروز"_s : u"ثبت این روز"_s,
                         flags.busy || flags.isFuture ? std::function<void()>{} : callbacks.log);
    _log->setObjectName(u"cycle-quick-log"_s);
    _log->setIconName(u"add_rounded"_s);
    buttons->addWidget(_log);
    // Starting or ending a period applies to today, so other days get no such button; an earlier
    // period goes through the past period button below.
    if (flags.isToday) {
        QString label;
        // The hormonal flag changes the wording from period to bleeding, while the callback stays
        // the same. Label, action and icon all follow ongoingPeriod and must be changed together,
        // or the button would say one thing and do another.
        if (flags.ongoingPeriod)
            label = flags.hormonal ? u"خونریزی تمام شد"_s : u"پریودم تمام شد"_s;
        else
            label = flags.hormonal ? u"خونریزی شروع شد"_s : u"پریودم شروع شد"_s;
        std::function<void()> action = flags.ongoingPeriod ? callbacks.endPeriod : callbacks.startPeriod;
        _period = new AppButton(AppButtonVariant::secondary, label, flags.busy ? std::function<void()>{} : action);
        _period->setObjectName(u"cycle-period-action"_s);
        _period->setIconName(flags.ongoingPeriod ? u"check_circle_rounded"_s : u"water_drop_rounded"_s);
        buttons->addWidget(_period);
    }
    // Offered whatever day is selected, including a future one, because it depends on busy alone.
    _past = new AppButton(AppButtonVariant::text, u"ثبت پریود قبلی"_s,
                          flags.busy ? std::function<void()>{} : callbacks.pastPeriod);
    _past->setObjectName(u"cycle-past-period"_s);
    _past->setIconName(u"history_rounded"_s);
    buttons->addWidget(_past);
    column->addWidget(buttons);
    if (flags.isFuture) {
        _note = body(futureNote, true);
        _note->setObjectName(u"cycle-future-note"_s);
        column->addWidget(_note);
    }
    outer->addWidget(glassCard(content, u"cycle-quick-actions-card"_s));
}

QStringList cycleSummaryChipsOf(const CycleDayLog &log)
{
    // The order of these tests is the order of the chips. Fields left at their untracked or empty
    // value add nothing, so a blank log gives an empty list.
    QStringList chips;
    if (log.bleeding() != BleedingIntensity::none)
        chips << u"خونریزی: "_s + CycleLabels::bleeding(log.bleeding());
    // The first pain entry alone supplies the intensity; further entries don't add chips.
    if (!log.pain().isEmpty())
        chips << u"درد: "_s + CycleLabels::intensity(log.pain().front().intensity);
    // Two moods at most, and two symptoms below, so a full log doesn't flood the card: four moods
    // give chips for the first two. The explicit qsizetype makes both arguments of std::min the
    // same type.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, log.moodTags().size()); ++i)
        chips << u"خلق: "_s + CycleLabels::mood(log.moodTags().at(i));
    for (qsizetype i = 0; i < std::min<qsizetype>(2, log.symptoms().size()); ++i)
        chips << CycleLabels::symptom(log.symptoms().at(i).type);
    if (log.discharge() != CervicalDischarge::notTracked)
        chips << u"ترشحات: "_s + CycleLabels::discharge(log.discharge());
    if (log.libido() != CycleLibidoLevel::notTracked)
        chips << u"میل جنسی: "_s + CycleLabels::libido(log.libido());
    // Rounded to one decimal before the digits are converted, so 36.47 is shown as 36.5 in Persian
    // digits.
    if (log.basalTemperatureCelsius())
        chips << u"دمای پایه: "_s
                     + StringX::toPersianNumberText(QString::number(*log.basalTemperatureCelsius(), 'f', 1)) + u"°"_s;
    if (log.ovulationTest() != CycleTestResult::notTracked)
        chips << u"تست تخمک‌گذاری: "_s + CycleLabels::testResult(log.ovulationTest());
    if (log.pregnancyTest() != CycleTestResult::notTracked)
        chips << u"تست بارداری: "_s + CycleLabels::testResult(log.pregnancyTest());
    if (log.emergencyContraception())
        chips << u"قرص اورژانسی: "_s + CycleLabels::emergencyContraception(*log.emergencyContraception());
    // Medication, sexual activity and the note appear as bare words: the chip tells that something
    // was recorded without showing what.
    if (!log.medications().isEmpty())
        chips << u"دارو"_s;
    if (log.sexualActivity())
        chips << u"فعالیت جنسی"_s;
    // Trimmed first, so a note of spaces alone gets no chip.
    if (!log.note().trimmed().isEmpty())
        chips << u"یادداشت"_s;
    return chips;
}

AppCard *makeCycleTodaySummaryCard(const std::optional<CycleDayLog> &log)
{
    // A log that exists but holds no observation is treated like a missing one, and both lead to
    // the hint card below. This function therefore returns a card in either case, unlike the
    // banner, notices and forecast.
    if (log && log->hasAnyObservation()) {
        QVBoxLayout *column = nullptr;
        QWidget *content = columnWidget(column, 10);
        column->addWidget(bold(u"خلاصه این روز"_s, TypeRole::titleMedium));
        auto *chips = new WrappingRow(8);
        chips->setPackedAtStart(true);
        chips->setObjectName(u"cycle-summary-chips"_s);
        for (const QString &text : cycleSummaryChipsOf(*log))
            chips->addWidget(new SummaryChip(text));
        column->addWidget(chips);
        return glassCard(content, u"cycle-today-summary"_s);
    }
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new AppIconView(u"spa_rounded"_s, 22), 0, Qt::AlignTop);
    row->addWidget(body(cycleEmptySummaryText, true), 1);
    AppCard *card = glassCard(content, u"cycle-today-summary-empty"_s);
    // Replaces the glass look set by glassCard, so the hint is drawn differently from a card with
    // real content.
    card->setVariant(AppCardVariant::outlined);
    return card;
}

AppCard *makeCyclePartnerSharingEntryCard(std::function<void()> onTap)
{
    // No widget exists yet at this point, so the tile's colour is asked for with a null widget.
    return partnerEntry(
        u"cycle-partner-sharing"_s, u"favorite_rounded"_s, primaryContainerColor(nullptr), u"اتصال و اشتراک با همراه"_s,
        u"کد اتصال بساز، دسترسی‌ها را انتخاب کن و اتصال را مدیریت کن."_s,
        std::move(onTap));
}

AppCard *makeCyclePartnerSupportEntryCard(std::function<void()> onTap)
{
    return partnerEntry(u"cycle-partner-support"_s, u"volunteer_activism_rounded"_s,
                        schemeOf(nullptr).secondaryContainer, u"به همراهت بگو امروز…"_s,
                        u"پیام مستقیم و ترجیحاتت از هر پیش‌بینی مهم‌ترند."_s,
                        std::move(onTap));
}

AppCard *makeCycleHealthNoticesCard(const QList<CycleHealthNotice> &notices)
{
    // Null stands for no card at all, so the heading and the closing note don't appear without a
    // notice.
    if (notices.isEmpty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *content = columnWidget(column, 10);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(new AppIconView(u"health_and_safety_rounded"_s, 22));
    headerRow->addWidget(bold(u"الگوهای ثبت‌شده نیازمند توجه"_s, TypeRole::titleMedium), 1);
    column->addWidget(header);
    // The first two notices in the given order are shown, so the caller's order decides which ones
    // make it. Dividers go between notices: three notices give two titles and one divider.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, notices.size()); ++i) {
        if (i > 0) {
            auto *divider = new QFrame;
            divider->setObjectName(u"cycle-notice-divider"_s);
            divider->setFrameShape(QFrame::HLine);
            column->addWidget(divider);
        }
        auto *title = bold(notices.at(i).title);
        title->setObjectName(u"cycle-notice-title"_s);
        column->addWidget(title);
        column->addWidget(body(notices.at(i).message));
    }
    // Outside the loop, so the reminder that this is not a diagnosis closes the card once, however
    // many notices there are.
    column->addWidget(body(
        u"این پیام‌ها تشخیص پزشکی نیستند. در صورت علائم شدید، مداوم یا نگران‌کننده، ارزیابی حرفه‌ای مناسب است."_s,
        true));
    return glassCard(content, u"cycle-health-notices"_s);
}

std::optional<CycleForecastCardView> cycleForecastCardView(const CycleBodyMoodForecast &forecast)
{
    // No signals means no card; makeCycleBodyMoodForecastCard turns this into null.
    if (forecast.signals.isEmpty())
        return std::nullopt;
    CycleForecastCardView view;
    // One signal with a personal basis is enough for the tag, and the whole list is searched, not
    // just the three that can become tiles. The break leaves the switch, not the loop.
    for (const CycleForecastSignal &signal : forecast.signals) {
        switch (signal.basis) {
        case CycleForecastBasis::personalEmerging:
        case CycleForecastBasis::personalRepeated:
        case CycleForecastBasis::currentObservation:
        case CycleForecastBasis::pillRegimenPersonal:
            view.personalTag = true;
            break;
        default:
            break;
        }
    }
    // An observation from today comes first, even when personal signals exist: the intro then puts
    // the recorded day above the forecast. Without one, the wording depends on whether any signal
    // is personal.
    if (forecast.hasTodayObservation)
        view.intro =
            u"ثبت واقعی امروز از هر پیش‌بینی مهم‌تره. این کارت فقط الگوی اطراف این روز رو کنار اون قرار می‌ده."_s;
    else if (!view.personalTag)
        view.intro =
            u"این‌ها فقط الگوهای عمومی‌اند؛ تجربه تو ممکنه متفاوت باشه و با داده‌های خودت جایگزین می‌شن."_s;
    else
        view.intro =
            u"این موارد از الگوهای تکرارشونده خودت و اطلاعات علمی محافظه‌کارانه ساخته شده‌اند."_s;
    // The general paragraph replaces the tiles when nothing ties the forecast to this user. With
    // general signals but an observation today, the flag is false, so the tiles are shown under
    // the intro about today's record.
    view.generalParagraph = !view.personalTag && !forecast.hasTodayObservation;
    if (!view.generalParagraph)
        view.tiles = forecast.signals.mid(0, 3);
    return view;
}

AppCard *makeCycleBodyMoodForecastCard(const CycleBodyMoodForecast &forecast)
{
    const std::optional<CycleForecastCardView> view = cycleForecastCardView(forecast);
    // Tested before the first widget is created, so an empty forecast leaves nothing to clean up.
    if (!view)
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *content = columnWidget(column, 10);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    auto *icon = new AppIconView(u"spa_rounded"_s, 22);
    icon->setColor(schemeOf(nullptr).primary);
    headerRow->addWidget(icon);
    headerRow->addWidget(bold(u"بدن و حال در این روزها"_s, TypeRole::titleMedium), 1);
    // Marks a forecast that draws on the user's own pattern. It can appear together with the intro
    // for today's observation, since the two are decided separately.
    if (view->personalTag) {
        auto *tag = new QFrame;
        tag->setObjectName(u"cycle-forecast-tag"_s);
        tag->setStyleSheet(u"#cycle-forecast-tag{background:%1;border-radius:11px;}"_s.arg(
            primaryContainerColor(nullptr).name(QColor::HexArgb)));
        auto *tagRow = new QHBoxLayout(tag);
        tagRow->setContentsMargins(10, 3, 10, 3);
        tagRow->addWidget(new AppText(u"الگوی تو"_s, TypeRole::labelSmall));
        headerRow->addWidget(tag);
    }
    column->addWidget(header);
    column->addWidget(body(view->intro, true));
    // Paragraph and tiles don't appear together: the view leaves tiles empty when this flag is
    // set, so the loop below then does nothing.
    if (view->generalParagraph) {
        auto *paragraph = body(
            u"نزدیک بعضی روزهای سیکل، تغییرات جسمی یا خواب برای بعضی افراد بیشتر دیده می‌شه. تارنل "
            u"قبل از شناخت الگوی خودت، این موارد رو به تو نسبت نمی‌ده و لازم نیست برای استفاده از "
            u"این بخش هر روز چیزی ثبت کنی."_s);
        paragraph->setObjectName(u"cycle-forecast-general"_s);
        column->addWidget(paragraph);
    }
    // Up to three tiles, with a divider before each except the first.
    for (qsizetype i = 0; i < view->tiles.size(); ++i) {
        if (i > 0) {
            auto *divider = new QFrame;
            divider->setObjectName(u"cycle-forecast-divider"_s);
            divider->setFrameShape(QFrame::HLine);
            column->addWidget(divider);
        }
        const CycleForecastSignal &signal = view->tiles.at(i);
        const QString glyph = forecastMetricIcon(signal.metric);
        auto *tile = new QWidget;
        tile->setObjectName(u"cycle-forecast-signal"_s);
        auto *tileRow = new QHBoxLayout(tile);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->setSpacing(10);
        auto *iconTile = new QFrame;
        iconTile->setObjectName(u"cycle-signal-icon"_s);
        iconTile->setFixedSize(36, 36);
        // The colour is cut to 55% opacity and written with its alpha, and the selector keeps the
        // background off the glyph inside.
        iconTile->setStyleSheet(u"#cycle-signal-icon{background:%1;border-radius:10px;}"_s.arg(
            withOpacity(primaryContainerColor(nullptr), 0.55).name(QColor::HexArgb)));
        auto *iconRow = new QHBoxLayout(iconTile);
        iconRow->setContentsMargins(0, 0, 0, 0);
        auto *glyphView = new AppIconView(glyph, 19);
        glyphView->setColor(schemeOf(nullptr).primary);
        iconRow->addWidget(glyphView, 0, Qt::AlignCenter);
        // Aligned to the top so the icon stays beside the title when the explanation wraps onto
        // several lines.
        tileRow->addWidget(iconTile, 0, Qt::AlignTop);
        QVBoxLayout *texts = nullptr;
        QWidget *textBox = columnWidget(texts, 2);
        texts->addWidget(bold(signal.title));
        auto *explanation = new AppText(signal.explanation, TypeRole::bodySmall);
        explanation->setWordWrap(true);
        explanation->setMuted(true);
        texts->addWidget(explanation);
        tileRow->addWidget(textBox, 1);
        column->addWidget(tile);
    }
    // Closes the card in both forms, below the tiles or the general paragraph, so the limits of
    // the forecast are stated whichever one is shown.
    column->addWidget(body(
        u"تارنل از روی سیکل درباره تمرکز، هوش یا توانایی انجام کارهای سخت حکم نمی‌ده؛ حال واقعی امروز "
        u"و خواب و انرژی ثبت‌شده اولویت دارند."_s,
        true));
    return glassCard(content, u"cycle-body-mood-forecast"_s);
}

} // namespace vevuvi
