/*
 * Draws daily snapshots as trend charts in four sections, one shown at a time behind a row of
 * chips. setData stores the days, cuts them into buckets and raises a generation counter;
 * showSection then builds the chosen section on its first visit and runs its update closure when
 * that view's generation is behind. The closures turn the shared buckets into chart values with
 * presence flags, and the raw days into summary figures. Views stay in _sections once built, so
 * going back to a section reuses its cards, and hidden ones catch up when next shown.
 */
#include "features/analytics/ui/widgets/life_trend_chart_gallery.h"

#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_column_flow.h"
#include "features/analytics/ui/widgets/life_insight_look.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Snapshot = LifeDailySnapshot;
using Selector = std::function<double(const Snapshot &)>;
using Test = std::function<bool(const Snapshot &)>;

QString whole(double value)
{
    return fixedDecimalText(value, 0);
}

QString oneDecimal(double value)
{
    return fixedDecimalText(value, 1);
}

// The returned formatter is stored in chart data after this call has ended, so it holds its own
// copy of the suffix; a captured reference would dangle.
LifeValueFormatter suffixed(const QString &suffix)
{
    return [suffix](double value) { return whole(value) + suffix; };
}

// False for an empty list too. The summaries use it to choose between a computed mean and the
// no-data text.
bool anyOf(const QList<bool> &flags)
{
    return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

// Range figures over the whole list of days.
double total(const QList<Snapshot> &days, const Selector &value)
{
    // Unlike rangeMean this takes no test: a day's field is added whatever its presence flag says,
    // so an unrecorded day leaves the sum unchanged only if the field holds 0.
    double sum = 0;
    for (const Snapshot &day : days)
        sum += value(day);
    return sum;
}

double rangeMean(const QList<Snapshot> &days, const Test &test, const Selector &value)
{
    // Days that fail the test count neither in the sum nor in the divisor: 10, an unrecorded day
    // and 20 give 30 / 2 = 15, not 10. With no matching day the result is 0, so a caller that must
    // tell that from a real zero has to check presence itself.
    double sum = 0;
    int count = 0;
    for (const Snapshot &day : days) {
        if (test(day)) {
            sum += value(day);
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

std::optional<double> latest(const QList<Snapshot> &days, const Test &test, const Selector &value)
{
    // Scans from the end of the list, so the days must run from oldest to newest for this to be
    // the most recent record. The empty result keeps "never recorded" apart from a value of 0.
    for (qsizetype i = days.size() - 1; i >= 0; --i)
        if (test(days[i]))
            return value(days[i]);
    return std::nullopt;
}

// The values and tests of the sections.
const Test hasTask = [](const Snapshot &s) { return s.hasTaskData; };
const Test hasHabit = [](const Snapshot &s) { return s.hasHabitData; };
const Test hasFocusDay = [](const Snapshot &s) { return s.hasFocusData; };
const Test hasStep = [](const Snapshot &s) { return s.hasStepData; };
const Test hasActivity = [](const Snapshot &s) { return s.hasActivityData; };
const Test hasActivityCalories = [](const Snapshot &s) { return s.hasActivityCalories; };
const Test hasWater = [](const Snapshot &s) { return s.hasWaterData; };
const Test hasNutrition = [](const Snapshot &s) { return s.hasNutritionData; };
const Test hasWeight = [](const Snapshot &s) { return s.hasWeightData; };
// Accepts either source of a mood score, matching the fallback in the mood selector. Change the
// two together, or days will pass the test and then be read as 0.
const Test hasMood = [](const Snapshot &s) { return s.moodScore.has_value() || s.reviewMoodScore.has_value(); };
const Test hasEnergy = [](const Snapshot &s) { return s.energyScore.has_value(); };
const Test hasStress = [](const Snapshot &s) { return s.stressScore.has_value() || s.reviewAnxietyScore.has_value(); };
const Test hasSleep = [](const Snapshot &s) { return s.sleepMinutes.has_value() || s.sleepQuality.has_value(); };
// Needs the score itself, so a day with sleep minutes but no quality stays out of the quality
// average.
const Test hasSleepQuality = [](const Snapshot &s) { return s.sleepQuality.has_value(); };
// Asks for at least one gram above zero besides the nutrition flag, so days logged with calories
// alone do not make the macro card claim data.
const Test hasMacros = [](const Snapshot &s) {
    return s.hasNutritionData && (s.proteinGrams > 0 || s.fatGrams > 0 || s.carbohydrateGrams > 0);
};
// The chart and its summary work in percent, so a rate of 0.75 becomes 75 here, before any
// averaging or formatting.
const Selector taskRate = [](const Snapshot &s) { return s.taskCompletionRate() * 100; };
const Selector habitRate = [](const Snapshot &s) { return s.habitCompletionRate() * 100; };
// moodScore wins and reviewMoodScore fills in when it is empty: an empty score with a review score
// of 4 reads as 4. The final 0 is not reached for days that pass hasMood.
const Selector mood = [](const Snapshot &s) { return double(s.moodScore.value_or(s.reviewMoodScore.value_or(0))); };
const Selector energy = [](const Snapshot &s) { return double(s.energyScore.value_or(0)); };
// The same precedence as mood: stressScore first, then reviewAnxietyScore. It pairs with
// hasStress, which accepts the same two fields.
const Selector stress = [](const Snapshot &s) {
    return double(s.stressScore.value_or(s.reviewAnxietyScore.value_or(0)));
};
const Selector sleepMinutes = [](const Snapshot &s) { return double(s.sleepMinutes.value_or(0)); };
const Selector sleepQuality = [](const Snapshot &s) { return double(s.sleepQuality.value_or(0)); };
const Selector weight = [](const Snapshot &s) { return s.weightKg.value_or(0); };

// Falls back to the secondary colour when the scheme has no valid tertiary, so charts that use it
// never receive an invalid QColor from an unset tertiary.
QColor tertiaryOf(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

struct SectionInfo {
    QString label;
    QString icon;
    QString description;
};

SectionInfo sectionInfo(LifeChartSection section)
{
    // A new section needs a case here, a chip in the constructor and a builder in buildSection.
    // The return after the switch gives empty texts for a value outside the enumerators.
    switch (section) {
    case LifeChartSection::work:
        return {u"کار و تمرکز"_s, u"task_alt_rounded"_s,
                u"برنامه، گام‌های کار، تمرکز و عادت‌ها"_s};
    case LifeChartSection::movement:
        return {u"حرکت و فعالیت"_s, u"directions_run_rounded"_s,
                u"قدم‌ها، ورزش و کالری تخمینی فعالیت"_s};
    case LifeChartSection::wellbeing:
        return {u"حال و خواب"_s, u"nights_stay_rounded"_s,
                u"خلق، انرژی، استرس و خواب ثبت‌شده"_s};
    case LifeChartSection::body:
        return {u"بدن و تغذیه"_s, u"monitor_heart_rounded"_s,
                u"آب، تغذیه، وزن و درشت‌مغذی‌های ثبت‌شده"_s};
    }
    return {};
}

// Shown in place of a mean or a last value when a metric has no record, where a formatted 0 would
// look like a measurement.
const QString kNoDataSummary = u"داده‌ای ثبت نشده"_s;

// Bucket texts shared by every card of one update.
LifeLineChartData lineBase(const LifeTrendBuckets &buckets)
{
    // Returned by value: each card fills in its own copy and moves it into setData, so no card can
    // alter the labels of another. The labels come from the same buckets as the values and must
    // line up with them by index.
    LifeLineChartData data;
    data.labels = buckets.labels();
    data.tooltipLabels = buckets.tooltipLabels();
    return data;
}

LifeBarChartData barBase(const LifeTrendBuckets &buckets)
{
    LifeBarChartData data;
    data.labels = buckets.labels();
    data.tooltipLabels = buckets.tooltipLabels();
    return data;
}

} // namespace

LifeChartSection lifeChartSectionFor(const std::optional<QString> &id)
{
    // No id, an empty id and an unknown id all lead to the work section. The match is exact and
    // case-sensitive, so "steps" opens movement while "Steps" opens work.
    if (!id)
        return LifeChartSection::work;
    if (*id == u"steps"_s || *id == u"fitness"_s || *id == u"travel"_s)
        return LifeChartSection::movement;
    if (*id == u"sleep"_s || *id == u"cycle"_s || *id == u"nightly"_s)
        return LifeChartSection::wellbeing;
    if (*id == u"water"_s || *id == u"nutrition"_s || *id == u"weight"_s)
        return LifeChartSection::body;
    return LifeChartSection::work;
}

// Averages the latest recorded points, up to three, at each recorded position. Gaps stay absent in
// the result and do not reset the window: 10, gap, 20, 30, 40 gives 10, gap, 15, 20, 30. The
// result has the length of the values, so it can be drawn over the source series index by index.
LifeTrendSeries lifeMovingAverage(const QList<double> &values, const QList<bool> &present)
{
    LifeTrendSeries out{QList<double>(values.size(), 0.0), QList<bool>(values.size(), false)};
    QList<double> window;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A presence list shorter than the values counts as absent beyond its end, which also
        // keeps the index in range.
        if (i >= present.size() || !present[i])
            continue;
        window.append(values[i]);
        // Drops the oldest point after the fourth is added, so the window holds one to three
        // values and the division below cannot be by zero.
        if (window.size() > 3)
            window.removeFirst();
        double sum = 0;
        for (double v : window)
            sum += v;
        out.values[i] = sum / double(window.size());
        out.present[i] = true;
    }
    return out;
}

// The layout gets the column rule as a callback, which keeps the choice of columns in columnsAt.
// The callback captures this, so it must not be called once the grid is gone; the grid is passed
// as the layout's parent.
LifeChartGrid::LifeChartGrid(QWidget *parent)
    : QWidget(parent), _flow(new LifeColumnFlowLayout([this](int width) { return columnsAt(width); }, 14, this))
{
}

void LifeChartGrid::addCard(QWidget *card)
{
    _flow->addWidget(card);
}

// One built section: the widget to show or hide, its cards in display order and the closure that
// refills them. The gallery owns this record through _sections, while the widgets belong to their
// Qt parents, so the pointers here are plain.
struct LifeTrendChartGallery::SectionView {
    QWidget *root = nullptr;
    QList<QWidget *> cards;
    std::function<void()> update;
    // The value of _generation at the last update. -1 marks a view that has never been filled, and
    // showSection updates on any mismatch.
    int generation = -1;
};

// The child widgets are created without a parent and adopted as they enter layouts installed on
// this widget, so one left out of a layout would have no owner.
LifeTrendChartGallery::LifeTrendChartGallery(QWidget *parent)
    : QWidget(parent),
      _headerGrid(new QGridLayout),
      _headerTexts(new QWidget),
      _badge(new chart_parts::Badge),
      _description(new AppText(QString(), TypeRole::bodySmall)),
      _content(new QWidget)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *texts = new QVBoxLayout(_headerTexts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    auto *title = new AppText(u"نمودارهای روند"_s, TypeRole::titleLarge);
    title->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleLarge));
    texts->addWidget(title);
    auto *explanation = new AppText(
        u"خط‌ها بین ثبت‌های واقعی نرم و پیوسته‌اند؛ روز بدون ثبت صفر نمی‌شود. روی نمودار "
        u"حرکت کن یا لمس و بکش تا مقدار دقیق همان بازه را ببینی."_s,
        TypeRole::bodySmall);
    explanation->setMuted(true);
    texts->addWidget(explanation);
    _headerGrid->setContentsMargins(0, 0, 0, 0);
    _headerGrid->setHorizontalSpacing(12);
    _headerGrid->setVerticalSpacing(8);
    column->addLayout(_headerGrid);
    // Places the header for the width known so far; resizeEvent places it again when the real size
    // arrives.
    placeHeader(width());

    auto *chipRow = new QWidget;
    auto *chips = new LifeWrapLayout(7, chipRow);
    // Chips are appended in this order and showSection compares their list index with
    // int(_section), so the order must match the enumerator values.
    for (LifeChartSection section :
         {LifeChartSection::work, LifeChartSection::movement, LifeChartSection::wellbeing, LifeChartSection::body}) {
        const SectionInfo info = sectionInfo(section);
        // The callback ignores the chip's own state and goes through setSection, which sets the
        // selection of all chips again from _section. That leaves the current chip selected when
        // it is clicked once more.
        auto *chip =
            new AppSelectionChip(info.label, section == _section, [this, section](bool) { setSection(section); });
        chip->setIconName(info.icon);
        chips->addWidget(chip);
        _chips.append(chip);
    }
    column->addWidget(chipRow);
    _description->setMuted(true);
    column->addWidget(_description);
    auto *content = new QVBoxLayout(_content);
    content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_content);
    // Must stay last: it reaches showSection, which walks _chips, writes _description and adds the
    // section to the layout of _content. It also gives the gallery a valid empty state, with the
    // work section built before any real data comes.
    setData({}, TrendReportPeriod::weekly, std::nullopt);
}

