/*
 * Reduces a list of daily snapshots to labelled totals, averages and day counts, and shows each as
 * a tile in a column flow. itemsFor does the arithmetic without touching a widget; setSnapshots
 * passes its entries by position to tiles that the constructor built once, so new data changes
 * only their texts, colours and opacity. Whether a measure is missing travels beside its value in
 * each entry, and the tile turns that flag into a placeholder text and a faded look.
 */
#include "features/analytics/ui/widgets/life_connected_summary.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/ui/widgets/life_column_flow.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

using Snapshot = LifeDailySnapshot;

// True for an empty list as well, so a range without days marks every measure that uses it as
// missing.
template <typename Test>
bool none(const QList<Snapshot> &days, Test test)
{
    return std::none_of(days.begin(), days.end(), test);
}

template <typename Value>
double sumOf(const QList<Snapshot> &days, Value value)
{
    double total = 0;
    for (const Snapshot &day : days)
        total += value(day);
    return total;
}

// Averages only the recorded values: 6, none and 8 give 7. With nothing recorded it returns no
// value, which also avoids dividing by zero.
std::optional<double> averageNullable(const QList<std::optional<int>> &values)
{
    double total = 0;
    int count = 0;
    for (const auto &value : values) {
        if (value) {
            total += *value;
            ++count;
        }
    }
    return count ? std::optional<double>(total / count) : std::nullopt;
}

QString wholeText(double value)
{
    return fixedDecimalText(value, 0);
}

} // namespace

QList<LifeSummaryItem> LifeConnectedSummary::itemsFor(const QList<LifeDailySnapshot> &days)
{
    std::optional<double> lastWeight;
    QList<std::optional<int>> energies;
    QList<std::optional<int>> moods;
    for (const Snapshot &day : days) {
        if (day.weightKg)
            lastWeight = day.weightKg;
        energies.append(day.energyScore);
        moods.append(day.moodScore);
    }
    const std::optional<double> energy = averageNullable(energies);
    const std::optional<double> mood = averageNullable(moods);
    // The zero text is only a filler; the same entry is flagged missing, and the tile then shows
    // its own text instead of the value.
    auto oneDecimalOr = [](const std::optional<double> &value) { return value ? fixedDecimalText(*value, 1) : u"۰"_s; };
    auto count = [&](auto test) { return double(std::count_if(days.begin(), days.end(), test)); };
    // Value and missing flag are worked out separately. A day with cycle data but no bleeding
    // leaves the count at 0 and the measure recorded, so the tile reads zero and not "ثبت نشده".
    return {
        {u"account_tree_rounded"_s,
         u"گام‌های کار"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.taskBlocksCompleted; })),
         none(days, [](const Snapshot &s) { return s.hasTaskData; }),
         {}},
        {u"auto_awesome_rounded"_s,
         u"ثبت عادت"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.habitCompletions; })),
         none(days, [](const Snapshot &s) { return s.hasHabitData; }),
         {}},
        {u"restaurant_menu_rounded"_s,
         u"کالری ثبت‌شده"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.calories; })),
         none(days, [](const Snapshot &s) { return s.hasNutritionData; }),
         {}},
        {u"local_fire_department_rounded"_s,
         u"کالری فعالیت"_s,
         u"≈ "_s + wholeText(sumOf(days, [](const Snapshot &s) { return s.activityCalories; })),
         none(days, [](const Snapshot &s) { return s.hasActivityCalories; }),
         {}},
        {u"monitor_weight_rounded"_s, u"آخرین وزن"_s, oneDecimalOr(lastWeight), !lastWeight, u"kg"_s},
        {u"bolt_rounded"_s, u"میانگین انرژی"_s, oneDecimalOr(energy), !energy, u"/۱۰"_s},
        {u"sentiment_satisfied_rounded"_s, u"میانگین خلق"_s, oneDecimalOr(mood), !mood, u"/۱۰"_s},
        {u"directions_walk_rounded"_s,
         u"مجموع قدم"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.steps; })),
         none(days, [](const Snapshot &s) { return s.hasStepData; }),
         {}},
        {u"school_rounded"_s, u"مطالعه درسی"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.studyMinutes; })),
         none(days, [](const Snapshot &s) { return s.hasStudyData; }), u"دقیقه"_s},
        {u"menu_book_rounded"_s,
         u"صفحه کتاب"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.pagesRead; })),
         none(days, [](const Snapshot &s) { return s.hasReadingData; }),
         {}},
        {u"calendar_month_rounded"_s, u"زمان تقویم"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.calendarMinutes; })),
         none(days, [](const Snapshot &s) { return s.hasCalendarData; }), u"دقیقه"_s},
        {u"flag_rounded"_s,
         u"ثبت پیشرفت هدف"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.goalProgressEntries; })),
         none(days, [](const Snapshot &s) { return s.hasGoalData; }),
         {}},
        {u"medication_rounded"_s,
         u"ثبت دارو"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.medicationsTaken + s.medicationsSkipped; })),
         none(days, [](const Snapshot &s) { return s.hasMedicationData; }),
         {}},
        {u"water_drop_rounded"_s,
         u"روزهای پریود"_s,
         wholeText(count([](const Snapshot &s) { return s.hasBleeding; })),
         none(days, [](const Snapshot &s) { return s.hasCycleData; }),
         {}},
        {u"luggage_rounded"_s,
         u"روزهای سفر"_s,
         wholeText(count([](const Snapshot &s) { return s.onTrip; })),
         none(days, [](const Snapshot &s) { return s.hasTravelData; }),
         {}},
        {u"account_balance_wallet_rounded"_s,
         u"تراکنش مالی"_s,
         wholeText(sumOf(days, [](const Snapshot &s) { return s.budgetTransactions; })),
         none(days, [](const Snapshot &s) { return s.hasBudgetData; }),
         {}},
    };
}

