/*
 * Turns the education setup and the current time into a page of measured study figures: three week
 * metrics, a seven-day chart, items that need attention and a card per course. Data runs one way:
 * setUp stores the setup, rebuild calculates a snapshot from it, and fresh widgets built from that
 * snapshot are handed to the content frame. A width change goes through the same rebuild, but only
 * when a column count changes. Two things outlive a build: the bar values last on screen, from
 * which new bars start moving, and the flag that the page has been shown, which turns off the
 * entrance animations.
 */
#include "features/education/ui/pages/education_progress_page.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/domain/services/education_calendar_days.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using education_ui::text;

namespace education_progress {

// Only an exact tie reads as about equal; one minute of difference already counts as more or less.
// The sign picks the wording and the helper gets a positive amount: 30 minutes against 50 gives d
// = -20, so 20 minutes with the "less" text.
QString weekDeltaLabel(int current, int previous)
{
    const int d = current - previous;
    if (d == 0)
        return u"تقریباً هم‌اندازه هفته قبل"_s;
    if (d < 0)
        return education_ui::shortMinutes(-d) + u" کمتر از هفته قبل"_s;
    return education_ui::shortMinutes(d) + u" بیشتر از هفته قبل"_s;
}

// The two tests on an empty previous week come before the comparison, so a first week is not
// described as a gain over nothing. With 0 before and 40 now the text welcomes the start; with 50
// before and 40 now it reports 10 minutes less.
QString chartDeltaLabel(int current, int previous)
{
    const int d = current - previous;
    // This must precede the next test, which would also match two empty weeks and praise a start
    // that has not happened.
    if (previous == 0 && current == 0)
        return u"اولین جلسه مطالعه، این نمودار را زنده می‌کند."_s;
    if (previous == 0)
        return u"شروع خوبی برای ثبت روند مطالعه است."_s;
    if (d == 0)
        return u"تقریباً هم‌اندازه هفته قبل."_s;
    if (d < 0)
        return education_ui::longMinutes(-d) + u" کمتر از هفته قبل"_s;
    return education_ui::longMinutes(d) + u" بیشتر از هفته قبل"_s;
}

// Counts from the last study to now, so the argument order matters. A negative count, from a study
// time later than now, also falls under the "today" text.
QString lastStudyLabel(const std::optional<DateTime> &lastStudiedAt, const DateTime &now)
{
    if (!lastStudiedAt)
        return u"هنوز مطالعه‌ای ثبت نشده"_s;
    const qint64 days = educationCalendarDaysBetween(*lastStudiedAt, now);
    if (days < 1)
        return u"آخرین مطالعه: امروز"_s;
    if (days == 1)
        return u"آخرین مطالعه: دیروز"_s;
    return u"آخرین مطالعه: "_s + education_ui::number(days) + u" روز پیش"_s;
}

// Takes the list by value and sorts that copy, so the caller's order is untouched. Open work
// decides first, then this week's minutes, then the latest study. A course with 1 overdue
// assignment and 2 due reviews (3) comes before one with 2 overdue and 200 minutes.
QList<EducationCourseProgress> sortedCourses(QList<EducationCourseProgress> courses)
{
    // The stable sort keeps courses that tie on all three keys in their incoming order, so they do
    // not swap places between rebuilds.
    std::stable_sort(courses.begin(), courses.end(),
                     [](const EducationCourseProgress &a, const EducationCourseProgress &b) {
                         const int openA = a.overdueAssignments + a.dueReviewCount;
                         const int openB = b.overdueAssignments + b.dueReviewCount;
                         if (openA != openB)
                             return openA > openB;
                         if (a.weekMinutes != b.weekMinutes)
                             return a.weekMinutes > b.weekMinutes;
                         // A course with no recorded study counts as time 0 and so falls behind
                         // one studied at any later moment.
                         const qint64 la = a.lastStudiedAt ? a.lastStudiedAt->microsecondsSinceEpoch() : 0;
                         const qint64 lb = b.lastStudiedAt ? b.lastStudiedAt->microsecondsSinceEpoch() : 0;
                         return la > lb;
                     });
    return courses;
}

// Takes the width left for the content, not the window's width. 800 gives three columns, 600 gives
// two and 400 gives one; the limits themselves, 780 and 520, belong to the wider layout.
int metricColumns(double contentWidth)
{
    return contentWidth >= 780 ? 3 : contentWidth >= 520 ? 2 : 1;
}

int courseColumns(double contentWidth)
{
    return contentWidth >= 760 ? 2 : 1;
}

// The longest day sets the full height, but never below 30 minutes, so a week whose best day is 10
// minutes draws a third of the height instead of a full bar. An empty list gives 30, which keeps
// the result fit to divide by.
int chartScale(const QList<EducationDailyStudyMetric> &days)
{
    int scale = 30;
    for (const EducationDailyStudyMetric &day : days)
        scale = std::max(scale, day.minutes);
    return scale;
}

// 45 minutes on a scale of 60 gives 0.75 × 106 = 79.5. Zero minutes still gives 6, so an empty day
// keeps a visible stub, and minutes above the scale stop at 106.
double barHeight(int minutes, int scale)
{
    // The inner max keeps a scale of zero or less from becoming the divisor.
    const double fraction = std::clamp(static_cast<double>(minutes) / std::max(1, scale), 0.0, 1.0);
    return std::max(6.0, fraction * 106);
}

} // namespace education_progress

