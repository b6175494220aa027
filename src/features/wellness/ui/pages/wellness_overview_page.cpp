/*
 * Shows the overview cubit's state inside a frame that is built once: app bar, scroll column and
 * pull to refresh. Every state change makes render replace the whole body with a loading view, an
 * error view or ResponsiveContent, which puts its sections together from the builder functions
 * here. Actions travel the other way: refresh, retry, pull and the period selector call the cubit,
 * and the outcome returns through its changed signal. The page owns the day counts last shown,
 * which lets rebuilt coverage cells glide from their old look. Replaced widgets are hidden at once
 * and deleted on a later turn.
 */
#include "features/wellness/ui/pages/wellness_overview_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_look_transition.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"
#include "features/wellness/ui/widgets/wellness_overview_values.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace wo = wellness_overview;
using WellnessCoverageCounts = QHash<qint64, int>;

const AppColorScheme &schemeOf(const QWidget *w)
{
    return AppTheme::of(w).colorScheme;
}

// A scheme may have no container colour; the primary colour made 70 percent brighter then stands
// in for it.
QColor primaryContainer(const QWidget *w)
{
    const AppColorScheme &s = schemeOf(w);
    return s.primaryContainer.value_or(s.primary.lighter(170));
}

// With a scope the child ends up inside a new anchor, so callers have to lay out the returned
// widget and not the child they passed in. Without a scope both are the same.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

// Works from the style in effect, so the size of the text's role stays. The colour is cleared so
// that the style set back does not pin the one that happened to apply at this moment.
void makeBold(AppText *text)
{
    AppTextStyle style = text->effectiveStyle();
    style.weight = 700;
    style.color = std::nullopt;
    text->setTextStyle(style);
}

// For widgets just built: full opacity returns early and would not take away an effect set before.
// The value is also kept as a property, so it can be read whether or not there is an effect. The
// effect is skipped at 1 because Qt draws a widget with an effect through an extra offscreen step.
void setOpacity(QWidget *widget, double opacity)
{
    widget->setProperty("wellnessOpacity", opacity);
    if (opacity >= 1)
        return;
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

// An icon in a rounded square of a fill colour.
class IconBadge final : public QWidget {
public:
    enum class Tone { primary, tertiary, muted };
    IconBadge(QString icon, int side, Tone tone, QWidget *parent = nullptr)
        : QWidget(parent), _icon(std::move(icon)), _tone(tone)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colours are looked up at each paint and not stored, so a repaint follows the theme
        // that applies then.
        const AppColorScheme &s = schemeOf(this);
        QColor fill;
        QColor ink;
        switch (_tone) {
        case Tone::primary:
            fill = primaryContainer(this);
            ink = s.onPrimaryContainer;
            break;
        case Tone::tertiary:
            fill = s.tertiaryContainer;
            ink = s.onTertiaryContainer;
            break;
        case Tone::muted:
            fill = s.surfaceContainerHighest.value_or(s.surface);
            ink = s.onSurfaceVariant.value_or(s.onSurface);
            break;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Corner and icon scale with the side: a badge of 40 gets corners of 12 and an icon of 22,
        // inset by 9.
        p.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        const double icon = width() * 0.55;
        AppIcons::paint(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), _icon, ink);
    }

private:
    QString _icon;
    Tone _tone;
};

// Children in equal columns whose count follows the grid's own width, 10 apart both ways; the
// first child at the start edge.
class ColumnGrid final : public QWidget {
public:
    using Columns = std::function<int(int width)>;
    // The height follows from the width. Both the policy and hasHeightForWidth say so, which makes
    // a parent layout ask heightForWidth for the width it is about to give.
    ColumnGrid(Columns columns, QWidget *parent = nullptr) : QWidget(parent), _columns(std::move(columns))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The grid has no QLayout, so it takes the child as its own and only announces a new size
    // here. The child gets its place at the next resize or layout request.
    void add(QWidget *child)
    {
        child->setParent(this);
        _children.append(child);
        updateGeometry();
    }
    // At least one column, whatever the function returns: arrange divides by this number and steps
    // its loop by it, so zero would never end.
    int columnsFor(int width) const { return std::max(1, _columns(width)); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    // 400 is only a width to measure with before a real one is known; the height that counts comes
    // from heightForWidth.
    QSize sizeHint() const override { return {400, arrange(400, false)}; }
    // Zero lets the grid become narrower than its children would like, so it never holds the page
    // to a width.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange(width(), true);
    }
    bool event(QEvent *event) override
    {
        // Qt sends this when a child's size wishes change. A QLayout would answer it; here the
        // grid passes the news to its parent and places the children again itself.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            arrange(width(), true);
        }
        return QWidget::event(event);
    }

