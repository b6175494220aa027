/*
 * Writes the texts of the prediction card and the fertility card and builds both widgets. Each
 * card has two stages: a function without side effects reads the settings and the prediction into
 * a struct of strings and flags, and a make function turns that struct into widgets without seeing
 * the prediction again. Empty strings and false flags carry meaning between the stages, since an
 * empty caption, chip or window simply creates no widget. The prediction card always exists and
 * picks its layout by form, while the fertility card may be absent. Nothing is kept between calls,
 * so a changed setting, date or calendar needs both stages run again.
 */
#include "features/cycle_tracker/ui/cycle_prediction_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_day.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Yields an empty string when formatting throws, so one bad date cannot stop the card from being
// built.
QString dateText(const DateTime &date, DateCalendarSystem calendar, AppDateFormatStyle style)
{
    try {
        return DateFormatter::format(date, calendar, style);
    } catch (...) {
        return {};
    }
}

// Groups the bases that are worded as a first estimate. The answer steers the caption, the chip,
// the window label, the overdue explanation and the offer to add a past period, so moving a basis
// in or out changes all of these together.
bool initialBasis(CyclePredictionBasis basis)
{
    return basis == CyclePredictionBasis::populationPrior || basis == CyclePredictionBasis::userReportedTypicalLength;
}

// The counterpart of initialBasis for estimates built on recorded intervals. The basis none
// belongs to neither group, so callers must not treat one test as the negation of the other.
bool observedBasis(CyclePredictionBasis basis)
{
    return basis == CyclePredictionBasis::observedHistory
           || basis == CyclePredictionBasis::observedHistoryWithReportedTypicalLength;
}

// The counts are in different units: the population estimate reports recorded period starts, the
// observed ones report complete intervals between starts. Two starts enclose only one interval, so
// the two numbers must not be swapped.
QString basisLabel(const CyclePrediction &p)
{
    switch (p.basis()) {
    case CyclePredictionBasis::none:
        return u"هنوز مبنای کافی برای تخمین وجود ندارد"_s;
    case CyclePredictionBasis::populationPrior:
        return u"تخمین اولیه • "_s + StringX::persianNumber(p.sourcePeriodStartCount()) + u" شروع پریود ثبت شده"_s;
    case CyclePredictionBasis::userReportedTypicalLength:
        return u"تخمین اولیه • بر اساس تاریخ ثبت‌شده و طول معمولی که گفتی"_s;
    case CyclePredictionBasis::observedHistory:
        return u"بر اساس "_s + StringX::persianNumber(p.sourceCycleCount()) + u" فاصله کامل اخیر"_s;
    case CyclePredictionBasis::observedHistoryWithReportedTypicalLength:
        return u"بر اساس "_s + StringX::persianNumber(p.sourceCycleCount())
               + u" فاصله کامل اخیر و طول معمولی که گفتی"_s;
    }
    // Reached only by a value outside the enumerators listed above. Leaving out a default lets the
    // compiler warn when a new basis is added without a label.
    return {};
}

// The basis is tested before the confidence, so an estimate on an initial basis is labelled as a
// first estimate even if its confidence is high.
QString confidenceChip(const CyclePrediction &p)
{
    if (initialBasis(p.basis()))
        return u"تخمین اولیه"_s;
    switch (p.confidence()) {
    case PredictionConfidence::high:
        return u"الگوی نسبتاً پایدار"_s;
    case PredictionConfidence::medium:
        return u"الگوی قابل‌استفاده"_s;
    case PredictionConfidence::low:
        return u"در حال شخصی‌شدن"_s;
    case PredictionConfidence::insufficientData:
        return u"اطلاعات کم"_s;
    }
    return {};
}