namespace {

// The seven bars of the week, in reading order, standing on their weekday letters.
class StudyDayBars final : public QWidget {
public:
    // The callbacks keep `shown` as a plain pointer, so the map must stay valid for as long as the
    // values can change. A null pointer is accepted: the bars then start at their targets and
    // nothing is remembered.
    StudyDayBars(QList<EducationDailyStudyMetric> days, DateTime now, EducationShownValues *shown)
        : _days(std::move(days)), _now(now)
    {
        setFixedHeight(154);
        setMouseTracking(true);
        const int scale = education_progress::chartScale(_days);
        // Each day's fraction moves from the one on screen under the day's own key, so a new
        // week's bars start at their values.
        for (const EducationDailyStudyMetric &day : _days) {
            const double target = std::clamp(static_cast<double>(day.minutes) / scale, 0.0, 1.0);
            // The first ten characters of the local ISO time are its date, so the key stays the
            // same for a day whatever its clock time or its position in the list.
            const QString key = u"education-weekly-"_s + day.day.toLocal().toIso8601String().left(10);
            auto *value =
                new AppAnimatedDouble(shown && shown->contains(key) ? shown->value(key) : target,
                                      AppMotionDurations::standard, AppMotionCurves::emphasizedDecelerate(), this);
            // Writing back each step, not just the end value, lets a rebuild in the middle of a
            // move continue from the height last reached.
            connect(value, &AppAnimatedDouble::valueChanged, this, [this, shown, key](double v) {
                if (shown)
                    shown->insert(key, v);
                update();
            });
            // Stores the starting value too, since a bar that starts at its target may have no
            // change to report and its key would otherwise be absent at the next build.
            if (shown)
                shown->insert(key, value->value());
            // `_fractions` and `_targets` grow together, one entry per day, so index i means the
            // same day in both and in `_days`.
            _fractions.append(value);
            _targets.append(target);
        }
    }

protected:
    // The bars move once they are on screen.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        for (qsizetype i = 0; i < _fractions.size(); ++i)
            _fractions[i]->setTarget(_targets[i]);
    }