// Defined here because SectionView is only declared in the class, and destroying the unique_ptr
// elements of _sections needs the complete type.
LifeTrendChartGallery::~LifeTrendChartGallery() = default;

// Puts the badge beside the texts from 560 pixels up and below them otherwise: 559 gives two rows,
// 560 gives one.
void LifeTrendChartGallery::placeHeader(int width)
{
    const bool beside = width >= 560;
    // Resizes that stay on one side of the limit leave the grid alone. The count check lets the
    // first call through even when _badgeBeside already has the right value, since nothing has
    // been placed yet.
    if (beside == _badgeBeside && _headerGrid->count() > 0)
        return;
    _badgeBeside = beside;
    // removeWidget takes only the layout item away; the widget lives on and is added again below.
    // On the first call neither widget is in the grid and these lines do nothing.
    _headerGrid->removeWidget(_headerTexts);
    _headerGrid->removeWidget(_badge);
    _headerGrid->addWidget(_headerTexts, 0, 0);
    if (beside) {
        _headerGrid->addWidget(_badge, 0, 1, Qt::AlignTop | Qt::AlignTrailing);
        // The text column takes the spare width, which holds the badge at the trailing edge.
        _headerGrid->setColumnStretch(0, 1);
    } else {
        _headerGrid->addWidget(_badge, 1, 0, Qt::AlignLeading);
    }
}