private:
    // Wrapping text is taller in a narrow column, so a child that can tell its height for a width
    // is asked for that one, and only the others fall back to their size hint.
    static int childHeight(const QWidget *child, int width)
    {
        return child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
    }
    // One routine both measures and places, so the height reported to the parent and the rows on
    // screen cannot drift apart. With apply false nothing is moved, which is what makes it usable
    // from the const size functions.
    int arrange(int width, bool apply) const
    {
        if (_children.isEmpty())
            return 0;
        const int columns = columnsFor(width);
        // At 400 wide with three columns, the two gaps leave 380, so an item is 126.67 and the
        // columns start at 0, 136.67 and 273.33. The floor of zero covers widths smaller than the
        // gaps alone.
        const double item = std::max(0.0, (width - (columns - 1) * gap) / double(columns));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int y = 0;
        for (qsizetype start = 0; start < _children.size(); start += columns) {
            int rowHeight = 0;
            // The tallest child sets the height for its whole row, so cards side by side end
            // level. The last row may be short; its children keep the normal column width.
            for (qsizetype i = start; i < std::min<qsizetype>(start + columns, _children.size()); ++i)
                rowHeight = std::max(rowHeight, childHeight(_children[i], int(item)));
            if (apply) {
                for (qsizetype i = start; i < std::min<qsizetype>(start + columns, _children.size()); ++i) {
                    const double x = (i - start) * (item + gap);
                    // Right to left mirrors the position: the first of three items at 400 wide
                    // starts at 273 and ends at the right edge. Positions are rounded from the
                    // exact value each time, so rounding errors do not add up across the row.
                    const int left = rtl ? int(std::lround(width - x - item)) : int(std::lround(x));
                    _children[i]->setGeometry(left, y, int(item), rowHeight);
                }
            }
            y += rowHeight + gap;
        }
        // Each row adds a gap below itself, and the last one is taken off again: rows of 80 and
        // 100 give 90, then 200, and a result of 190.
        return y - gap;
    }

    static constexpr int gap = 10;
    Columns _columns;
    QList<QWidget *> _children;
};

// Lays a badge and a bold title over the body. The box becomes the body's parent and so its owner,
// while the box itself has no parent until the caller adds it to a layout.
QWidget *section(const QString &name, const QString &title, const QString &icon, QWidget *body)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    auto *header = new QWidget(box);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new IconBadge(icon, 38, IconBadge::Tone::primary, header));
    auto *text = new AppText(title, TypeRole::titleMedium, header);
    makeBold(text);
    row->addWidget(text, 1);
    column->addWidget(header);
    column->addWidget(body);
    return box;
}

AppCard *card(QWidget *child, int padding, double radius = 14)
{
    auto *c = new AppCard(child);
    c->setPadding(padding);
    c->setRadius(radius);
    return c;
}

// The segment ids are the keys that tie the control to the enum: the selected id is derived from
// the period, and the chosen id is turned back into one. Any id other than "7" counts as thirty
// days, so a third segment needs a change in both directions.
QWidget *periodSelector(WellnessOverviewPeriod selected, std::function<void(WellnessOverviewPeriod)> choose)
{
    const QList<AppSegment> segments{{u"7"_s, u"۷ روز"_s, std::nullopt}, {u"30"_s, u"۳۰ روز"_s, std::nullopt}};
    auto *control = new AppSegmentedControl(
        segments, selected == WellnessOverviewPeriod::sevenDays ? u"7"_s : u"30"_s, [choose](const QString &id) {
            choose(id == u"7"_s ? WellnessOverviewPeriod::sevenDays : WellnessOverviewPeriod::thirtyDays);
        });
    control->setObjectName(u"wellness-period"_s);
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(control);
    // The stretch takes the spare width, which keeps the control at its own size at the start
    // edge.
    row->addStretch(1);
    return holder;
}