    // The slot of day i, less 4 pixels at either side. At a width of 700 a slot is 100 wide: day 0
    // spans 4 to 96 from left to right, and 604 to 696 from right to left. Painting and tooltips
    // both use it, so they agree on where a day is. The division by 7 expects at most seven days.
    QRectF column(int i) const
    {
        const double w = width() / 7.0;
        const int slot = layoutDirection() == Qt::RightToLeft ? 6 - i : i;
        return QRectF(slot * w, 0, w, height()).adjusted(4, 0, -4, 0);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        for (int i = 0; i < _days.size(); ++i) {
            const EducationDailyStudyMetric &day = _days[i];
            const DateTime local = day.day.toLocal();
            const DateTime now = _now.toLocal();
            // Both times are converted to local time before the date parts are compared, so the
            // highlight follows the user's own midnight.
            const bool today = local.year() == now.year() && local.month() == now.month() && local.day() == now.day();
            const QRectF c = column(i);
            // The same minimum and full height as barHeight, applied to the moving fraction, so
            // the stub of an empty day is kept during the animation too.
            const double h = std::max(6.0, std::clamp(_fractions[i]->value(), 0.0, 1.0) * 106);
            // The foot of the bar stays at y = 112 and the top rises: a full bar starts at 6, an
            // empty day at 106. The letters begin at 120 and end at 146, inside the fixed height
            // of 154, so these numbers have to change together.
            const QRectF bar(c.center().x() - 9, 112 - h, 18, h);
            QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
            gradient.setColorAt(0, withOpacity(scheme.primary, today ? 0.86 : 0.58));
            gradient.setColorAt(1, withOpacity(scheme.tertiary, today ? 0.72 : 0.42));
            QPainterPath path;
            path.addRoundedRect(bar, 7, 7);
            painter.fillPath(path, gradient);
            painter.setPen(today ? scheme.primary : mutedColor(this));
            painter.drawText(QRectF(c.left(), 120, c.width(), 26), Qt::AlignCenter,
                             education_ui::weekdayLetter(local.weekday()));
        }
    }

    // The bars are painted, not child widgets, so the tooltip has to be found from the pointer's
    // position. A column covers the full height, which lets the space above a short bar and the
    // letter below it answer as well.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            for (int i = 0; i < _days.size(); ++i) {
                if (column(i).contains(help->pos())) {
                    // The text uses the recorded minutes, not the animated fraction, so it is
                    // right while the bar is still moving.
                    const int m = _days[i].minutes;
                    QToolTip::showText(help->globalPos(),
                                       m > 0 ? education_ui::number(m) + u" دقیقه"_s
                                             : u"بدون مطالعه ثبت‌شده"_s,
                                       this);
                    return true;
                }
            }
            // Reached in the 8-pixel gap between two columns or where no day is drawn; a tooltip
            // left from a neighbouring day is removed.
            QToolTip::hideText();
            return true;
        }
        return QWidget::event(event);
    }

private:
    QList<EducationDailyStudyMetric> _days;
    DateTime _now;
    QList<AppAnimatedDouble *> _fractions;
    QList<double> _targets;
};

// The colour comes from `context` because the holder has no parent yet. The result is returned
// without a parent, and the layout it is added to takes it over.
QWidget *sectionTitle(const QString &icon, const QString &title, const QString &subtitle, const QWidget *context)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(10);
    row->addWidget(new EducationIconTile(icon, schemeOf(context).primary, 36, 0.12, 11), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(title, TypeRole::titleMedium, true));
    texts->addWidget(text(subtitle, TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
    return holder;
}

QWidget *metricCard(const QString &icon, const QString &label, const QString &value, const QString &detail,
                    const QColor &accent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new EducationIconTile(icon, accent, 38, 0.14, 12));
    column->addWidget(text(label, TypeRole::labelLarge, false, true));
    column->addWidget(text(value, TypeRole::headlineSmall, true));
    column->addWidget(text(detail, TypeRole::bodySmall, false, true));
    // The stretch takes the spare height, so the content stays at the top when a neighbour in the
    // same grid row is taller.
    column->addStretch(1);
    return new EducationGlassCard(body);
}