void LifeTrendChartGallery::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeader(event->size().width());
}

QString LifeTrendChartGallery::periodBadgeText() const
{
    switch (_period) {
    case TrendReportPeriod::weekly:
        return u"۷ روز"_s;
    case TrendReportPeriod::monthly:
        return u"ماه"_s;
    case TrendReportPeriod::quarterly:
        return u"۳ ماه"_s;
    case TrendReportPeriod::yearly:
        return u"سال"_s;
    }
    return {};
}

QString LifeTrendChartGallery::descriptionText() const
{
    return _description->text();
}

// Replaces the days, the period and the focused connection, doing only the work the change calls
// for. A new focus alone may switch the section but leaves buckets and generation as they are, so
// views already filled are not filled again.
void LifeTrendChartGallery::setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period,
                                    std::optional<QString> focusConnectionId)
{
    // True only for the call at the end of the constructor, because _hasData is set below and not
    // cleared here. It forces the first pass through even though empty input may equal the initial
    // members.
    const bool first = !_hasData;
    const bool sameDays = !first && snapshots == _snapshots && period == _period;
    if (sameDays && focusConnectionId == _focusConnectionId)
        return; // an equal state: every card keeps what it shows
    // The days are moved in only after the comparison above has read them, and the buckets are
    // then cut from the stored copy. Raising the generation marks every view built so far as out
    // of date without touching its cards.
    if (!sameDays) {
        _snapshots = std::move(snapshots);
        _period = period;
        _buckets = LifeTrendBuckets::from(_snapshots, _period);
        ++_generation;
    }
    // The section follows the focus only when the focus changes, so a chip the user picked
    // survives a data refresh. With "sleep" focused and body picked by hand, new days under
    // "sleep" keep body; a change to "steps" opens movement.
    if (first || focusConnectionId != _focusConnectionId)
        _section = lifeChartSectionFor(focusConnectionId);
    // Moved last, once the comparisons and lifeChartSectionFor have read it.
    _focusConnectionId = std::move(focusConnectionId);
    _hasData = true;
    const QColor primary = schemeOf(this).primary;
    // The cast holds because the constructor creates _badge as a chart_parts::Badge; the member
    // has a wider type. The fill is the primary colour at 10 percent opacity.
    static_cast<chart_parts::Badge *>(_badge)->setContent(
        periodBadgeText(), primary,
        [&] {
            QColor fill = primary;
            fill.setAlphaF(0.1f);
            return fill;
        }(),
        true);
    showSection();
}