QWidget *heroPill(const QString &icon, const QString &label)
{
    auto *pill = new QWidget;
    pill->setObjectName(u"wellness-hero-pill"_s);
    pill->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name so that it does not reach the icon and the label
    // inside. The colour is written with its alpha, because the plain name of a QColor leaves the
    // alpha out and the pill would turn solid.
    pill->setStyleSheet(u"#wellness-hero-pill { border-radius: 14px; background: %1; }"_s.arg(
        withOpacity(AppTheme::current() ? AppTheme::current()->colorScheme.primary : QColor(Qt::gray), 0.1)
            .name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(6);
    row->addWidget(new AppIconView(icon, 16, pill));
    row->addWidget(new AppText(label, TypeRole::labelMedium, pill));
    return pill;
}

// The day and domain counts go through the feature availability, as the sections below do, so the
// card and the rest of the page count by the same switches.
QWidget *hero(const WellnessPeriodSummary &summary, WellnessOverviewPeriod period,
              const WellnessFeatureAvailability &availability)
{
    const int days = wo::dataDays(summary, availability);
    const int tracked = availability.trackedDomainCount(summary);
    const int enabled = availability.enabledDomainCount();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new IconBadge(u"monitor_heart_rounded"_s, 42, IconBadge::Tone::primary, body));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new AppText(u"خلاصه سلامت"_s, TypeRole::titleMedium, body);
    makeBold(title);
    titles->addWidget(title);
    auto *range = new AppText(DateFormatter::formatRange(summary.from, summary.to), TypeRole::bodySmall, body);
    range->setObjectName(u"wellness-hero-range"_s);
    range->setMuted(true);
    titles->addWidget(range);
    top->addLayout(titles, 1);
    column->addLayout(top);
    column->addSpacing(11);
    // No recorded day gets a sentence of its own instead of one with a zero in it; the pill below
    // still shows the zero.
    auto *sentence = new AppText(days == 0 ? u"هنوز برای این بازه ثبت سلامت نداری."_s
                                           : wo::fa(days) + u" روز از این بازه ثبت سلامت داری."_s,
                                 TypeRole::bodyMedium, body);
    sentence->setObjectName(u"wellness-hero-sentence"_s);
    column->addWidget(sentence);
    column->addSpacing(10);
    auto *pills = new WrappingRow(8, body);
    pills->setPackedAtStart(true);
    // An explicit minimum takes precedence over the one a widget works out from its content, and
    // zero would count as not set. With 1 the pills cannot hold the card to their width.
    pills->setMinimumWidth(1);
    pills->addWidget(heroPill(u"calendar_today_rounded"_s, wo::fa(days) + u" روز ثبت‌شده"_s));
    pills->addWidget(
        heroPill(u"layers_rounded"_s, wo::fa(tracked) + u" از "_s + wo::fa(enabled) + u" حوزه دارای داده"_s));
    pills->addWidget(heroPill(u"timelapse_rounded"_s, period == WellnessOverviewPeriod::sevenDays
                                                          ? u"نمای هفتگی"_s
                                                          : u"نمای سی‌روزه"_s));
    column->addWidget(pills);
    AppCard *c = card(body, 16);
    c->setObjectName(u"wellness-hero"_s);
    return c;
}

QWidget *goalItem(const wo::GoalItemData &item)
{
    auto *box = new QWidget;
    box->setObjectName(u"wellness-goal-item"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    // The two arms do not have the same value category, so the expression makes a copy of the
    // scheme. The reference keeps that temporary alive to the end of the function, and without a
    // current theme a default scheme is used.
    const AppColorScheme &s = AppTheme::current() ? AppTheme::current()->colorScheme : AppColorScheme{};
    // A goal that is set stands out three ways: a stronger fill here, the primary colour on its
    // icon and a bold value. An unset one keeps its place in the grid with the weaker look.
    const QColor fill = withOpacity(s.primary, item.isSet() ? 0.12 : 0.05);
    box->setStyleSheet(
        u"#wellness-goal-item { border-radius: 12px; background: %1; }"_s.arg(fill.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto *icon = new AppIconView(item.icon, 22, box);
    icon->setColor(item.isSet() ? s.primary : s.onSurfaceVariant.value_or(s.onSurface));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *label = new AppText(item.label, TypeRole::labelMedium, box);
    label->setMuted(true);
    texts->addWidget(label);
    auto *value = new AppText(item.value, TypeRole::bodyMedium, box);
    value->setObjectName(u"wellness-goal-value"_s);
    value->setMaxLines(1);
    if (item.isSet())
        makeBold(value);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    setOpacity(box, item.opacity());
    return box;
}

QWidget *goalCard(const std::optional<WellnessGoalOverview> &goals, const WellnessPeriodSummary &summary,
                  const WellnessFeatureAvailability &availability)
{
    // The width tested is the grid's own, inside the card's padding, so the card is wider than 760
    // when the four columns appear.
    auto *grid = new ColumnGrid([](int width) { return width >= 760 ? 4 : 2; });
    for (const wo::GoalItemData &item : wo::goalItems(goals, summary, availability))
        grid->add(goalItem(item));
    return card(grid, 16);
}

// Builds one card from a finished metric: all wording and number formatting has been done by then,
// and only the layout and the look are decided here.
QWidget *metricCard(const wo::MetricData &metric)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(new IconBadge(metric.icon, 36, IconBadge::Tone::primary, body));
    top->addStretch(1);
    auto *label = new AppText(metric.label, TypeRole::labelLarge, body);
    label->setMuted(true);
    top->addWidget(label);
    column->addLayout(top);
    column->addSpacing(13);
    // A right-to-left mark keeps a leading sign or a Latin unit ("kg") in the Persian order.
    const QString rlm = QString(QChar(0x200F));
    auto *value = new AppText(rlm + metric.value, TypeRole::titleLarge, body);
    value->setObjectName(u"wellness-metric-value"_s);
    makeBold(value);
    value->setMaxLines(1);
    column->addWidget(value);
    // An empty detail adds neither text nor spacing, so the card does not end in a blank line.
    if (!metric.detail.isEmpty()) {
        column->addSpacing(3);
        auto *detail = new AppText(rlm + metric.detail, TypeRole::bodySmall, body);
        detail->setObjectName(u"wellness-metric-detail"_s);
        detail->setMuted(true);
        detail->setMaxLines(2);
        column->addWidget(detail);
    }
    // The grid stretches cards to the tallest of their row. This takes up the extra height, so the
    // content stays at the top and is not spread out.
    column->addStretch(1);
    AppCard *c = card(body, 14);
    c->setObjectName(u"wellness-metric"_s);
    // A metric that is not enabled is dimmed but keeps its card, so the order and number of cards
    // do not depend on it.
    setOpacity(c, metric.enabled ? 1.0 : 0.42);
    return c;
}

QWidget *metricGrid(const WellnessPeriodSummary &summary, const WellnessFeatureAvailability &availability)
{
    // The breaks are inclusive: 560 to 899 gives three columns, 559 still two, 900 four. The links
    // grid uses the same breaks, so the two stay aligned in one column layout.
    auto *grid = new ColumnGrid([](int width) { return width >= 900 ? 4 : width >= 560 ? 3 : 2; });
    grid->setObjectName(u"wellness-metric-grid"_s);
    for (const wo::MetricData &metric : wo::metrics(summary, availability))
        grid->add(metricCard(metric));
    return grid;
}

// One day of the coverage map. A day whose count changed since the map was last shown glides
// from its old look to the new one once it is on screen.
class CoverageCell final : public QWidget {
public:
    // The previous count is empty when the day was not on the map before; the cell then takes its
    // look without a glide. The count and the day number are also set as properties, readable from
    // outside without painting.
    CoverageCell(QString number, int count, std::optional<int> previous, QWidget *parent = nullptr)
        : QWidget(parent),
          _number(std::move(number)),
          _count(count),
          _previous(previous),
          _looks(new AppLookTransition(std::chrono::milliseconds(190), AppMotionCurves::standard(), this))
    {
        setObjectName(u"wellness-coverage-cell"_s);
        setFixedSize(31, 31);
        setProperty("wellnessCount", count);
        setProperty("wellnessDay", _number);
        // Each step of the transition asks for a repaint, and paintEvent then reads the look
        // reached so far.
        connect(_looks, &AppLookTransition::changed, this, qOverload<>(&QWidget::update));
    }

    AppLookTransition *looks() const noexcept { return _looks; }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // Only the first show sets the looks. When the cell is hidden and shown again they are
        // already there, and the glide does not play twice.
        if (_looks->size() > 0)
            return;
        // The old look must be set before the new one, or there would be nothing to glide from. A
        // day that went from 1 to 3 starts with the look for 1 and then heads for 3; with an equal
        // or unknown count only the final look is set.
        if (_previous && *_previous != _count)
            _looks->setLooks({lookFor(*_previous)});
        _looks->setLooks({lookFor(_count)});
    }

    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &s = schemeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A paint that comes before the looks are set falls back to the final look.
        const AppLookTransition::Look look = _looks->size() > 0 ? _looks->shown(0) : lookFor(_count);
        p.setBrush(look.fill);
        p.setPen(QPen(look.border, look.borderWidth));
        p.drawRoundedRect(box, 10, 10);
        QFont font = this->font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // From a count of 5 the number switches to the ink meant for the primary colour. It goes
        // by the final count, so it changes at once while fill and border are still gliding.
        p.setPen(_count >= 5 ? s.onPrimary : s.onSurface);
        p.drawText(rect(), Qt::AlignCenter, _number);
    }

private:
    // A day without data gets a neutral surface and outline. Any other uses the primary colour,
    // with an opacity that depends on the count, under a border that is the same for every count.
    AppLookTransition::Look lookFor(int count) const
    {
        const AppColorScheme &s = schemeOf(this);
        if (count <= 0)
            return {.fill = s.surfaceContainerLow.value_or(s.surface), .border = s.outlineVariant, .borderWidth = 1};
        return {.fill = withOpacity(s.primary, wellness_overview::coverageOpacity(count)),
                .border = withOpacity(s.primary, 0.18),
                .borderWidth = 1};
    }

    QString _number;
    int _count;
    std::optional<int> _previous;
    AppLookTransition *_looks;
};

// Makes one cell for each day of the summary, in the summary's order. The counts shown before are
// only read here; build records the new ones afterwards.
QWidget *coverageMap(const WellnessPeriodSummary &summary, const WellnessFeatureAvailability &availability,
                     const WellnessCoverageCounts &shown)
{
    auto *cells = new WrappingRow(7);
    cells->setPackedAtStart(true);
    cells->setMinimumWidth(1);
    for (const WellnessDaySummary &day : summary.days) {
        const int count = availability.dataCountForDay(day);
        // Days are matched by the exact instant of their date, so a day finds its earlier count
        // only if both summaries give it the same start. A day that is not found is passed on as
        // having no previous count.
        const auto before = shown.constFind(day.date.microsecondsSinceEpoch());
        auto *cell = new CoverageCell(wo::coverageDayNumber(day.date), count,
                                      before == shown.cend() ? std::nullopt : std::optional<int>(*before));
        cell->setToolTip(wo::coverageTooltip(day, count));
        cells->addWidget(cell);
    }
    AppCard *c = card(cells, 16);
    c->setObjectName(u"wellness-coverage"_s);
    return c;
}

// Expects the list already filtered by availability. If the filter left nothing, a short note
// takes the place of the cards, even when the engine did produce insights.
QWidget *insightsSection(const QList<WellnessInsight> &insights)
{
    if (insights.isEmpty()) {
        auto *text = new AppText(u"هنوز داده کافی برای نمایش بینش وجود ندارد."_s, TypeRole::bodyMedium);
        text->setMuted(true);
        return card(text, 12);
    }
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const WellnessInsight &insight : insights) {
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new IconBadge(wo::insightIcon(insight.kind), 42, IconBadge::Tone::tertiary, body), 0,
                       Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        // Digits are converted here, at display, so the insight itself may carry its numbers in
        // Latin digits.
        auto *title = new AppText(StringX::toPersianDigits(insight.title), TypeRole::titleSmall, body);
        makeBold(title);
        texts->addWidget(title);
        auto *text = new AppText(StringX::toPersianDigits(insight.body), TypeRole::bodySmall, body);
        text->setMuted(true);
        texts->addWidget(text);
        row->addLayout(texts, 1);
        AppCard *c = card(body, 15);
        c->setObjectName(u"wellness-insight"_s);
        column->addWidget(c);
    }
    return box;
}