// A pill of an icon and a text.
QWidget *factChip(const QString &icon, const QString &label)
{
    // Fonts and positions are set by hand here, so sizeHint and paintEvent must use the same
    // 13-pixel font or the measured width would not fit the text drawn.
    struct Chip final : QWidget {
        QString icon;
        QString label;
        QSize sizeHint() const override
        {
            QFont f = font();
            f.setPixelSize(13);
            // The text is painted in a box of the width less 40, so adding 50 leaves 10 to spare:
            // a label 80 wide gives a chip of 130 and a text box of 90. The spare also covers the
            // fraction lost in the cast.
            return QSize(static_cast<int>(QFontMetricsF(f).horizontalAdvance(label)) + 50, 30);
        }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const AppColorScheme &scheme = schemeOf(this);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
            p.fillPath(path, scheme.surfaceContainerHighest.value_or(scheme.surface));
            // Painted content is not mirrored by a layout, so the icon and text boxes are swapped
            // here for right-to-left.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            const QRectF iconBox(rtl ? width() - 28 : 10, 7, 16, 16);
            AppIcons::paint(p, iconBox, icon, mutedColor(this));
            QFont f = font();
            f.setPixelSize(13);
            p.setFont(f);
            p.setPen(scheme.onSurface);
            const QRectF textBox = rtl ? QRectF(8, 0, width() - 40, height()) : QRectF(32, 0, width() - 40, height());
            p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading, label);
        }
    };
    auto *chip = new Chip;
    chip->icon = icon;
    chip->label = label;
    // The label exists only as painted text, so assistive tools need it as the accessible name.
    chip->setAccessibleName(label);
    chip->setFixedHeight(30);
    // Keeps a narrow row from squeezing the chip below the width its text needs.
    chip->setMinimumWidth(chip->sizeHint().width());
    return chip;
}

// A label and its percent over a bar filled to the ratio. The bar moves from the value on screen
// under `key` when there is one, else it shows the ratio at once.
QWidget *measuredProgress(const QString &label, double ratio, const QColor &colour, EducationShownValues *shown,
                          const QString &key)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->addWidget(text(label, TypeRole::bodySmall, false, true), 1);
    row->addWidget(text(education_ui::percentText(ratio), TypeRole::labelLarge, true));
    column->addLayout(row);
    struct Bar final : QWidget {
        AppAnimatedDouble *ratio = nullptr;
        double target = 0;
        QColor colour;
        // The move starts once the bar is on screen.
        void showEvent(QShowEvent *event) override
        {
            QWidget::showEvent(event);
            ratio->setTarget(target);
        }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath track;
            track.addRoundedRect(QRectF(rect()), 3.5, 3.5);
            p.fillPath(track, withOpacity(colour, 0.09));
            // At a width of 200 a ratio of 0.25 fills 50 pixels, from x = 0 or, in right-to-left,
            // from x = 150.
            const double filled = width() * std::clamp(ratio->value(), 0.0, 1.0);
            // With nothing to fill, the bare track is left.
            if (filled <= 0)
                return;
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            QPainterPath fill;
            fill.addRoundedRect(QRectF(rtl ? width() - filled : 0, 0, filled, height()), 3.5, 3.5);
            p.fillPath(fill, colour);
        }
    };
    auto *bar = new Bar;
    // The target is limited to 0 to 1, so a ratio of 1.2 draws a full bar; the percent text above
    // is made from the ratio as it was given.
    bar->target = std::clamp(ratio, 0.0, 1.0);
    // The bar is both the parent of the animated value and its user, and showEvent and paintEvent
    // read the value unchecked, so it has to be in place before the bar is shown.
    bar->ratio = new AppAnimatedDouble(shown && shown->contains(key) ? shown->value(key) : bar->target,
                                       AppMotionDurations::standard, AppMotionCurves::emphasizedDecelerate(), bar);
    QObject::connect(bar->ratio, &AppAnimatedDouble::valueChanged, bar, [bar, shown, key](double v) {
        if (shown)
            shown->insert(key, v);
        bar->update();
    });
    if (shown)
        shown->insert(key, bar->ratio->value());
    bar->colour = colour;
    bar->setFixedHeight(7);
    column->addWidget(bar);
    return holder;
}