// The order of the tests is a ranking: a passed window first, then a suspected gap in the history,
// then the basis. A prediction that is overdue and also has a suspected unlogged period therefore
// shows the overdue text only.
QString explanationOf(const CyclePrediction &p, bool overdue)
{
    if (overdue)
        return initialBasis(p.basis())
                   ? u"اگر پریود جدید شروع شده، تاریخش رو ثبت کن. اگر هنوز شروع نشده، این تخمین اولیه رو قطعی در نظر "
                     u"نگیر؛ همین اطلاعات جدید برای دوره بعد هم مفیده."_s
                   : u"اگر پریود شروع شده، تاریخ شروعش رو ثبت کن. اگر نه، بازه قبلی رو قطعی در نظر نگیر؛ سیکل‌ها "
                     u"می‌تونن جابه‌جا بشن."_s;
    if (p.suspectedUnloggedPeriodCount() >= 1)
        return u"یک فاصله خیلی بلند در تاریخچه به‌عنوان داده نامطمئن در نظر گرفته شده، چون ممکنه یک پریود بینش ثبت "
               u"نشده باشه. اگر تاریخش رو یادت هست، اضافه‌کردنش تخمین رو بهتر می‌کنه."_s;
    if (observedBasis(p.basis()))
        return u"این بازه از فاصله بین پریودهای ثبت‌شده خودت ساخته شده و تاریخ قطعی نیست."_s;
    // The observed bases have already returned, so the default here is left with the basis none.
    switch (p.basis()) {
    case CyclePredictionBasis::userReportedTypicalLength:
        return u"این تخمین از آخرین تاریخ و طول معمول سیکلی که خودت گفتی استفاده می‌کنه. تاریخ قطعی نیست و با سابقه "
               u"واقعی به‌روزرسانی می‌شه."_s;
    case CyclePredictionBasis::populationPrior:
        return u"فعلاً سابقه شخصی کمی داریم، برای همین بازه عمداً وسیع‌تره. با ثبت پریودهای قبلی یا دوره بعد، تخمین "
               u"بیشتر به الگوی خودت تکیه می‌کنه."_s;
    default:
        return u"هنوز اطلاعات کافی برای ساخت تخمین وجود ندارد."_s;
    }
}

// Two ends on the same calendar day collapse into a single date, so the text never reads as a
// range from a day to itself.
QString rangeText(const DateTime &start, const DateTime &end, DateCalendarSystem calendar)
{
    const QString from = dateText(start, calendar, AppDateFormatStyle::long_);
    if (calendarDaysBetween(start, end) == 0)
        return from;
    return from + u" تا "_s + dateText(end, calendar, AppDateFormatStyle::long_);
}

AppText *textOf(const QString &text, TypeRole role, bool muted = false)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

// Gives both cards the same glass look, padding and corner radius, so a change here affects the
// two of them.
AppCard *glass(QWidget *content, const QString &name)
{
    auto *card = new AppCard(content);
    card->setObjectName(name);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(14);
    return card;
}

// The name serves twice, as the object name and as the id selector in the style sheet. The
// selector keeps the background on this frame and off the label inside it, so the name must be one
// that a style sheet accepts as an id.
QFrame *shaded(const QString &text, const QString &name)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    // HexArgb keeps the alpha channel in the colour text; the plain form would drop it and paint a
    // solid primary background. The colour is read once, when the box is built.
    box->setStyleSheet(u"#%1{background:%2;border-radius:12px;}"_s.arg(
        name, withOpacity(schemeOf(nullptr).primary, 0.08).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(textOf(text, TypeRole::bodyMedium), 1);
    return box;
}

} // namespace