// Links and callbacks belong together by position alone, so the list that render passes has to
// keep the order of wo::healthLinks. Adding or moving a link means changing both.
QWidget *linksGrid(const WellnessFeatureAvailability &availability, const QList<std::function<void()>> &callbacks)
{
    const QList<wo::HealthLinkData> links = wo::healthLinks(availability);
    auto *grid = new ColumnGrid([](int width) { return width >= 900 ? 4 : width >= 560 ? 3 : 2; });
    bool any = false;
    for (qsizetype i = 0; i < links.size(); ++i) {
        const wo::HealthLinkData &link = links[i];
        // A disabled link is skipped, but its index is still used up: with link 1 off, link 2
        // still opens callback 2.
        if (!link.enabled)
            continue;
        any = true;
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(new IconBadge(link.icon, 40, IconBadge::Tone::primary, body), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *label = new AppText(link.label, TypeRole::titleSmall, body);
        makeBold(label);
        texts->addWidget(label);
        auto *description = new AppText(link.description, TypeRole::bodySmall, body);
        description->setMuted(true);
        description->setMaxLines(2);
        texts->addWidget(description);
        row->addLayout(texts, 1);
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, body), 0,
            Qt::AlignVCenter);
        AppCard *c = card(body, 14);
        c->setObjectName(u"wellness-link"_s);
        c->setSemanticsLabel(link.label);
        // A list that is too short and an empty entry are treated alike: the card is shown and a
        // tap does nothing. The test in the handler matters because calling an empty std::function
        // throws.
        const std::function<void()> open = i < callbacks.size() ? callbacks[i] : std::function<void()>{};
        c->setOnTap([open] {
            if (open)
                open();
        });
        grid->add(c);
    }
    if (!any) {
        // The grid has no parent and was never shown, so nothing else would free it and it can be
        // deleted on the spot.
        delete grid;
        auto *text = new AppText(u"بخش سلامت فعالی برای نمایش وجود ندارد."_s, TypeRole::bodyMedium);
        text->setObjectName(u"wellness-links-none"_s);
        text->setMuted(true);
        return text;
    }
    return grid;
}