// Builds the card from whatever has been measured. The time chip and last study line are present
// in any case; the other chips and the progress bars appear when their figures exist.
QWidget *courseCard(const EducationCourse &course, const EducationCourseProgress &progress, const DateTime &now,
                    const QWidget *context, EducationShownValues *shown, std::function<void()> onTap)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new EducationIconTile(u"book_rounded"_s, colour, 44, 0.16, 13));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(course.title, TypeRole::titleSmall, true));
    titles->addWidget(
        text(education_progress::lastStudyLabel(progress.lastStudiedAt, now), TypeRole::bodySmall, false, true));
    head->addLayout(titles, 1);
    column->addLayout(head);
    auto *chips = new EducationFlowRow(8);
    chips->addWidget(
        factChip(u"schedule_rounded"_s, progress.weekMinutes != 0
                                            ? education_ui::longMinutes(progress.weekMinutes) + u" این هفته"_s
                                            : u"این هفته بدون مطالعه"_s));
    if (progress.weekSessionCount > 0)
        chips->addWidget(
            factChip(u"menu_book_rounded"_s, education_ui::number(progress.weekSessionCount) + u" جلسه"_s));
    // Tests whether an average exists, not whether it is above zero.
    if (progress.averageMastery) {
        chips->addWidget(factChip(u"lightbulb_outline_rounded"_s,
                                  u"تسلط "_s + education_ui::oneDecimal(*progress.averageMastery) + u" از ۵"_s));
    }
    column->addWidget(chips);
    // A plan ratio of 0 is still a value and draws an empty bar; the row is left out when there is
    // no ratio. The course id in the key ties the remembered value to the course, so a change in
    // the sort order does not mix up the bars.
    if (progress.planRatio)
        column->addWidget(measuredProgress(u"پیشرفت برنامه مطالعه"_s, *progress.planRatio, colour, shown,
                                           u"education-plan-"_s + course.id));
    if (const std::optional<double> ratio = progress.assignmentCompletionRatio()) {
        column->addWidget(measuredProgress(u"تکلیف‌ها "_s + education_ui::number(progress.completedAssignments)
                                               + u'/' + education_ui::number(progress.assignmentCount),
                                           *ratio, schemeOf(context).tertiary, shown,
                                           u"education-assignments-"_s + course.id));
    }
    if (!progress.hasAnyData()) {
        column->addWidget(text(
            u"هنوز داده‌ای برای این درس ثبت نشده؛ اولین مطالعه یا تکلیف، وضعیت را می‌سازد."_s,
            TypeRole::bodySmall, false, true));
    }
    auto *card =
        new EducationGlassCard(body, QMargins(16, 16, 16, 16), false, std::move(onTap), u"وضعیت "_s + course.title);
    card->setObjectName(u"educationCourseProgress:"_s + course.id);
    return card;
}

// The switch has no default, so compilers that check enum switches can point at a new kind. Until
// it gets a case it would have an empty icon name.
QString attentionIcon(EducationAttentionKind kind)
{
    switch (kind) {
    case EducationAttentionKind::overdueAssignment:
        return u"event_busy_rounded"_s;
    case EducationAttentionKind::dueReview:
        return u"lightbulb_outline_rounded"_s;
    case EducationAttentionKind::upcomingExam:
        return u"event_note_rounded"_s;
    case EducationAttentionKind::inactiveCourse:
        return u"self_improvement_rounded"_s;
    }
    return {};
}