// Switches the section for a chip or a caller. Choosing the current section again still runs
// showSection, which restores the chips, but starts no fade.
void LifeTrendChartGallery::setSection(LifeChartSection section)
{
    const bool changed = section != _section;
    _section = section;
    showSection();
    if (changed) {
        // Fades come after showSection because sectionWidget returns null until the section has
        // been built.
        life_look::fadeIn(_description, std::chrono::milliseconds(180));
        life_look::fadeIn(sectionWidget(), std::chrono::milliseconds(240));
    }
}

// Null until the section's first build. showSection builds the current section at once, so after
// construction there is a widget for it.
QWidget *LifeTrendChartGallery::sectionWidget() const
{
    const auto &view = _sections[size_t(_section)];
    return view ? view->root : nullptr;
}

QList<QWidget *> LifeTrendChartGallery::sectionCards() const
{
    const auto &view = _sections[size_t(_section)];
    return view ? view->cards : QList<QWidget *>();
}

// Brings chips, description, cards and visibility in line with _section. It is safe to repeat:
// with nothing changed it neither builds nor refills a view.
void LifeTrendChartGallery::showSection()
{
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(i == int(_section));
    _description->setText(sectionInfo(_section).description);
    auto &view = _sections[size_t(_section)];
    // Sections are built on the first visit, so one that is never opened costs no widgets. The
    // root enters the layout of _content before it is made visible below; a parentless widget
    // would open as a window of its own.
    if (!view) {
        view = buildSection(_section);
        _content->layout()->addWidget(view->root);
    }
    // Refills a view only if data came since its last update. If body was filled at generation 5
    // and new days raise the counter to 6 while work is shown, body stays at 5 until it is opened,
    // and is then updated once.
    if (view->generation != _generation) {
        view->update();
        view->generation = _generation;
    }
    // Unbuilt sections are skipped, and of the built ones just the current root stays visible.
    for (size_t i = 0; i < _sections.size(); ++i)
        if (_sections[i])
            _sections[i]->root->setVisible(i == size_t(_section));
}

// What the section builders share: the view being built, its grid of cards, the widget it shows
// (the grid, or what holds it) and the scheme's colours.
struct LifeTrendChartGallery::SectionBuild {
    // A reference to the view that buildSection is creating. This struct lives only for that call,
    // so update closures copy the colours and card pointers they need.
    SectionView &view;
    LifeChartGrid *grid;
    QWidget *root;
    QColor primary;
    QColor secondary;
    QColor tertiary;

    LifeLineChartCard *line() { return add(new LifeLineChartCard); }
    LifeBarChartCard *bar() { return add(new LifeBarChartCard); }
    // Adds the card to the grid and to the view's list in one step, so the display order and the
    // order of sectionCards() stay the same.
    template <typename Card>
    Card *add(Card *card)
    {
        grid->addCard(card);
        view.cards.append(card);
        return card;
    }
};

// Creates the cards and stores the update closure but sets no data; showSection runs the closure
// afterwards.
std::unique_ptr<LifeTrendChartGallery::SectionView> LifeTrendChartGallery::buildSection(LifeChartSection section)
{
    auto view = std::make_unique<SectionView>();
    auto *grid = new LifeChartGrid;
    // The root starts as the grid itself. A builder that wraps the grid replaces it, which is why
    // view->root is read from build only after the switch.
    SectionBuild build{*view, grid, grid, schemeOf(this).primary, schemeOf(this).secondary, tertiaryOf(this)};
    switch (section) {
    case LifeChartSection::work:
        buildWorkSection(build);
        break;
    case LifeChartSection::movement:
        buildMovementSection(build);
        break;
    case LifeChartSection::wellbeing:
        buildWellbeingSection(build);
        break;
    case LifeChartSection::body:
        buildBodySection(build);
        break;
    }
    view->root = build.root;
    return view;
}