QWidget *noDataState()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconBadge(u"auto_graph_rounded"_s, 40, IconBadge::Tone::muted, body), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title =
        new AppText(u"هنوز داده‌ای در این بازه ثبت نشده"_s, TypeRole::titleSmall, body);
    makeBold(title);
    texts->addWidget(title);
    auto *text = new AppText(
        u"با ثبت‌های معمول روزانه، خلاصه و مشاهده‌های این بخش به‌مرور شکل می‌گیرند."_s,
        TypeRole::bodySmall, body);
    text->setMuted(true);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    AppCard *c = card(body, 16, 16);
    c->setObjectName(u"wellness-no-data"_s);
    // The outline, together with the muted badge, sets this note apart from the cards that carry
    // data.
    c->setVariant(AppCardVariant::outlined);
    return c;
}

// The content of a shown summary: one column below 1024 of its own width, two from there.
class ResponsiveContent final : public QWidget {
public:
    // Keeps its own copy of the state, so a change of width can rebuild the sections without
    // asking the cubit. The coverage counts are only pointed to: they belong to the page and have
    // to outlive this widget. The first build assumes one column because no width is known yet;
    // the first resize corrects that.
    ResponsiveContent(WellnessOverviewState state, WellnessFeatureAvailability availability,
                      QList<std::function<void()>> links, std::function<void(WellnessOverviewPeriod)> choose,
                      AppGuideScope *guideScope, WellnessCoverageCounts *coverageShown, QWidget *parent = nullptr)
        : QWidget(parent),
          _state(std::move(state)),
          _availability(availability),
          _links(std::move(links)),
          _choose(std::move(choose)),
          _guideScope(guideScope),
          _coverageShown(coverageShown)
    {
        setObjectName(u"wellness-content"_s);
        _layout = new QVBoxLayout(this);
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->setSpacing(0);
        build(false);
    }
    bool isWide() const noexcept { return _wide; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const bool wide = event->size().width() >= AppBreakpoints::expandedMin;
        // Only crossing the limit rebuilds. Resizes on the same side are left to the layouts and
        // grids, which also spares the widgets and their running transitions.
        if (wide != _wide)
            build(wide);
    }

private:
    void build(bool wide)
    {
        _wide = wide;
        setProperty("wellnessColumns", wide ? 2 : 1);
        // The layout is emptied before the widgets go, since both the order of the items and the
        // nested columns differ between the two arrangements.
        while (QLayoutItem *item = _layout->takeAt(0)) {
            // A nested layout is its own item; the widgets in it are children of this one.
            if (QLayout *nested = item->layout()) {
                delete nested;
                continue;
            }
            // This frees only the layout's record of the widget. The widget itself is a child of
            // this one and is dealt with below.
            delete item;
        }
        // The old sections go on a later turn: this runs inside a resize, with their shows queued.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Taking away the parent at once matters as much as the late deletion: a second build
            // before that turn would otherwise find the same widgets again.
            child->hide();
            child->setParent(nullptr);
            child->deleteLater();
        }
        // Needs a state with a summary; render creates this widget only when there is one.
        const WellnessPeriodSummary &summary = *_state.summary;
        QList<WellnessInsight> insights;
        // The filter is applied at display and leaves the state's list alone, which stays as the
        // engine built it.
        for (const WellnessInsight &insight : _state.insights) {
            if (_availability.allowsInsight(insight))
                insights.append(insight);
        }
        // The same count that the hero card shows, so its sentence and the choice of sections
        // agree.
        const bool hasData = wo::dataDays(summary, _availability) > 0;