// Cards in rows of `columns`, 12 apart.
QWidget *grid(const QList<QWidget *> &cards, int columns)
{
    auto *holder = new QWidget;
    auto *layout = new QGridLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Fills row by row: with two columns, card 4 goes to row 2, column 0. `columns` must be at
    // least 1, since it is a divisor.
    for (int i = 0; i < cards.size(); ++i)
        layout->addWidget(cards[i], i / columns, i % columns);
    // Equal stretch shares the width evenly instead of by the length of the texts in the cards.
    for (int c = 0; c < columns; ++c)
        layout->setColumnStretch(c, 1);
    return holder;
}

} // namespace

// The base card is given an empty body, and the layout is then built inside it through child().
// Both texts are made once here, so the chart shows fixed figures and a new week needs a new
// chart.
EducationWeeklyStudyChart::EducationWeeklyStudyChart(QList<EducationDailyStudyMetric> days, int weekMinutes,
                                                     int previousWeekMinutes, DateTime now, EducationShownValues *shown,
                                                     QWidget *parent)
    : EducationGlassCard(new QWidget, QMargins(16, 16, 16, 12), false, {}, std::nullopt, parent),
      _delta(education_progress::chartDeltaLabel(weekMinutes, previousWeekMinutes)),
      _total(education_ui::longMinutes(weekMinutes))
{
    setObjectName(u"educationWeeklyStudyChart"_s);
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new EducationIconTile(u"insights_rounded"_s, schemeOf(this).primary, 38, 0.12, 12));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(u"ریتم مطالعه این هفته"_s, TypeRole::titleSmall, true));
    titles->addWidget(text(_delta, TypeRole::bodySmall, false, true));
    head->addLayout(titles, 1);
    head->addWidget(text(_total, TypeRole::titleSmall, true), 0, Qt::AlignVCenter);
    column->addLayout(head);
    column->addWidget(new StudyDayBars(std::move(days), now, shown));
}

EducationAttentionCard::EducationAttentionCard(const EducationAttentionItem &item, std::function<void()> onTap,
                                               QWidget *parent)
    : EducationGlassCard(new QWidget, QMargins(15, 14, 15, 14), false, std::move(onTap), item.title, parent)
{
    const AppColorScheme &scheme = schemeOf(this);
    QColor accent;
    // The accent is chosen here and the icon in attentionIcon, so a new kind needs a case in both;
    // without one here the accent stays an invalid colour. An inactive course gets the muted
    // colour, quieter than the three from the scheme.
    switch (item.kind) {
    case EducationAttentionKind::overdueAssignment:
        accent = scheme.tertiary;
        break;
    case EducationAttentionKind::dueReview:
        accent = scheme.primary;
        break;
    case EducationAttentionKind::upcomingExam:
        accent = scheme.secondary;
        break;
    case EducationAttentionKind::inactiveCourse:
        accent = mutedColor(this);
        break;
    }
    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new EducationIconTile(attentionIcon(item.kind), accent, 40, 0.11, 12));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(item.title, TypeRole::titleSmall, true));
    texts->addWidget(text(item.detail, TypeRole::bodySmall, false, true));
    row->addLayout(texts, 1);
}