// Plan against output for tasks, steps and habits, with their rates and focus time.
void LifeTrendChartGallery::buildWorkSection(SectionBuild &build)
{
    const QColor primary = build.primary;
    const QColor secondary = build.secondary;
    const QColor tertiary = build.tertiary;
    // The order of these calls is the order of the cards in the grid, so moving a line moves a
    // card.
    auto *planned = build.bar();
    auto *rate = build.line();
    auto *steps = build.bar();
    auto *focus = build.line();
    auto *habits = build.bar();
    auto *habitRateCard = build.line();
    // Kept in the view and run again for each new generation. It captures this and reads _buckets
    // and _snapshots at the time of the call, so it sees the current days; the cards are the same
    // ones each time.
    build.view.update = [=, this] {
        // Planned and completed counts share one presence list. sum() takes no test, so this list
        // is what tells a bucket with a recorded 0 from a bucket without data.
        const QList<bool> taskFlags = _buckets.present(hasTask);
        const QList<bool> habitFlags = _buckets.present(hasHabit);
        LifeBarChartData p = barBase(_buckets);
        p.title = u"کارهای برنامه‌ریزی‌شده و انجام‌شده"_s;
        p.subtitle = u"حجم برنامه را کنار خروجی واقعی هر بخش ببین."_s;
        p.values = _buckets.sum([](const Snapshot &s) { return double(s.tasksPlanned); });
        p.present = taskFlags;
        p.seriesLabel = u"برنامه‌ریزی‌شده"_s;
        p.comparisonValues = _buckets.sum([](const Snapshot &s) { return double(s.tasksCompleted); });
        p.comparisonPresent = taskFlags;
        p.comparisonLabel = u"انجام‌شده"_s;
        p.comparisonColor = secondary;
        p.valueFormatter = suffixed(u" کار"_s);
        // Summaries go over the raw days, not the buckets. Days with 3 of 5 and 2 of 4 tasks done
        // read as 5 done / 9 planned.
        p.summary = whole(total(_snapshots, [](const Snapshot &s) { return double(s.tasksCompleted); }))
                    + u" انجام / "_s
                    + whole(total(_snapshots, [](const Snapshot &s) { return double(s.tasksPlanned); })) + u" برنامه"_s;
        p.color = primary;
        p.icon = u"task_alt_rounded"_s;
        planned->setData(std::move(p));

        // Rates are averaged within a bucket rather than summed, since two days at 80 percent are
        // still 80 percent, not 160.
        const LifeTrendSeries taskRates = _buckets.averagePresent(hasTask, taskRate);
        LifeLineChartData r = lineBase(_buckets);
        r.title = u"نرخ انجام کارها"_s;
        r.subtitle =
            u"درصد کارهای انجام‌شده از کارهای دارای داده در هر بخش بازه"_s;
        r.values = taskRates.values;
        r.present = taskRates.present;
        r.valueFormatter = suffixed(u"٪"_s);
        // The mean of the daily rates, with equal weight for each recorded day. Averaging the
        // bucket means would differ: days 100 and 100 in one bucket and 40 in another give 80
        // here, but 70 from the buckets.
        r.summary = whole(rangeMean(_snapshots, hasTask, taskRate)) + u"٪ میانگین"_s;
        r.color = secondary;
        r.icon = u"show_chart_rounded"_s;
        r.startAtZero = true;
        rate->setData(std::move(r));

        LifeBarChartData g = barBase(_buckets);
        g.title = u"گام‌های کار"_s;
        g.subtitle =
            u"تقسیم کار فقط یک ابزار نیست؛ میزان پیشرفت گام‌ها هم دیده می‌شود."_s;
        g.values = _buckets.sum([](const Snapshot &s) { return double(s.taskBlocksPlanned); });
        // Steps have no presence flag of their own here and use the one for tasks.
        g.present = taskFlags;
        g.seriesLabel = u"کل گام‌ها"_s;
        g.comparisonValues = _buckets.sum([](const Snapshot &s) { return double(s.taskBlocksCompleted); });
        g.comparisonPresent = taskFlags;
        g.comparisonLabel = u"گام انجام‌شده"_s;
        g.comparisonColor = primary;
        g.valueFormatter = suffixed(u" گام"_s);
        g.summary = whole(total(_snapshots, [](const Snapshot &s) { return double(s.taskBlocksCompleted); }))
                    + u" از "_s
                    + whole(total(_snapshots, [](const Snapshot &s) { return double(s.taskBlocksPlanned); }));
        g.color = tertiary;
        g.icon = u"account_tree_rounded"_s;
        steps->setData(std::move(g));

        LifeLineChartData f = lineBase(_buckets);
        f.title = u"زمان تمرکز"_s;
        f.subtitle = u"دقایق تمرکز واقعی در بازه انتخاب‌شده"_s;
        // Minutes are summed per bucket, not averaged, so the points of this line add up in the
        // same way as the total in its summary.
        f.values = _buckets.sum([](const Snapshot &s) { return double(s.focusMinutes); });
        f.present = _buckets.present(hasFocusDay);
        f.valueFormatter = suffixed(u" دقیقه"_s);
        f.summary = whole(total(_snapshots, [](const Snapshot &s) { return double(s.focusMinutes); })) + u" دقیقه"_s;
        f.color = secondary;
        f.icon = u"timer_rounded"_s;
        f.startAtZero = true;
        focus->setData(std::move(f));

        LifeBarChartData h = barBase(_buckets);
        h.title = u"عادت‌های برنامه‌ریزی‌شده و انجام‌شده"_s;
        h.subtitle = u"صفر واقعی یعنی عادت برای آن روز برنامه بوده اما هنوز انجامی ثبت نشده است."_s;
        h.values = _buckets.sum([](const Snapshot &s) { return double(s.habitsScheduled); });
        h.present = habitFlags;
        h.seriesLabel = u"برنامه‌ریزی‌شده"_s;
        h.comparisonValues = _buckets.sum([](const Snapshot &s) { return double(s.habitCompletions); });
        h.comparisonPresent = habitFlags;
        h.comparisonLabel = u"انجام‌شده"_s;
        h.comparisonColor = primary;
        h.valueFormatter = suffixed(u" عادت"_s);
        h.summary =
            whole(total(_snapshots, [](const Snapshot &s) { return double(s.habitCompletions); })) + u" انجام / "_s
            + whole(total(_snapshots, [](const Snapshot &s) { return double(s.habitsScheduled); })) + u" برنامه"_s;
        h.color = tertiary;
        h.icon = u"auto_awesome_rounded"_s;
        habits->setData(std::move(h));

        // Same method as the task rate, but tested with hasHabit, so days without habit data do
        // not pull the rate down.
        const LifeTrendSeries habitRates = _buckets.averagePresent(hasHabit, habitRate);
        LifeLineChartData a = lineBase(_buckets);
        a.title = u"پایبندی عادت‌ها"_s;
        a.subtitle = u"درصد انجام عادت‌های برنامه‌ریزی‌شده در طول بازه"_s;
        a.values = habitRates.values;
        a.present = habitRates.present;
        a.valueFormatter = suffixed(u"٪"_s);
        a.summary = whole(rangeMean(_snapshots, hasHabit, habitRate)) + u"٪ میانگین"_s;
        a.color = primary;
        a.icon = u"insights_outlined"_s;
        a.startAtZero = true;
        habitRateCard->setData(std::move(a));
    };
}