// Tests run from predictions switched off, through no usable prediction, to a real estimate. An
// early return leaves the remaining fields at their defaults, which the card builder reads as
// absent.
CyclePredictionCardTexts cyclePredictionCardTexts(const CycleSettings &settings,
                                                  const std::optional<CyclePrediction> &prediction,
                                                  DateCalendarSystem calendar, const DateTime &today)
{
    CyclePredictionCardTexts t;
    if (!settings.showPredictions()) {
        t.form = CyclePredictionCardTexts::Form::off;
        t.headline = u"پیش‌بینی‌ها خاموش‌اند"_s;
        t.explanation =
            u"فقط داده‌هایی که خودت ثبت کرده‌ای نمایش داده می‌شوند."_s;
        return t;
    }
    // The first test guards the two dereferences after it, so the order matters. Passing all three
    // also guarantees the most likely start date that the headline below dereferences without
    // another check.
    if (!prediction || prediction->confidence() == PredictionConfidence::insufficientData
        || !prediction->mostLikelyNextPeriodStart()) {
        t.form = CyclePredictionCardTexts::Form::firstEstimate;
        t.headline = u"برای اولین تخمین فقط یک تاریخ کافیه"_s;
        t.explanation =
            u"تاریخ شروع آخرین پریودت رو ثبت کن. تارنل همون لحظه یک بازه اولیه می‌سازه و با "
            u"اضافه‌شدن دوره‌های قبلی یا بعدی، تخمین شخصی‌تر می‌شه."_s;
        t.offersPastPeriod = true;
        return t;
    }
    const CyclePrediction &p = *prediction;
    t.form = CyclePredictionCardTexts::Form::estimate;
    const bool initial = initialBasis(p.basis());
    // The last day of the window still counts as inside it: with a window ending on the 10th, the
    // 10th gives a difference of 0 and the 11th gives 1, which is overdue. Without a window end a
    // prediction never becomes overdue.
    const bool overdue = p.nextPeriodWindowEnd() && calendarDaysBetween(*p.nextPeriodWindowEnd(), today) > 0;
    t.caption = overdue   ? u"بازه قبلی گذشته"_s
                : initial ? u"اولین تخمین پریود"_s
                          : u"پریود بعدی، به‌صورت تخمینی"_s;
    // An overdue prediction names no date in its headline, because the likely day it would show
    // belongs to a window that has passed.
    t.headline = overdue ? u"نیاز به ثبت یا به‌روزرسانی"_s
                         : u"حدود "_s + dateText(*p.mostLikelyNextPeriodStart(), calendar, AppDateFormatStyle::compact);
    t.chip = confidenceChip(p);
    // This also runs for an overdue prediction, so the passed window stays readable under the
    // headline that asks for an update.
    if (p.nextPeriodWindowStart() && p.nextPeriodWindowEnd()) {
        const QString from = dateText(*p.nextPeriodWindowStart(), calendar, AppDateFormatStyle::compact);
        const QString to = dateText(*p.nextPeriodWindowEnd(), calendar, AppDateFormatStyle::compact);
        // The formatted texts are compared, not the days, so two ends that print alike are shown
        // as one date.
        if (from == to)
            t.window = u"بازه احتمالی: "_s + from;
        else
            t.window = (initial ? u"بازه اولیه: "_s : u"بازه احتمالی: "_s) + from + u" تا "_s + to;
    }
    t.basis = basisLabel(p);
    // Independent of basis and confidence: the reason alone switches the extra box on, next to
    // whatever explanation was chosen.
    t.emergencyBox = p.uncertaintyReasons().contains(CyclePredictionUncertaintyReason::emergencyContraception);
    t.explanation = explanationOf(p, overdue);
    // Only a first estimate asks for older periods here; one built on observed intervals does not.
    t.offersPastPeriod = initial;
    return t;
}