        _layout->addWidget(periodSelector(_state.period, _choose));
        _layout->addSpacing(14);
        _layout->addWidget(anchored(u"wellness.overview"_s, _guideScope, hero(summary, _state.period, _availability)));
        _layout->addSpacing(18);
        if (!hasData) {
            _layout->addWidget(noDataState());
            _layout->addSpacing(18);
        }
        QWidget *goals = section(u"wellness-goals"_s, u"هدف‌های فعلی"_s, u"flag_rounded"_s,
                                 goalCard(_state.goals, summary, _availability));
        // These three stay null when the range has no data, so each use below has to sit behind
        // hasData. Goals and links are built in both cases.
        QWidget *metrics = nullptr;
        QWidget *coverage = nullptr;
        QWidget *insightBox = nullptr;
        if (hasData) {
            metrics = anchored(u"wellness.metrics"_s, _guideScope,
                               section(u"wellness-metrics"_s, u"وضعیت این بازه"_s, u"grid_view_rounded"_s,
                                       metricGrid(summary, _availability)));
            // The map has to be built before the counts are stored. The other way round each cell
            // would find its own new count as the previous one and none would glide.
            coverage = section(u"wellness-coverage-section"_s, u"ثبت‌های این بازه"_s,
                               u"calendar_month_rounded"_s, coverageMap(summary, _availability, *_coverageShown));
            // What the map shows now is what the next one glides from.
            for (const WellnessDaySummary &day : summary.days)
                _coverageShown->insert(day.date.microsecondsSinceEpoch(), _availability.dataCountForDay(day));
            insightBox = anchored(u"wellness.insights"_s, _guideScope,
                                  section(u"wellness-insights"_s, u"مشاهده‌ها"_s, u"insights_rounded"_s,
                                          insightsSection(insights)));
        }
        QWidget *links = section(u"wellness-links"_s, u"بخش‌های سلامت"_s, u"dashboard_rounded"_s,
                                 linksGrid(_availability, _links));
        if (wide) {
            // Only a resize asks for the wide form, so width() is already the real one here. The
            // gap is used between the columns and between the sections in them.
            const int gap = int(AppBreakpoints::sectionGap(width()));
            auto *row = new QHBoxLayout;
            row->setSpacing(gap);
            auto *first = new QVBoxLayout;
            first->setSpacing(gap);
            first->addWidget(goals);
            if (hasData) {
                first->addWidget(metrics);
                first->addWidget(coverage);
            }
            // Each column ends in a stretch, so the shorter one leaves its spare height at the
            // bottom and its sections keep their size.
            first->addStretch(1);
            auto *second = new QVBoxLayout;
            second->setSpacing(gap);
            if (hasData)
                second->addWidget(insightBox);
            second->addWidget(links);
            second->addStretch(1);
            // The columns share the width 3 to 2: of 1000 left after the gap, the first gets about
            // 600 and the second 400.
            row->addLayout(first, 3);
            row->addLayout(second, 2);
            _layout->addLayout(row);
        } else {
            _layout->addWidget(goals);
            if (hasData) {
                for (QWidget *w : {metrics, coverage, insightBox}) {
                    _layout->addSpacing(20);
                    _layout->addWidget(w);
                }
            }
            _layout->addSpacing(20);
            _layout->addWidget(links);
        }
        // Loading with a summary at hand means a reload: the old content stays readable and this
        // line shows that work is going on.
        if (_state.status == WellnessOverviewStatus::loading) {
            _layout->addSpacing(16);
            auto *progress = AppLinearProgress::indeterminate(2);
            progress->setObjectName(u"wellness-progress"_s);
            _layout->addWidget(progress);
        }
        _layout->addStretch(1);
    }

    WellnessOverviewState _state;
    WellnessFeatureAvailability _availability;
    QList<std::function<void()>> _links;
    std::function<void(WellnessOverviewPeriod)> _choose;
    AppGuideScope *_guideScope;
    WellnessCoverageCounts *_coverageShown;
    QVBoxLayout *_layout;
    bool _wide = false;
};

} // namespace