// Steps with their moving average, activity time and estimated activity calories.
void LifeTrendChartGallery::buildMovementSection(SectionBuild &build)
{
    const QColor primary = build.primary;
    const QColor secondary = build.secondary;
    const QColor tertiary = build.tertiary;
    auto *stepsCard = build.line();
    auto *activity = build.bar();
    auto *calories = build.line();
    build.view.update = [=, this] {
        const Selector steps = [](const Snapshot &s) { return double(s.steps); };
        // A daily mean per bucket, so buckets covering different numbers of days remain
        // comparable.
        const LifeTrendSeries stepSeries = _buckets.averagePresent(hasStep, steps);
        // Smooths the bucket values, not the days: one point covers up to three recorded buckets.
        // It comes from the same series as the main line, so both have the same gaps.
        const LifeTrendSeries moving = lifeMovingAverage(stepSeries.values, stepSeries.present);
        LifeLineChartData s = lineBase(_buckets);
        s.title = u"قدم‌ها"_s;
        s.subtitle =
            u"میانگین حرکت روزانه؛ خط دوم میانگین متحرک سه نقطه‌ای است."_s;
        s.values = stepSeries.values;
        s.present = stepSeries.present;
        s.comparisonValues = moving.values;
        s.comparisonPresent = moving.present;
        s.comparisonLabel = u"میانگین متحرک"_s;
        s.comparisonColor = tertiary;
        s.valueFormatter = suffixed(u" قدم"_s);
        s.summary = whole(rangeMean(_snapshots, hasStep, steps)) + u" میانگین روزانه"_s;
        s.color = primary;
        s.icon = u"directions_walk_rounded"_s;
        s.startAtZero = true;
        stepsCard->setData(std::move(s));

        LifeBarChartData a = barBase(_buckets);
        a.title = u"زمان فعالیت"_s;
        a.subtitle = u"ورزش و فعالیت ثبت‌شده در هر بخش از بازه"_s;
        // Time is a sum per bucket, while the steps above are a daily mean, so the two cards
        // answer different questions for the same bucket.
        a.values = _buckets.sum([](const Snapshot &d) { return double(d.activityMinutes); });
        a.present = _buckets.present(hasActivity);
        a.seriesLabel = u"دقیقه فعالیت"_s;
        a.valueFormatter = suffixed(u" دقیقه"_s);
        a.summary = whole(total(_snapshots, [](const Snapshot &d) { return double(d.activityMinutes); })) + u" دقیقه"_s;
        a.color = tertiary;
        a.icon = u"fitness_center_rounded"_s;
        activity->setData(std::move(a));

        LifeLineChartData c = lineBase(_buckets);
        c.title = u"کالری تخمینی فعالیت"_s;
        c.subtitle =
            u"فقط کالری تخمینی فعالیت‌های ثبت‌شده؛ نه کسری کالری روزانه."_s;
        // Summed like the activity time but with its own presence list, because a day can have
        // activity data without calories.
        c.values = _buckets.sum([](const Snapshot &d) { return d.activityCalories; });
        c.present = _buckets.present(hasActivityCalories);
        c.valueFormatter = [](double v) { return u"≈ "_s + measuredText(whole(v), u"kcal"_s); };
        c.summary =
            u"≈ "_s
            + measuredText(whole(total(_snapshots, [](const Snapshot &d) { return d.activityCalories; })), u"kcal"_s);
        c.color = secondary;
        c.icon = u"local_fire_department_rounded"_s;
        c.startAtZero = true;
        calories->setData(std::move(c));
    };
}