// Unlike the prediction card, this one disappears when predictions are off or missing. Both
// settings must be on, so switching predictions off hides fertility even if its own switch is
// still set.
std::optional<CycleFertilityCardTexts> cycleFertilityCardTexts(const CycleSettings &settings,
                                                               const std::optional<CyclePrediction> &prediction,
                                                               const DateTime &selectedDate,
                                                               DateCalendarSystem calendar)
{
    if (!settings.showPredictions() || !settings.showEstimatedFertileWindow() || !prediction)
        return std::nullopt;
    const CycleFertilityPrediction &f = prediction->fertility();
    CycleFertilityCardTexts t;
    // The two suppressed statuses return before the availability test below, so the user reads the
    // actual reason instead of the general "not ready" text. Neither sets the estimate flag.
    switch (f.status) {
    case CycleFertilityPredictionStatus::suppressedByEmergencyContraception:
        t.icon = u"info_outline_rounded"_s;
        t.title = u"تخمین باروری این دوره قابل اتکا نیست"_s;
        t.lines = {
            u"چون در این دوره قرص اورژانسی ثبت شده، زمان تخمک‌گذاری و خونریزی بعدی ممکنه جابه‌جا بشه. تارنل "
            u"برای این دوره پنجره باروری تقویمی نمایش نمی‌ده."_s};
        return t;
    case CycleFertilityPredictionStatus::suppressedByContraception:
        t.icon = u"health_and_safety_rounded"_s;
        t.title = u"تخمین احتمال بارداری نمایش داده نمی‌شود"_s;
        t.lines = {
            u"چون یک روش پیشگیری ثبت شده، تارنل احتمال بارداری را از روی تقویم محاسبه نمی‌کند. این بخش میزان "
            u"اثر روش پیشگیری را هم تخمین نمی‌زند."_s};
        return t;
    default:
        break;
    }
    // Catches the remaining statuses as well as an available one that lacks an end of its window.
    // Past this point both ends exist, which the range line further down relies on.
    if (f.status != CycleFertilityPredictionStatus::available || !f.fertileWindowStart || !f.fertileWindowEnd) {
        t.icon = u"spa_rounded"_s;
        t.title = u"تخمین باروری هنوز آماده نیست"_s;
        t.lines = {
            u"با ثبت یک تاریخ شروع پریود، تارنل می‌تواند یک بازه اولیه بسازد. ثبت تست تخمک‌گذاری یا ترشحات "
            u"اختیاری است."_s};
        return t;
    }
    t.estimate = true;
    t.icon = u"spa_rounded"_s;
    t.title = u"باروری و احتمال بارداری"_s;
    // The likelihood is that of the selected day, so the headline and short label change as the
    // user picks another day, while the lines below describe the whole prediction and stay the
    // same.
    switch (f.likelihoodOn(selectedDate)) {
    case CycleFertilityLikelihood::peakEstimate:
        t.headline = u"بازه با بیشترین احتمال تخمینی"_s;
        t.shortLabel = u"بیشترین احتمال تخمینی"_s;
        break;
    case CycleFertilityLikelihood::higher:
        t.headline = u"احتمال بارداری می‌تواند بیشتر باشد"_s;
        t.shortLabel = u"احتمال بیشتر"_s;
        break;
    case CycleFertilityLikelihood::lower:
        t.headline = u"احتمال بارداری کمتر تخمین زده می‌شود"_s;
        t.shortLabel = u"احتمال کمتر"_s;
        break;
    case CycleFertilityLikelihood::unknown:
        t.headline = u"تخمین باروری برای امروز مشخص نیست"_s;
        t.shortLabel = u"نامشخص"_s;
        break;
    }
    t.lines << u"بازه با احتمال بیشتر: "_s + rangeText(*f.fertileWindowStart, *f.fertileWindowEnd, calendar);
    // With both ends known the ovulation range is shown. Without them, only the population
    // calendar basis says openly that no date is given; any other basis adds no line.
    if (f.estimatedOvulationStart && f.estimatedOvulationEnd)
        t.lines << u"زمان احتمالی تخمک‌گذاری: "_s
                       + rangeText(*f.estimatedOvulationStart, *f.estimatedOvulationEnd, calendar);
    else if (f.basis == CycleFertilityPredictionBasis::populationCalendar)
        t.lines
            << u"فعلاً برای زمان تخمک‌گذاری، تاریخ مشخصی نمایش داده نمی‌شود."_s;
    // At most one supporting sign is mentioned: a positive ovulation test outranks recorded mucus,
    // so with both present only the test line appears.
    if (f.latestPositiveLhDate)
        t.lines << u"این تخمین با تست تخمک‌گذاری مثبت اخیر محدودتر شده."_s;
    else if (f.latestFertileMucusDate)
        t.lines
            << u"ترشحات ثبت‌شده به‌عنوان یک نشانه کمکی در نظر گرفته شده."_s;
    // Closes each estimate whatever its likelihood, because the label "lower" could otherwise be
    // read as no chance at all.
    t.lines
        << u"«احتمال کمتر» به معنی صفر نیست. زمان تخمک‌گذاری می‌تواند بین دوره‌ها جابه‌جا شود و این تخمین روش "
           u"جلوگیری از بارداری نیست."_s;
    return t;
}