EducationProgressPage::EducationProgressPage(EducationDestinationAction onSelected, std::function<DateTime()> now,
                                             QWidget *parent)
    : QWidget(parent),
      _now(std::move(now)),
      _frame(new EducationContentFrame(EducationDestination::progress, std::move(onSelected)))
{
    setObjectName(u"education-progress"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
}

// Does not compare with the previous setup: a call rebuilds the page even when nothing changed.
void EducationProgressPage::setUp(const EducationSetup &setup)
{
    _setup = setup;
    rebuild();
}

// Needs no rebuild, because the cards look up this callback when they are tapped, not when they
// are built.
void EducationProgressPage::setOnOpenCourse(std::function<void(const QString &courseId)> open)
{
    _openCourse = std::move(open);
}

void EducationProgressPage::setShowsCompactNavigation(bool on)
{
    _frame->setShowsCompactNavigation(on);
}

void EducationProgressPage::setWindowWidth(double width)
{
    _windowWidth = width;
    _frame->setWindowWidth(width);
    // Compares with the counts the last rebuild stored. A content width going from 700 to 770
    // keeps two metric columns but moves the courses from one to two, so it rebuilds; from 800 to
    // 900 both stay and the existing widgets remain.
    const double w = EducationDesignTokens::contentWidth(width);
    if (education_progress::metricColumns(w) != _metricColumns
        || education_progress::courseColumns(w) != _courseColumns)
        rebuild();
}

void EducationProgressPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void EducationProgressPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set at the first show and not reset on hiding, so content built before that gets the reveal
    // animations, while later data or width changes replace it without replaying them.
    _entered = true;
}