// The tile deletes this holder itself; the objects it points to belong to the tile's Qt object
// tree and must not be deleted with it.
class LifeSummaryTile::Parts {
public:
    AppIconView *icon;
    AppText *value;
    AppText *label;
    QGraphicsOpacityEffect *opacity;
    QVariantAnimation *fade;
};

LifeSummaryTile::LifeSummaryTile(QWidget *parent) : QWidget(parent), _parts(new Parts)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    _parts->icon = new AppIconView(QString(), 19, this);
    row->addWidget(_parts->icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _parts->value = life_look::boldText(QString(), TypeRole::titleSmall, this);
    // Value and label each stay on one line, so a long text can't make its tile, and with it the
    // whole row, taller.
    _parts->value->setWordWrap(false);
    _parts->value->setMaxLines(1);
    _parts->label = life_look::noteText(QString(), std::nullopt, this);
    _parts->label->setWordWrap(false);
    _parts->label->setMaxLines(1);
    texts->addWidget(_parts->value);
    texts->addWidget(_parts->label);
    row->addLayout(texts, 1);
    // The effect applies to the tile with its children, so background, icon and texts fade as one.
    // Its opacity of 1 agrees with the initial `_missing` of false.
    _parts->opacity = new QGraphicsOpacityEffect(this);
    _parts->opacity->setOpacity(1);
    setGraphicsEffect(_parts->opacity);
    _parts->fade = new QVariantAnimation(this);
    connect(_parts->fade, &QVariantAnimation::valueChanged, _parts->opacity,
            [effect = _parts->opacity](const QVariant &v) { effect->setOpacity(v.toDouble()); });
}

// The animation is a child of the tile and outlives this body, so it is stopped first; its slot
// holds the effect directly and never reaches through `_parts`.
LifeSummaryTile::~LifeSummaryTile()
{
    _parts->fade->stop();
    delete _parts;
}

void LifeSummaryTile::setItem(const LifeSummaryItem &item)
{
    // Must be set before the opacity is handled below, because targetOpacity() reads it.
    _missing = item.missing;
    const AppColorScheme &scheme = schemeOf(this);
    _parts->icon->setIconName(item.icon);
    _parts->icon->setColor(item.missing ? mutedColor(this) : scheme.primary);
    _parts->value->setText(item.missing ? u"ثبت نشده"_s : item.value + item.unit);
    _parts->label->setText(item.label);
    // Stopping keeps the opacity reached so far, and a new fade starts from there. A tile caught
    // at 0.8 on its way to 1 goes from 0.8 back to 0.58 without a jump.
    _parts->fade->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, 220ms);
    // A zero duration sets the opacity at once, and a tile already at its target starts no
    // animation.
    if (duration.count() == 0 || _parts->opacity->opacity() == targetOpacity()) {
        _parts->opacity->setOpacity(targetOpacity());
    } else {
        _parts->fade->setStartValue(_parts->opacity->opacity());
        _parts->fade->setEndValue(targetOpacity());
        _parts->fade->setDuration(int(duration.count()));
        _parts->fade->start();
    }
    update();
}

QString LifeSummaryTile::valueLine() const
{
    return _parts->value->text();
}

// Draws only the rounded background; the icon and texts are child widgets that paint themselves
// over it.
void LifeSummaryTile::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(life_look::withAlpha(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.55));
    painter.drawRoundedRect(QRectF(rect()), 15, 15);
}

LifeConnectedSummary::LifeConnectedSummary(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QBoxLayout *column = nullptr;
    AppCard *card = life_look::cardWithColumn(&column, 10, this);
    outer->addWidget(card);
    column->addWidget(life_look::boldText(u"یک تصویر، چند بخش از زندگی"_s, TypeRole::titleSmall, card));
    column->addWidget(life_look::noteText(
        u"تارنل داده‌های قابل‌استفاده را کنار هم می‌گذارد؛ لازم نیست چیزی را دوباره وارد کنی."_s,
        1.55, card));
    auto *tiles = new QWidget;
    // The flow passes in its own width: from 650 up the sixteen tiles stand in 4 rows of 4, below
    // that in 8 rows of 2.
    _flow = new LifeColumnFlowLayout([](int width) { return columnsFor(width); }, 8, tiles);
    // This count must equal the number of entries itemsFor returns, since tiles and entries are
    // paired by index.
    for (int i = 0; i < 16; ++i) {
        auto *tile = new LifeSummaryTile(tiles);
        _flow->addWidget(tile);
        _tiles.append(tile);
    }
    column->addWidget(tiles);
    // Fills the tiles right away, so before any data arrives they show their labels and the
    // not-recorded text instead of blanks.
    setSnapshots({});
}

// Every entry needs a tile at the same index; a measure added to itemsFor needs one more tile in
// the constructor.
void LifeConnectedSummary::setSnapshots(const QList<LifeDailySnapshot> &snapshots)
{
    const QList<LifeSummaryItem> items = itemsFor(snapshots);
    for (qsizetype i = 0; i < items.size(); ++i)
        _tiles[i]->setItem(items[i]);
}

} // namespace vevuvi