// Builds one column for the three forms: a header row, then the parts that the form and the
// non-empty texts call for. It draws its decisions from the struct and from which callbacks are
// set.
AppCard *makeCyclePredictionCard(const CyclePredictionCardTexts &t, std::function<void()> onOpenSettings,
                                 std::function<void()> onAddPastPeriod)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    auto *heading = new QWidget;
    auto *headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->setSpacing(2);
    using Form = CyclePredictionCardTexts::Form;
    // An estimate has no leading icon; its caption and larger headline fill that place, with the
    // chip at the other side of the row.
    if (t.form != Form::estimate)
        headerRow->addWidget(
            new AppIconView(t.form == Form::off ? u"visibility_off_rounded"_s : u"trending_up_rounded"_s, 22), 0,
            Qt::AlignTop);
    if (!t.caption.isEmpty())
        headingColumn->addWidget(textOf(t.caption, TypeRole::labelMedium, true));
    auto *headline = textOf(t.headline, t.form == Form::estimate ? TypeRole::titleLarge : TypeRole::titleSmall);
    headline->setObjectName(u"cycle-prediction-headline"_s);
    headingColumn->addWidget(headline);
    // With predictions off the explanation sits inside the heading, beside the icon. The other two
    // forms put it below the header, where it gets the full width of the card.
    if (t.form == Form::off)
        headingColumn->addWidget(textOf(t.explanation, TypeRole::bodyMedium, true));
    headerRow->addWidget(heading, 1);
    if (!t.chip.isEmpty()) {
        auto *chip = new QFrame;
        chip->setObjectName(u"cycle-confidence-chip"_s);
        // The id selector must match the object name set just above, or the chip loses its
        // background.
        chip->setStyleSheet(u"#cycle-confidence-chip{background:%1;border-radius:12px;}"_s.arg(
            withOpacity(schemeOf(nullptr).primary, 0.12).name(QColor::HexArgb)));
        auto *chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(10, 4, 10, 4);
        chipRow->addWidget(new AppText(t.chip, TypeRole::labelSmall));
        headerRow->addWidget(chip, 0, Qt::AlignTop);
    }
    // With predictions off, changing the setting is the way forward, so the button carries a text
    // label. Otherwise it shrinks to an icon beside the chip.
    if (onOpenSettings) {
        if (t.form == Form::off)
            headerRow->addWidget(new AppButton(AppButtonVariant::text, u"تنظیم"_s, onOpenSettings));
        else
            headerRow->addWidget(
                new AppIconButton(u"tune_rounded"_s, u"تنظیم پیش‌بینی"_s, onOpenSettings), 0,
                Qt::AlignTop);
    }
    column->addWidget(header);
    if (t.form == Form::firstEstimate)
        column->addWidget(textOf(t.explanation, TypeRole::bodyMedium, true));
    // The order is from result to reason: window, basis, the emergency notice if there is one,
    // then the explanation.
    if (t.form == Form::estimate) {
        if (!t.window.isEmpty())
            column->addWidget(shaded(t.window, u"cycle-prediction-window"_s));
        auto *basis = textOf(t.basis, TypeRole::labelMedium, true);
        basis->setObjectName(u"cycle-prediction-basis"_s);
        column->addWidget(basis);
        if (t.emergencyBox)
            column->addWidget(shaded(
                u"در این دوره قرص اورژانسی ثبت شده؛ زمان خونریزی بعدی می‌تونه جابه‌جا بشه، برای "
                u"همین بازه فعلی عمداً وسیع‌تر و با میزان اتکای کمتر نمایش داده می‌شه."_s,
                u"cycle-prediction-emergency"_s));
        column->addWidget(textOf(t.explanation, TypeRole::bodyMedium, true));
    }
    // Needs both the flag from the texts and a callback; either one missing leaves the button out.
    if (t.offersPastPeriod && onAddPastPeriod) {
        // Before any estimate exists, adding a period is the main step and gets the stronger
        // secondary button. Under an existing estimate it is optional and drops to a text button.
        auto *add = t.form == Form::firstEstimate
                        ? new AppButton(AppButtonVariant::secondary, u"ثبت پریود قبلی"_s, onAddPastPeriod)
                        : new AppButton(AppButtonVariant::text,
                                        u"پریود قبلی دیگه‌ای اضافه کن"_s, onAddPastPeriod);
        add->setObjectName(u"cycle-prediction-add-past"_s);
        add->setIconName(t.form == Form::firstEstimate ? u"history_rounded"_s : u"add_rounded"_s);
        // Qt mirrors AlignLeft in a right-to-left layout, so the button sits at the reading start
        // in either direction.
        column->addWidget(add, 0, Qt::AlignLeft);
    }
    return glass(content, u"cycle-prediction-card"_s);
}