// The mood, energy and stress strip above mood with energy, stress, sleep time and sleep quality.
void LifeTrendChartGallery::buildWellbeingSection(SectionBuild &build)
{
    const QColor primary = build.primary;
    const QColor secondary = build.secondary;
    const QColor tertiary = build.tertiary;
    // This section needs a strip above its cards, so a wrapper holds both and becomes the root.
    // Without the change of build.root, showSection would put the bare grid into _content and
    // leave the strip out.
    auto *wrapper = new QWidget;
    auto *column = new QVBoxLayout(wrapper);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *strip = new LifeSparklineStrip;
    column->addWidget(strip);
    column->addWidget(build.grid);
    build.root = wrapper;
    auto *moodEnergy = build.line();
    auto *stressCard = build.line();
    auto *sleepCard = build.line();
    auto *qualityCard = build.line();
    build.view.update = [=, this] {
        // Computed once and used by both the strip and the cards below, so a sparkline and its
        // larger chart show the same points.
        const LifeTrendSeries moodSeries = _buckets.averagePresent(hasMood, mood);
        const LifeTrendSeries energySeries = _buckets.averagePresent(hasEnergy, energy);
        const LifeTrendSeries stressSeries = _buckets.averagePresent(hasStress, stress);
        auto spark = [&](const QString &label, const QString &icon, const LifeTrendSeries &series, QColor color) {
            return LifeSparkMetric{.label = label,
                                   .icon = icon,
                                   .values = series.values,
                                   .present = series.present,
                                   .valueFormatter = oneDecimal,
                                   .color = color,
                                   .onTap = nullptr,
                                   .startAtZero = true};
        };
        // The strip is not in view.cards, so sectionCards() returns the four line cards without
        // it. The metrics have no tap handler.
        strip->setMetrics({spark(u"خلق"_s, u"sentiment_satisfied_rounded"_s, moodSeries, primary),
                           spark(u"انرژی"_s, u"bolt_rounded"_s, energySeries, tertiary),
                           spark(u"استرس"_s, u"air_rounded"_s, stressSeries, secondary)});

        LifeLineChartData m = lineBase(_buckets);
        m.title = u"خلق و انرژی"_s;
        m.subtitle =
            u"دو سیگنال روزانه برای دیدن هم‌حرکتی یا فاصله گرفتن حال و انرژی"_s;
        m.values = moodSeries.values;
        m.present = moodSeries.present;
        m.comparisonValues = energySeries.values;
        m.comparisonPresent = energySeries.present;
        m.comparisonLabel = u"انرژی"_s;
        m.comparisonColor = tertiary;
        m.valueFormatter = oneDecimal;
        // A fixed text, as no single figure would cover the two series drawn here.
        m.summary = u"حال و انرژی"_s;
        m.color = primary;
        m.icon = u"multiline_chart_rounded"_s;
        m.startAtZero = true;
        moodEnergy->setData(std::move(m));

        LifeLineChartData s = lineBase(_buckets);
        s.title = u"استرس"_s;
        s.subtitle =
            u"شدت استرس ثبت‌شده در طول بازه؛ فاصله بین ثبت‌های واقعی فقط برای پیوستگی بصری متصل "
            u"می‌شود."_s;
        s.values = stressSeries.values;
        s.present = stressSeries.present;
        s.valueFormatter = oneDecimal;
        s.summary = u"روند استرس"_s;
        s.color = secondary;
        s.icon = u"air_rounded"_s;
        s.startAtZero = true;
        stressCard->setData(std::move(s));

        const LifeTrendSeries sleepSeries = _buckets.averagePresent(hasSleep, sleepMinutes);
        LifeLineChartData d = lineBase(_buckets);
        d.title = u"مدت خواب"_s;
        d.subtitle = u"میانگین خواب ثبت‌شده در هر بخش از بازه"_s;
        d.values = sleepSeries.values;
        d.present = sleepSeries.present;
        // The values stay in minutes and are turned into hours only as text: 450 reads as 7.5
        // hours.
        d.valueFormatter = [](double v) { return oneDecimal(v / 60) + u" ساعت"_s; };
        // rangeMean returns 0 when no day matches, which would read as a mean of 0.0 hours, so
        // presence is checked first.
        d.summary = anyOf(sleepSeries.present)
                        ? oneDecimal(rangeMean(_snapshots, hasSleep, sleepMinutes) / 60) + u" ساعت میانگین"_s
                        : kNoDataSummary;
        d.color = secondary;
        d.icon = u"bedtime_rounded"_s;
        d.startAtZero = true;
        sleepCard->setData(std::move(d));

        // Uses a stricter test than the duration card, so the two cards can have gaps in different
        // places.
        const LifeTrendSeries qualitySeries = _buckets.averagePresent(hasSleepQuality, sleepQuality);
        LifeLineChartData q = lineBase(_buckets);
        q.title = u"کیفیت خواب"_s;
        q.subtitle =
            u"فقط روزهایی که کیفیت خواب ثبت شده در تحلیل وارد می‌شوند."_s;
        q.values = qualitySeries.values;
        q.present = qualitySeries.present;
        q.valueFormatter = oneDecimal;
        q.summary = anyOf(qualitySeries.present)
                        ? oneDecimal(rangeMean(_snapshots, hasSleepQuality, sleepQuality)) + u" میانگین"_s
                        : kNoDataSummary;
        q.color = primary;
        q.icon = u"star_rounded"_s;
        q.startAtZero = true;
        qualityCard->setData(std::move(q));
    };
}