// Builds the frame that stays for the life of the page and renders the first body. The cubit may
// be null, in which case the page keeps showing the loading view. The cubit is not started here.
WellnessOverviewPage::WellnessOverviewPage(Inputs inputs, std::shared_ptr<WellnessOverviewCubit> cubit, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _cubit(std::move(cubit))
{
    setObjectName(u"wellness-overview-page"_s);
    if (!_inputs.clock)
        _inputs.clock = SystemClockService::shared();

    auto *list = new QWidget;
    _column = new QVBoxLayout(list);
    _column->setContentsMargins(0, 14, 0, 36);
    AppFeedbackHost::keepBottomClear(_column, 36);
    _column->setSpacing(0);
    _scroll = makeScrollColumn(new ConstrainedContent(list, 1480), ScrollColumnBackground::transparent);
    _scroll->setObjectName(u"wellness-scroll"_s);
    _pull = new AppPullToRefresh(
        _scroll,
        [this]() -> QCoro::Task<void> {
            // The refresh has begun once the cubit is loading; the progress line shows the rest.
            start();
            co_return;
        },
        list, _inputs.timers);
    _column->addWidget(_pull);
    // Has to stay the last item, because render inserts the body at count - 1. With the pull area
    // and this stretch the count is 2, so the body goes to index 1, between them.
    _column->addStretch(1);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"خلاصه سلامت و روندهای اخیر"_s;
    bar.icon = u"health_and_safety_rounded"_s;
    bar.helpTopicId = u"topic.wellness"_s;
    auto *refresh = new AppIconButton(u"refresh_rounded"_s, u"به‌روزرسانی"_s, [this] { start(); });
    refresh->setObjectName(u"wellness-refresh"_s);
    bar.actions = {refresh};
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"سلامت و تندرستی"_s, std::move(bar));
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(u"feature:wellness"_s, _scroll), options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    // The page is the context object, so the connection ends with it and a cubit that lives longer
    // cannot call into a page that is gone. The handler reads the state afresh.
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    // The signal reports later changes only, so the state the cubit has now needs a call of its
    // own.
    render();
}