// Builds the whole content anew. `_shown` is deliberately absent from the lists cleared here,
// since the new bars read their starting values from it.
void EducationProgressPage::rebuild()
{
    // The time is read once and passed on, so the snapshot, the chart's highlighted day and the
    // last study labels cannot fall on different sides of midnight. Without a clock function the
    // system time is used.
    const DateTime now = _now ? _now() : DateTime::now();
    const EducationProgressSnapshot snapshot = EducationProgressCalculator::calculate(_setup, now);
    const double w = EducationDesignTokens::contentWidth(_windowWidth);
    _metricColumns = education_progress::metricColumns(w);
    _courseColumns = education_progress::courseColumns(w);
    // Cleared before the early return below, so an empty page does not keep the texts and order of
    // the previous build.
    _metricValues.clear();
    _metricDetails.clear();
    _courseOrder.clear();
    _attentionTitles.clear();
    _empty = !snapshot.hasAnyData();
    if (_empty) {
        auto *empty = new EducationEmptyState(
            u"insights_rounded"_s, u"پیشرفت با داده واقعی شکل می‌گیرد"_s,
            u"اولین جلسه مطالعه، تکلیف یا برنامه مطالعه را ثبت کن. اینجا فقط چیزهایی را نشان می‌دهیم که واقعاً اندازه‌گیری شده‌اند."_s);
        // The two branches have different pointer types, and the cast gives them the common one
        // the conditional needs.
        _frame->setContent(_entered ? static_cast<QWidget *>(empty)
                                    : new EducationAnimatedReveal(u"progress-empty"_s, empty));
        return;
    }
    const AppColorScheme &scheme = schemeOf(this);
    // Makes a tap handler per course. The id is captured by value because the handler outlives the
    // snapshot, which is local to this method.
    const auto opening = [this](const QString &courseId) -> std::function<void()> {
        return [this, courseId] {
            if (_openCourse)
                _openCourse(courseId);
        };
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Each section enters after the one above it.
    const auto add = [column, entered = _entered](const QString &place, QWidget *section, int delayMs) {
        column->addWidget(
            entered ? section
                    : new EducationAnimatedReveal(u"progress-"_s + place, section, std::chrono::milliseconds(delayMs)));
    };

    // Empty when there is no adherence to state; the metric then shows a dash and its own
    // explanation instead of a misleading 0 percent.
    const std::optional<double> adherence = snapshot.planAdherence();
    // Filled before the cards, which read these lists by index: position i here and in
    // `_metricDetails` belongs to the same card.
    _metricValues = {education_ui::shortMinutes(snapshot.weekMinutes),
                     adherence ? education_ui::percentText(*adherence) : u"—"_s,
                     education_ui::number(snapshot.weekSessionCount)};
    _metricDetails = {education_progress::weekDeltaLabel(snapshot.weekMinutes, snapshot.previousWeekMinutes),
                      adherence ? education_ui::number(snapshot.completedPlanSessions) + u" از "_s
                                      + education_ui::number(snapshot.scheduledPlanSessions) + u" جلسه سررسیدشده"_s
                                : u"هنوز جلسه برنامه‌ای سررسید نشده."_s,
                      snapshot.weekSessionCount != 0 ? u"جلسه ثبت‌شده در هفته جاری"_s
                                                     : u"این هفته هنوز جلسه‌ای ثبت نشده."_s};
    add(u"metrics"_s,
        grid(
            {metricCard(u"schedule_rounded"_s, u"مطالعه این هفته"_s, _metricValues[0], _metricDetails[0],
                        scheme.primary),
             metricCard(u"task_alt_rounded"_s, u"اجرای برنامه"_s, _metricValues[1], _metricDetails[1], scheme.tertiary),
             metricCard(u"menu_book_rounded"_s, u"جلسه مطالعه"_s, _metricValues[2], _metricDetails[2],
                        scheme.secondary)},
            _metricColumns),
        0);
    add(u"week"_s,
        new EducationWeeklyStudyChart(snapshot.days, snapshot.weekMinutes, snapshot.previousWeekMinutes, now, &_shown),
        70);
    // With no items the heading is left out as well, so no empty section appears.
    if (!snapshot.attention.isEmpty()) {
        add(u"attention"_s,
            sectionTitle(u"center_focus_strong_rounded"_s, u"نیازمند توجه"_s, u"فقط مواردی که الان ارزش توجه دارند."_s,
                         this),
            120);
        for (qsizetype i = 0; i < snapshot.attention.size(); ++i) {
            const EducationAttentionItem &item = snapshot.attention[i];
            _attentionTitles.append(item.title);
            // The delay grows by 35 ms per item: 145, 180, then 215 for the third.
            add(u"attention-"_s + QString::number(i), new EducationAttentionCard(item, opening(item.courseId)),
                int(145 + 35 * i));
        }
    }
    auto *courses = new QWidget;
    auto *courseColumn = new QVBoxLayout(courses);
    courseColumn->setContentsMargins(0, 0, 0, 0);
    courseColumn->setSpacing(14);
    courseColumn->addWidget(
        sectionTitle(u"book_rounded"_s, u"وضعیت درس‌ها"_s,
                     u"براساس مطالعه، برنامه و تکلیف‌های ثبت‌شده."_s, this));
    QList<QWidget *> cards;
    // Sorting works on a copy, so the snapshot keeps its own order and `_courseOrder` records the
    // one displayed.
    for (const EducationCourseProgress &progress : education_progress::sortedCourses(snapshot.courses)) {
        const std::optional<EducationCourse> course = _setup.courseById(progress.courseId);
        // Progress whose course is not in the setup is skipped, as there is no title or colour to
        // draw. The skip comes before the append, so `_courseOrder` matches the cards one to one.
        if (!course)
            continue;
        _courseOrder.append(course->id);
        QWidget *card = courseCard(*course, progress, now, this, &_shown, opening(course->id));
        // Card i enters 215 + 30 × i ms after the page, each after the one before it.
        const qsizetype i = cards.size();
        cards.append(_entered ? card
                              : new EducationAnimatedReveal(u"progress-course-"_s + QString::number(i), card,
                                                            std::chrono::milliseconds(215 + 30 * i)));
    }
    courseColumn->addWidget(grid(cards, _courseColumns));
    // The section has its own reveal at 185 ms, ahead of the first card inside it at 215.
    add(u"courses"_s, courses, 185);
    add(u"closing"_s,
        text(
            u"این صفحه نمره یا میزان یادگیری را حدس نمی‌زند؛ فقط رفتار و داده‌های ثبت‌شده در تارنل را خلاصه می‌کند."_s,
            TypeRole::bodySmall, false, true),
        280);
    // Handed over last, when the sections are complete, so the frame receives finished content.
    _frame->setContent(content);
}

} // namespace vevuvi