// Logged food beside activity, water, weight with its moving average, and the macro mix.
void LifeTrendChartGallery::buildBodySection(SectionBuild &build)
{
    const QColor primary = build.primary;
    const QColor secondary = build.secondary;
    const QColor tertiary = build.tertiary;
    auto *food = build.bar();
    auto *water = build.line();
    auto *weightCard = build.line();
    auto *macros = new LifeMacroCompositionCard;
    // The same two steps as SectionBuild::add, done for a card that is neither a line nor a bar
    // card. They run after the other three are added, so the macro card comes last.
    build.grid->addCard(macros);
    build.view.cards.append(macros);
    build.view.update = [=, this] {
        LifeBarChartData f = barBase(_buckets);
        f.title = u"خوراک ثبت‌شده و فعالیت"_s;
        f.subtitle =
            u"این دو عدد کنار هم نمایش داده می‌شوند اما به‌معنای تراز یا کسری کالری نیستند."_s;
        f.values = _buckets.sum([](const Snapshot &s) { return s.calories; });
        f.present = _buckets.present(hasNutrition);
        f.seriesLabel = u"کالری خوراک ثبت‌شده"_s;
        f.comparisonValues = _buckets.sum([](const Snapshot &s) { return s.activityCalories; });
        // The two series have separate presence lists, since food and activity are recorded
        // independently: a bucket can show one bar's data without the other.
        f.comparisonPresent = _buckets.present(hasActivityCalories);
        f.comparisonLabel = u"کالری فعالیت تخمینی"_s;
        f.comparisonColor = secondary;
        f.valueFormatter = [](double v) { return measuredText(whole(v), u"kcal"_s); };
        f.summary = whole(total(_snapshots, [](const Snapshot &s) { return s.calories; })) + u" / ≈ "_s
                    + whole(total(_snapshots, [](const Snapshot &s) { return s.activityCalories; }));
        f.color = primary;
        f.icon = u"restaurant_rounded"_s;
        food->setData(std::move(f));

        const Selector waterMl = [](const Snapshot &s) { return s.waterMl; };
        // The mean covers recorded days only: 2000 ml, an unrecorded day and 1000 ml in one bucket
        // give 1500 ml, which the formatter shows as 1.5 litres.
        const LifeTrendSeries waterSeries = _buckets.averagePresent(hasWater, waterMl);
        LifeLineChartData w = lineBase(_buckets);
        w.title = u"آب"_s;
        w.subtitle = u"میانگین آب ثبت‌شده در روزهای دارای داده"_s;
        w.values = waterSeries.values;
        w.present = waterSeries.present;
        w.valueFormatter = [](double v) { return oneDecimal(v / 1000) + u" لیتر"_s; };
        w.summary = anyOf(waterSeries.present)
                        ? oneDecimal(rangeMean(_snapshots, hasWater, waterMl) / 1000) + u" لیتر میانگین"_s
                        : kNoDataSummary;
        w.color = tertiary;
        w.icon = u"water_drop_rounded"_s;
        w.startAtZero = true;
        water->setData(std::move(w));

        // Takes the last recorded weight of a bucket instead of a mean, so the points are real
        // measurements; the smoothing is left to the second line.
        const LifeTrendSeries weights = _buckets.lastPresent(hasWeight, weight);
        const LifeTrendSeries moving = lifeMovingAverage(weights.values, weights.present);
        // Read from the days rather than from the moving average, so the summary is the latest
        // weight as recorded. An empty result selects the no-data text.
        const std::optional<double> last = latest(_snapshots, hasWeight, weight);
        LifeLineChartData k = lineBase(_buckets);
        k.title = u"وزن"_s;
        k.subtitle =
            u"نقطه‌های واقعی وزن؛ خط دوم میانگین متحرک سه ثبت اخیر است."_s;
        k.values = weights.values;
        k.present = weights.present;
        k.comparisonValues = moving.values;
        k.comparisonPresent = moving.present;
        k.comparisonLabel = u"میانگین متحرک"_s;
        k.comparisonColor = tertiary;
        k.valueFormatter = [](double v) { return measuredText(oneDecimal(v), u"kg"_s); };
        k.summary = last ? measuredText(oneDecimal(*last), u"kg"_s) : kNoDataSummary;
        k.color = primary;
        k.icon = u"monitor_weight_rounded"_s;
        // The one line chart in the gallery that does not start at zero: on a scale from 0, a
        // change from 72 to 70 kg would barely show.
        k.startAtZero = false;
        weightCard->setData(std::move(k));

        // Passes range totals in grams, in the order protein, fat, carbohydrate; all are doubles,
        // so a swap would compile unnoticed. The last argument tells the card whether any day has
        // a macro above zero, so it need not infer that from the totals.
        macros->setData(total(_snapshots, [](const Snapshot &s) { return s.proteinGrams; }),
                        total(_snapshots, [](const Snapshot &s) { return s.fatGrams; }),
                        total(_snapshots, [](const Snapshot &s) { return s.carbohydrateGrams; }),
                        std::any_of(_snapshots.begin(), _snapshots.end(), hasMacros));
    };
}

} // namespace vevuvi