// Bodies taken out of the page have no parent left, so any still waiting for their deletion are
// freed here. They also hold a pointer to the page's coverage counts and must not outlive them.
// Those already deleted read as null, and deleting null does nothing.
WellnessOverviewPage::~WellnessOverviewPage()
{
    for (const QPointer<QWidget> &old : std::as_const(_retired))
        delete old.data();
}

// The common way in for the refresh button, the pull, the retry button and a show on a later day.
// Without a cubit, or with a closed one, it does nothing.
void WellnessOverviewPage::start()
{
    if (_cubit && !_cubit->isClosed())
        _cubit->start();
}

void WellnessOverviewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again on a later day: the period moves on to end today.
    if (!_cubit)
        return;
    const std::optional<WellnessPeriodSummary> &summary = _cubit->state().summary;
    // Without a summary there is no end day to compare, so a first load under way or failed is not
    // started again by a mere show.
    if (!summary)
        return;
    const DateTime now = _inputs.clock->now();
    const DateTime today = DateTime::local(now.year(), now.month(), now.day());
    const DateTime to = summary->to.toLocal();
    // Both sides are cut down to local days, so the time of day plays no part. A summary ending on
    // the 4th restarts on the 5th, even just after midnight, and not during the 4th.
    if (today.isAfter(DateTime::local(to.year(), to.month(), to.day())))
        start();
}

// Replaces the whole body instead of updating it in place, so no section has to handle a change of
// state. What must survive from one body to the next is kept in the page.
void WellnessOverviewPage::render()
{
    if (_body) {
        // A button of the old body may be the one whose click led here: it goes on a later turn.
        _column->removeWidget(_body);
        _body->hide();
        _body->setParent(nullptr);
        _body->deleteLater();
        // Without a parent the page would lose track of the old body; the list keeps it within
        // reach of the destructor until its deletion has run.
        _retired.append(_body);
    }
    // Entries whose widget has been deleted in the meantime have turned null. Dropping them keeps
    // the list from growing with every state change.
    _retired.removeAll(nullptr);
    const WellnessOverviewState state = _cubit ? _cubit->state() : WellnessOverviewState{};
    auto retry = [this] { start(); };
    QWidget *body = nullptr;
    // A summary outweighs the status: the loading and error views appear only while there is none.
    // A reload that fails after an earlier success therefore keeps the old content on screen, and
    // a first load that fails shows the error with a retry.
    if (state.status == WellnessOverviewStatus::initial
        || (state.status == WellnessOverviewStatus::loading && !state.summary)) {
        body = new LoadingState(u"در حال ساخت نمای سلامت..."_s);
    } else if (state.status == WellnessOverviewStatus::failure && !state.summary) {
        body = new ErrorState(u"نمای سلامت در دسترس نیست"_s,
                              state.errorMessage.value_or(u"دریافت نمای سلامت انجام نشد."_s), u"تلاش دوباره"_s, retry);
    } else if (!state.summary) {
        // Reached when the status is ready but no summary came with it.
        body = new ErrorState(u"داده آماده نشد"_s, u"داده‌ای برای نمایش آماده نشد."_s,
                              u"تلاش دوباره"_s, retry);
    } else {
        // The old body lives on for a moment after it is replaced, so its selector must not rely
        // on the page still being there.
        QPointer<WellnessOverviewPage> self(this);
        // linksGrid picks from this list by position, so the order here is part of the meaning.
        const QList<std::function<void()>> links{_inputs.onNutrition, _inputs.onWater,       _inputs.onWeight,
                                                 _inputs.onActivity,  _inputs.onSleepEnergy, _inputs.onNightlyReview,
                                                 _inputs.onCycle};
        body = new ResponsiveContent(
            state, _inputs.availability, links,
            [self](WellnessOverviewPeriod period) {
                if (self && self->_cubit && !self->_cubit->isClosed())
                    self->_cubit->selectPeriod(period);
            },
            _inputs.guideScope, &_coverageShown);
    }
    // ResponsiveContent has named itself and keeps that name; a view that comes without one gets
    // the common name.
    body->setObjectName(body->objectName().isEmpty() ? u"wellness-state"_s : body->objectName());
    _body = body;
    // Above the closing stretch.
    _column->insertWidget(_column->count() - 1, body);
}

} // namespace vevuvi