// Passes an absent text struct on as a null card, so the caller must check the result before
// adding it to a layout.
AppCard *makeCycleFertilityCard(const std::optional<CycleFertilityCardTexts> &texts,
                                std::function<void()> onOpenSettings)
{
    if (!texts)
        return nullptr;
    const CycleFertilityCardTexts &t = *texts;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    if (t.estimate) {
        // The estimate's leaf on a rounded tile of the calm primary.
        auto *tile = new chart_parts::IconTile(42, 12, 0.16);
        tile->setObjectName(u"cycle-fertility-tile"_s);
        tile->setIcon(t.icon, DideroZeduPalette::of(nullptr).primary);
        headerRow->addWidget(tile, 0, Qt::AlignVCenter);
    } else {
        headerRow->addWidget(new AppIconView(t.icon, 22), 0, Qt::AlignTop);
    }
    auto *heading = new QWidget;
    auto *headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->setSpacing(2);
    headingColumn->addWidget(textOf(t.title, TypeRole::titleSmall));
    // The short label and the headline are filled for estimates alone, so the explanatory bodies
    // show just a title above their lines.
    if (!t.shortLabel.isEmpty())
        headingColumn->addWidget(textOf(t.shortLabel, TypeRole::labelMedium, true));
    headerRow->addWidget(heading, 1);
    column->addWidget(header);
    if (!t.headline.isEmpty()) {
        auto *headline = textOf(t.headline, TypeRole::titleMedium);
        headline->setObjectName(u"cycle-fertility-headline"_s);
        column->addWidget(headline);
    }
    // The lines of an estimate are its content and keep full contrast; in the other bodies they
    // are background explanation and are muted.
    for (const QString &line : t.lines)
        column->addWidget(textOf(line, TypeRole::bodyMedium, !t.estimate));
    if (!t.estimate && onOpenSettings)
        column->addWidget(new AppButton(AppButtonVariant::text, u"تنظیمات پیش‌بینی"_s, onOpenSettings),
                          0, Qt::AlignTrailing);
    return glass(content, u"cycle-fertility-card"_s);
}

} // namespace vevuvi
