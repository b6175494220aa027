/*
 * Turns one course's analytics snapshot into a column of cards: figures, Persian sentences, a
 * score line and stacked time bars. The widget's constructor computes the snapshot first, and the
 * card builders read it from there, so the cards agree on range and time. The sentence and figure
 * functions keep no state and can be called on their own. Each builder also stores the texts it
 * shows in members that the accessors return, and these stay empty, or null for the charts, when a
 * card takes its no-data branch. Choosing another range is only reported through the callback; the
 * snapshot held here does not change.
 */
#include "features/education/ui/workspace/education_course_analysis.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/education/ui/education_look.h"
#include "features/education/ui/workspace/education_course_activity_page.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The cast drops the fraction, so 0.9 s counts as 0. Tests such as "< 1" and ">= 1" further down
// therefore ask whether at least one full second was recorded.
qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

QString duration(Duration d)
{
    return education_activity::durationText(wholeSeconds(d));
}

QString oneDecimal(double value)
{
    return education_ui::oneDecimal(value);
}

// Guards the two speed figures, which divide by one of these fields each: seconds per question by
// timedQuestions, questions per hour by timedSeconds. Both must be non-zero before either figure
// is worked out.
bool isTimed(const EducationTestAggregate &tests)
{
    return tests.timedQuestions != 0 && tests.timedSeconds > 0;
}

QWidget *metricTile(const QString &label, const QString &value)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(education_ui::text(value, TypeRole::titleSmall, true));
    column->addWidget(education_ui::text(label, TypeRole::bodySmall, false, true));
    return new EducationGlassCard(tile, QMargins(8, 12, 8, 12));
}

// Tiles two to a row, 8 apart both ways.
QWidget *metricGrid(const QStringList &labels, const QStringList &values)
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Index 3 lands in row 1, column 1. The loop runs over the labels, so values must hold at
    // least as many entries, in the same order.
    for (int i = 0; i < labels.size(); ++i)
        layout->addWidget(metricTile(labels[i], values[i]), i / 2, i % 2);
    // Equal stretch shares out the spare width evenly, so a long value in one column does not take
    // all of it.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

// The layout must not belong to another widget yet; setLayout hands it to body, which then owns it
// and the widgets in it.
QWidget *card(QLayout *layout)
{
    auto *body = new QWidget;
    body->setLayout(layout);
    return new EducationGlassCard(body, QMargins(18, 18, 18, 18));
}

// Spacing is zero because the cards put their own gaps between rows with addSpacing; a default
// spacing here would be added to each of them.
QVBoxLayout *cardColumn()
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

AppText *small(const QString &text, bool muted = true)
{
    AppText *t = education_ui::text(text, TypeRole::bodySmall, false, muted);
    t->setWordWrap(true);
    return t;
}

// A plain bar of a chapter's all-time study against the largest one.
class ChapterBar final : public QWidget {
public:
    // share is this chapter's study time divided by the largest chapter's, expected between 0 and
    // 1.
    explicit ChapterBar(double share) : _share(share) { setFixedHeight(7); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 3.5, 3.5);
        p.fillPath(track, scheme.surfaceContainerHighest.value_or(scheme.surface));
        // A share of zero still draws a stub of 1.5 % of the width, 3 px on a 200 px bar, so the
        // row does not look as if its bar were absent. Larger shares are clamped so the fill
        // cannot run past the track.
        const double w = width() * (_share > 0 ? std::clamp(_share, 0.0, 1.0) : 0.015);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In a right-to-left layout the fill is anchored to the right edge and grows leftwards:
        // 200 px wide at a share of 0.25, it covers x from 150 to 200.
        QRectF fill(rtl ? width() - w : 0, 0, w, height());
        QPainterPath path;
        path.addRoundedRect(fill, 3.5, 3.5);
        p.fillPath(path, scheme.primaryContainer.value_or(scheme.primary));
    }

private:
    double _share;
};

// The insight's 42 px badge: the primary container at 55 % behind a light bulb.
class InsightBadge final : public QWidget {
public:
    InsightBadge()
    {
        setFixedSize(42, 42);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _icon = new AppIconView(u"lightbulb_outline_rounded"_s, 21);
        layout->addWidget(_icon, 0, Qt::AlignCenter);
        // Comes last because refresh dereferences _icon.
        refresh();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QColor ground = scheme.primaryContainer.value_or(scheme.primary);
        ground.setAlphaF(0.55);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(path, ground);
    }
    // The ground reads the theme at each paint, but the icon holds a colour that was set on it, so
    // it has to be given the new one when the palette or style changes.
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            refresh();
    }

private:
    void refresh() { _icon->setColor(AppTheme::of(this).colorScheme.onPrimaryContainer); }
    AppIconView *_icon = nullptr;
};

} // namespace

namespace education_analysis {

// The sign picks the closing word and the number is printed without it. Halves round away from
// zero: -12.5 gives floor(12.5 + 0.5) = 13 and the word for less.
QString changePhrase(const QString &label, double change)
{
    if (std::abs(change) < 0.05)
        return label + u" تقریباً بدون تغییر بوده"_s;
    const qint64 rounded = qint64(std::floor(std::abs(change) + 0.5));
    return label + u" "_s + education_ui::number(rounded) + u"٪"_s + u" "_s + (change > 0 ? u"بیشتر"_s : u"کمتر"_s)
           + u" شده"_s;
}

QString periodComparisonSentence(const EducationCourseAnalyticsSnapshot &s)
{
    // The empty message needs both ranges to be without data. If only the earlier range had study
    // time, the code goes on, since a drop to nothing is still a comparison.
    if (!s.hasAnyActivity() && wholeSeconds(s.previousAcademicDuration()) == 0)
        return u"برای این بازه هنوز داده‌ای ثبت نشده؛ هر ثبت کوچک هم به مرور تصویر دقیق‌تری می‌سازد."_s;
    QStringList clauses;
    // With no percentage to show, a range that holds at least a second of study gets a sentence
    // saying so in place of a comparison.
    if (const std::optional<double> change = s.academicDurationChangePercent())
        clauses.append(changePhrase(u"زمان تحصیلی"_s, *change));
    else if (wholeSeconds(s.academicDuration()) >= 1)
        clauses.append(
            u"این بازه زمان تحصیلی ثبت شده، اما بازه قبل داده‌ای نداشت"_s);
    if (const std::optional<double> change = s.questionCountChangePercent())
        clauses.append(changePhrase(u"تعداد تست"_s, *change));
    // The score difference is given in points, not as a percentage of the old score: going from 40
    // to 46 reads as 6 units more. Differences under 0.05 are left out, so a steady score adds no
    // clause.
    if (const std::optional<double> score = s.scoreChangePoints(); score && std::abs(*score) >= 0.05)
        clauses.append(u"درصد آزمونی "_s + oneDecimal(std::abs(*score)) + u" واحد "_s
                       + (*score > 0 ? u"بیشتر"_s : u"کمتر"_s) + u" شده"_s);
    if (clauses.isEmpty())
        return u"برای مقایسه با بازه قبل هنوز داده کافی نیست."_s;
    return clauses.join(u"؛ "_s) + u"."_s;
}

// Builds up to two clauses, one on the leading chapter and one on the score change or, failing
// that, the test count. The later returns cover ranges whose activity produced neither clause.
QString courseInsightSentence(const EducationCourseAnalyticsSnapshot &s)
{
    if (!s.hasAnyActivity())
        return u"در این بازه هنوز داده کافی برای یک برداشت معنادار ثبت نشده."_s;
    // Points into s.chapters, so it stays valid only as long as the snapshot does; it is not kept
    // beyond this call. Null means that no chapter had anything in this range.
    const EducationChapterAnalytics *lead = nullptr;
    for (const EducationChapterAnalytics &row : s.chapters) {
        const qint64 seconds = wholeSeconds(row.periodAcademicDuration());
        if (seconds < 1 && row.periodTests.questions == 0)
            continue;
        if (!lead)
            lead = &row;
        else {
            const qint64 held = wholeSeconds(lead->periodAcademicDuration());
            // More seconds win, equal seconds are decided by the number of questions, and a full
            // tie keeps the earlier chapter. With A at 600 s and 5 questions, B at 600 s and 8,
            // and C at 600 s and 8, the lead goes to B and stays there.
            if (seconds > held || (seconds == held && row.periodTests.questions > lead->periodTests.questions))
                lead = &row;
        }
    }
    QStringList clauses;
    if (lead) {
        // A lead with less than a second means no chapter has any time, because one that had would
        // have won. The choice was then made on questions alone, so the sentence speaks of tests
        // instead of time.
        if (wholeSeconds(lead->periodAcademicDuration()) < 1)
            clauses.append(u"بیشترین تست این بازه برای "_s + lead->chapter.title + u" ثبت شده"_s);
        else
            clauses.append(u"بیشترین زمان این بازه برای "_s + lead->chapter.title + u" ثبت شده"_s);
    }
    // The bar is a full point here, against 0.05 in the period comparison, so small shifts give
    // way to the plain test count.
    const std::optional<double> score = s.scoreChangePoints();
    if (score && std::abs(*score) >= 1)
        clauses.append(u"درصد آزمونی نسبت به بازه قبل "_s + oneDecimal(std::abs(*score)) + u" واحد "_s
                       + (*score > 0 ? u"بیشتر"_s : u"کمتر"_s) + u" بوده"_s);
    else if (s.tests.questions > 0)
        clauses.append(education_ui::number(s.tests.questions) + u" تست در این بازه ثبت شده"_s);
    // Reached when study time exists but no chapter led and no tests were counted, for instance
    // when the chapter list is empty.
    if (clauses.isEmpty() && wholeSeconds(s.academicDuration()) >= 1)
        return duration(s.academicDuration()) + u" زمان تحصیلی در این بازه ثبت شده."_s;
    if (!clauses.isEmpty())
        return clauses.join(u"؛ "_s) + u"."_s;
    return u"با ثبت فعالیت‌های بیشتر، این خلاصه دقیق‌تر می‌شود."_s;
}

// index counts from the oldest bucket and count is the total. With 12 buckets, indices 0, 6 and 11
// get day/month and the others a dot, which keeps narrow columns from crowding.
QString bucketLabel(const EducationActivityBucket &bucket, int index, int count)
{
    // The day and month are read in local time, since a bucket starting near midnight could
    // otherwise show the neighbouring day.
    const DateTime start = bucket.start.toLocal();
    if (count <= 7)
        return education_ui::number(start.day());
    if (index == 0 || index == count - 1 || index == count / 2)
        return education_ui::number(start.day()) + u"/"_s + education_ui::number(start.month());
    return u"•"_s;
}

QString secondsPerQuestion(std::optional<double> value)
{
    if (!value)
        return u"—"_s;
    // Rounding happens before the split into minutes, so 59.6 becomes 60 and prints as one minute,
    // never as 60 seconds. 95.4 becomes 95, that is 1 minute and 35 seconds.
    const qint64 s = qint64(std::round(*value));
    if (s < 60)
        return education_ui::number(s) + u" ث"_s;
    const qint64 m = s / 60;
    const qint64 r = s - m * 60;
    if (r == 0)
        return education_ui::number(m) + u" د"_s;
    return education_ui::number(m) + u" د "_s + education_ui::number(r) + u" ث"_s;
}

// Compares the average of the newest k timed sessions with that of the k before them. The points
// must come oldest first. For 60, 60, 50, 40 the averages are 45 and 60, so d is -15 and the
// sentence says 15 seconds less.
std::optional<QString> speedTrendSentence(const QList<EducationTestTrendPoint> &points)
{
    // Sessions without a time are dropped before counting, so the two groups may span untimed
    // sessions, and a long list can still fall short of four.
    QList<double> timed;
    for (const EducationTestTrendPoint &p : points)
        if (p.secondsPerQuestion)
            timed.append(*p.secondsPerQuestion);
    const qsizetype n = timed.size();
    if (n < 4)
        return std::nullopt;
    // k stays at or below half of n, so the lowest index read, n - 2k, is never negative. With
    // five sessions k is 2 and the oldest one is ignored; from six on, k is 3.
    const qsizetype k = n >= 6 ? 3 : 2;
    double recent = 0;
    double earlier = 0;
    for (qsizetype i = 0; i < k; ++i) {
        recent += timed[n - 1 - i];
        earlier += timed[n - 1 - k - i];
    }
    const double d = recent / double(k) - earlier / double(k);
    if (std::abs(d) < 1)
        return u"سرعت تست‌زنی در جلسه‌های اخیر تقریباً ثابت بوده."_s;
    // A difference below one second has already returned, so the rounded number is at least 1.
    const qint64 r = qint64(std::round(std::abs(d)));
    return u"در جلسه‌های اخیر، میانگین زمان هر سؤال حدود "_s
           + education_ui::number(r) + (d > 0 ? u" ثانیه بیشتر شده."_s : u" ثانیه کمتر شده."_s);
}

QString testTrendSemantics(const QList<EducationTestTrendPoint> &points)
{
    // The early return also protects front() and back(), which need a non-empty list.
    if (points.isEmpty())
        return u"نمودار روند تست بدون داده"_s;
    return u"نمودار روند "_s + education_ui::number(points.size()) + u" جلسه تست؛ درصد جلسه اول "_s
           + oneDecimal(points.front().scorePercent) + u" و جلسه آخر "_s + oneDecimal(points.back().scorePercent)
           + u"."_s;
}

double trendFloor(const QList<EducationTestTrendPoint> &points)
{
    // Starting from 0 means positive scores never raise the floor; a chart of scores between 70
    // and 90 still begins at 0.
    double lowest = 0;
    for (const EducationTestTrendPoint &p : points)
        lowest = std::min(lowest, p.scorePercent);
    if (lowest >= 0)
        return 0;
    // Cuts towards zero to a multiple of ten, then goes one step further down, so the lowest point
    // stays above the chart's bottom: -5 gives -10, -23 gives -30, and -20 also gives -30.
    return std::trunc(lowest / 10.0) * 10.0 - 10.0;
}

QString accuracyText(const EducationTestAggregate &tests)
{
    // Unanswered questions do not count here, unlike in a share of all questions. With 8 correct,
    // 2 wrong and 10 blank the result is 80 %.
    const qint64 answered = tests.correct + tests.wrong;
    if (answered <= 0)
        return u"۰٫۰٪"_s;
    return oneDecimal(double(tests.correct) / double(answered) * 100.0) + u"٪"_s;
}

QString questionsPerHourText(const EducationTestAggregate &tests)
{
    if (!isTimed(tests))
        return u"—"_s;
    // 30 timed questions in 1800 s give 30 * 3600 / 1800 = 60 an hour. Only timed questions enter,
    // so untimed ones do not inflate the speed.
    return oneDecimal(double(tests.timedQuestions) * 3600.0 / double(tests.timedSeconds));
}

QString averagePerQuestionText(const EducationTestAggregate &tests)
{
    if (!isTimed(tests))
        return u"—"_s;
    // The same 30 questions in 1800 s give 60 s each, which secondsPerQuestion prints as one
    // minute.
    return secondsPerQuestion(double(tests.timedSeconds) / double(tests.timedQuestions));
}

} // namespace education_analysis

EducationTestTrendChart::EducationTestTrendChart(QList<EducationTestTrendPoint> points, QWidget *parent)
    : QWidget(parent), _points(std::move(points))
{
    setFixedHeight(132);
    // Reads the member, not the parameter, which has already been moved from.
    setAccessibleName(education_analysis::testTrendSemantics(_points));
}

// The spoken label is derived from the points, so it has to be renewed with them, or a screen
// reader would go on describing the old line.
void EducationTestTrendChart::setPoints(QList<EducationTestTrendPoint> points)
{
    _points = std::move(points);
    setAccessibleName(education_analysis::testTrendSemantics(_points));
    update();
}

// A static function of points and size, so positions can be worked out without a painted widget.
// The result is empty when there are fewer than two points, as the spacing divides by n - 1, or
// when the canvas has no area.
QList<QPointF> EducationTestTrendChart::pointPositions(const QList<EducationTestTrendPoint> &points, QSizeF size)
{
    QList<QPointF> out;
    const double w = size.width();
    const double h = size.height();
    if (points.size() < 2 || w <= 0 || h <= 0)
        return out;
    // 8 px stay free at the top and 12 at the bottom, room for the dots. At a height of 132 the
    // band is 112, so a score of 100 lies at y = 8 and the floor at y = 120.
    const double band = h - 20;
    const double floor = education_analysis::trendFloor(points);
    const qsizetype n = points.size();
    for (qsizetype j = 0; j < n; ++j) {
        // The floor is never above 0, so the divisor is at least 100. With a floor of 0 a score of
        // 50 gives 0.5 and y = 64; with a floor of -30 it takes a score of 35 to reach that
        // height.
        const double fraction = std::clamp((points[j].scorePercent - floor) / (100.0 - floor), 0.0, 1.0);
        out.append(QPointF(double(j) * w / double(n - 1), h - 12 - fraction * band));
    }
    return out;
}

void EducationTestTrendChart::paintEvent(QPaintEvent *)
{
    const QList<QPointF> positions = pointPositions(_points, QSizeF(size()));
    // Without positions the grid is left out as well, and the widget stays blank.
    if (positions.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QColor grid = scheme.outlineVariant;
    grid.setAlphaF(0.65);
    const double band = height() - 20;
    p.setPen(QPen(grid, 1));
    // These offsets must match the band in pointPositions. The middle line marks halfway between
    // the floor and 100, so it stands for 50 only while the floor is 0.
    for (double y : {8.0, 8.0 + band / 2, 8.0 + band})
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    QPainterPath line;
    // The dots are filled without an outline while the same loop collects the path, which is
    // stroked afterwards in one go so that its joins come out round.
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.primary);
    for (qsizetype i = 0; i < positions.size(); ++i) {
        p.drawEllipse(positions[i], 3.2, 3.2);
        if (i == 0)
            line.moveTo(positions[i]);
        else
            line.lineTo(positions[i]);
    }
    // Without clearing the brush, drawPath would also fill the area enclosed by the line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(scheme.primary, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
}

EducationActivityBars::EducationActivityBars(QList<EducationActivityBucket> buckets, QWidget *parent)
    : QWidget(parent), _buckets(std::move(buckets))
{
    // Holds the 118 px bar area, a 4 px gap and the 28 px label strip that painting uses; these
    // numbers have to change together.
    setFixedHeight(150);
}

QStringList EducationActivityBars::labels() const
{
    QStringList out;
    const int count = int(_buckets.size());
    for (int i = 0; i < count; ++i)
        out.append(education_analysis::bucketLabel(_buckets[i], i, count));
    return out;
}

QList<double> EducationActivityBars::heights() const
{
    // Starting at 1 avoids dividing by zero when every bucket is empty.
    qint64 scale = 1;
    for (const EducationActivityBucket &b : _buckets)
        scale = std::max(scale, wholeSeconds(b.totalAcademicDuration()));
    QList<double> out;
    // Buckets of 3600, 900 and 0 seconds give 1, 0.25 and 0.04. The minimum keeps an empty bucket
    // visible as a bar just under 5 px high.
    for (const EducationActivityBucket &b : _buckets)
        out.append(std::clamp(double(wholeSeconds(b.totalAcademicDuration())) / double(scale), 0.04, 1.0));
    return out;
}

// Shared by painting and the tooltip, so the hover areas follow the drawn bars. index must name an
// existing bucket. Every call works out all heights again.
QRectF EducationActivityBars::barRect(int index) const
{
    const int count = int(_buckets.size());
    // Seven buckets in 304 px leave 304 - 24 = 280, so a column is 40 wide and starts 44 after the
    // last one. The bar takes 72 % of it, 28.8 px, centred.
    const double column = (width() - 4.0 * (count - 1)) / std::max(1, count);
    // The oldest bucket at the reading start.
    const int place = layoutDirection() == Qt::RightToLeft ? count - 1 - index : index;
    const double left = place * (column + 4.0);
    const double h = heights()[index] * 118.0;
    const double w = column * 0.72;
    return QRectF(left + (column - w) / 2, 118.0 - h, w, h);
}

void EducationActivityBars::paintEvent(QPaintEvent *)
{
    if (_buckets.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QStringList texts = labels();
    const int count = int(_buckets.size());
    // Repeats the column width from barRect; if the two differ, the labels drift away from their
    // bars.
    const double column = (width() - 4.0 * (count - 1)) / std::max(1, count);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const EducationActivityBucket &b = _buckets[i];
        const QRectF bar = barRect(i);
        // The clip rounds the outer corners of the whole bar, so the two parts can be plain
        // rectangles that meet in a straight seam.
        QPainterPath clip;
        clip.addRoundedRect(bar, 8, 8);
        // Paired with the restore below, which removes the clip before the label is drawn;
        // otherwise the text would be cut off, as it lies outside the bar.
        p.save();
        p.setClipPath(clip);
        const double total = double(b.studySeconds + b.testSeconds);
        if (total <= 0) {
            QColor empty = scheme.primaryContainer.value_or(scheme.primary);
            empty.setAlphaF(0.5);
            p.fillRect(bar, empty);
        } else {
            // Study fills the upper part and tests take the rest. 900 s of study and 300 s of
            // tests split a 100 px bar into 75 and 25.
            const double studyShare = double(b.studySeconds) / total;
            const QRectF study(bar.left(), bar.top(), bar.width(), bar.height() * studyShare);
            const QRectF test(bar.left(), study.bottom(), bar.width(), bar.height() - study.height());
            if (b.studySeconds > 0)
                p.fillRect(study, scheme.primaryContainer.value_or(scheme.primary));
            if (b.testSeconds > 0)
                p.fillRect(test, scheme.primary);
        }
        p.restore();
        const int place = layoutDirection() == Qt::RightToLeft ? count - 1 - i : i;
        // The label uses the full column, not the narrower bar, which leaves more room for a
        // day/month pair.
        const QRectF label(place * (column + 4.0), 122, column, 28);
        p.setPen(scheme.onSurfaceVariant.value_or(scheme.onSurface));
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, texts[i]);
    }
}

bool EducationActivityBars::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        for (int i = 0; i < _buckets.size(); ++i) {
            QRectF area = barRect(i);
            // Stretches the hover area up to the widget's top, so a very short bar can still be
            // hit from the empty space above it. Gaps and labels stay outside.
            area.setTop(0);
            if (area.contains(help->pos())) {
                const EducationActivityBucket &b = _buckets[i];
                QToolTip::showText(help->globalPos(),
                                   education_activity::durationText(b.studySeconds) + u" مطالعه · "_s
                                       + education_activity::durationText(b.testSeconds) + u" تست"_s,
                                   this);
                return true;
            }
        }
        QToolTip::hideText();
        // Leaving the event unaccepted lets Qt offer it to the parent widget.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

EducationCourseAnalysis::EducationCourseAnalysis(const EducationCourse &course, const EducationSetup &setup,
                                                 EducationAnalyticsRange range,
                                                 std::function<void(EducationAnalyticsRange)> onRange,
                                                 const DateTime &now, QWidget *parent)
    : QWidget(parent), _snapshot(EducationAnalytics::course(course.id, range, setup, now))
{
    setObjectName(u"education-course-analysis"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // These ids are mapped back by the selector's callback below, so a new range needs an entry in
    // both places and in the segment list.
    auto idOf = [](EducationAnalyticsRange r) {
        return r == EducationAnalyticsRange::week    ? u"week"_s
               : r == EducationAnalyticsRange::month ? u"month"_s
                                                     : u"quarter"_s;
    };
    QList<AppSegment> segments;
    for (EducationAnalyticsRange r :
         {EducationAnalyticsRange::week, EducationAnalyticsRange::month, EducationAnalyticsRange::quarter})
        segments.append(AppSegment{idOf(r), educationAnalyticsRangeLabel(r), std::nullopt});
    // onRange is captured by value because the control calls it long after the constructor has
    // returned; an empty function is accepted and does nothing. An id other than week or month is
    // taken as quarter.
    auto *selector = new AppSegmentedControl(segments, idOf(range), [onRange](const QString &id) {
        if (!onRange)
            return;
        onRange(id == u"week"_s    ? EducationAnalyticsRange::week
                : id == u"month"_s ? EducationAnalyticsRange::month
                                   : EducationAnalyticsRange::quarter);
    });
    selector->setObjectName(u"education-analysis-range"_s);
    column->addWidget(selector);
    column->addWidget(periodCard());
    column->addWidget(insightCard());
    column->addWidget(timeCard());
    column->addWidget(testCard());
    column->addWidget(chapterCard());
}

QWidget *EducationCourseAnalysis::periodCard()
{
    const EducationCourseAnalyticsSnapshot &s = _snapshot;
    // The order must match the labels given to metricGrid below, which pairs the two lists by
    // position.
    _metrics = {duration(s.academicDuration()), duration(s.studyDuration), education_ui::number(s.tests.questions),
                education_activity::testPercentText(s.tests)};
    _period = education_analysis::periodComparisonSentence(s);
    QVBoxLayout *column = cardColumn();
    column->addWidget(education_ui::text(u"خلاصه این بازه"_s, TypeRole::titleMedium, true));
    column->addSpacing(10);
    column->addWidget(metricGrid({u"زمان تحصیلی"_s, u"مطالعه"_s, u"تست"_s, u"درصد آزمونی"_s}, _metrics));
    column->addSpacing(10);
    column->addWidget(small(_period));
    return card(column);
}

QWidget *EducationCourseAnalysis::insightCard()
{
    _insight = education_analysis::courseInsightSentence(_snapshot);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(11);
    row->addWidget(new InsightBadge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(education_ui::text(u"برداشت کوتاه"_s, TypeRole::labelLarge, true));
    texts->addWidget(small(_insight));
    // Stretch 1 gives the texts all the width beside the badge, so the sentence wraps there.
    row->addLayout(texts, 1);
    return card(row);
}

QWidget *EducationCourseAnalysis::timeCard()
{
    QVBoxLayout *column = cardColumn();
    auto *head = new QHBoxLayout;
    head->setSpacing(3);
    head->addWidget(education_ui::text(u"روند زمان"_s, TypeRole::titleMedium, true), 1);
    for (const auto &[icon, label] :
         {std::pair{u"menu_book_rounded"_s, u"مطالعه"_s}, std::pair{u"checklist_rounded"_s, u"تست"_s}}) {
        head->addSpacing(10);
        head->addWidget(new AppIconView(icon, 14));
        head->addWidget(education_ui::text(label, TypeRole::labelSmall));
    }
    column->addLayout(head);
    bool any = false;
    // Each bucket is tested by itself: one full second in a single bucket is enough to show the
    // chart. Otherwise _bars stays null, which is what showsTimeChart reports.
    for (const EducationActivityBucket &b : _snapshot.buckets)
        any = any || wholeSeconds(b.totalAcademicDuration()) >= 1;
    if (any) {
        column->addSpacing(14);
        _bars = new EducationActivityBars(_snapshot.buckets);
        _bars->setObjectName(u"education-analysis-bars"_s);
        column->addWidget(_bars);
    } else {
        column->addSpacing(18);
        column->addWidget(small(u"در این بازه هنوز زمان مطالعه یا تست ثبت نشده."_s));
        column->addSpacing(18);
    }
    return card(column);
}

QWidget *EducationCourseAnalysis::testCard()
{
    const EducationTestAggregate &tests = _snapshot.tests;
    QVBoxLayout *column = cardColumn();
    column->addWidget(education_ui::text(u"روند تست"_s, TypeRole::titleMedium, true));
    column->addSpacing(8);
    if (tests.questions == 0) {
        _testMessage =
            u"در این بازه هنوز تستی ثبت نشده؛ بعد از ثبت تست، درصد، دقت و سرعت اینجا دیده می‌شود."_s;
        column->addWidget(small(_testMessage));
        // Returns before the speed figures, so _speed, _speedSentence and _timedNote stay empty
        // and _trend stays null.
        return card(column);
    }
    // The same minimum as in pointPositions; with one session the chart would be a blank 132 px
    // strip. The speed figures still follow below in either case.
    if (_snapshot.trend.size() < 2) {
        _testMessage =
            u"با ثبت حداقل دو جلسه تست، نمودار روند نمایش داده می‌شود."_s;
        column->addSpacing(16);
        column->addWidget(small(_testMessage, false));
        column->addSpacing(16);
    } else {
        _trend = new EducationTestTrendChart(_snapshot.trend);
        _trend->setObjectName(u"education-analysis-trend"_s);
        // Drawn left to right whatever the direction.
        _trend->setLayoutDirection(Qt::LeftToRight);
        column->addWidget(_trend);
    }
    column->addSpacing(10);
    _speed = {education_analysis::accuracyText(tests), duration(std::chrono::seconds(tests.timedSeconds)),
              education_analysis::averagePerQuestionText(tests), education_analysis::questionsPerHourText(tests)};
    column->addWidget(metricGrid({u"دقت"_s, u"زمان تست"_s, u"میانگین هر سؤال"_s, u"سؤال در ساعت"_s}, _speed));
    if (const std::optional<QString> sentence = education_analysis::speedTrendSentence(_snapshot.trend)) {
        _speedSentence = *sentence;
        column->addSpacing(8);
        column->addWidget(small(_speedSentence));
    }
    // Shown when some questions lack a time. With 40 questions of which 25 are timed, the note
    // names 25, which explains why the speed figures do not match the period's test count.
    if (tests.timedQuestions < tests.questions) {
        _timedNote = u"تحلیل سرعت فقط بر اساس "_s + education_ui::number(tests.timedQuestions)
                     + u" تستی است که زمان برایشان ثبت شده."_s;
        column->addSpacing(6);
        AppText *note = education_ui::text(_timedNote, TypeRole::labelSmall, false, true);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    return card(column);
}

QWidget *EducationCourseAnalysis::chapterCard()
{
    QVBoxLayout *column = cardColumn();
    if (_snapshot.chapters.isEmpty()) {
        column->addWidget(education_ui::text(u"فصل‌ها"_s, TypeRole::titleMedium, true));
        column->addSpacing(8);
        column->addWidget(small(
            u"با ساخت فصل‌ها می‌توانی زمان و تست هر بخش را جدا تحلیل کنی."_s,
            false));
        return card(column);
    }
    column->addWidget(education_ui::text(u"مطالعه و تست به تفکیک فصل"_s, TypeRole::titleMedium, true));
    column->addSpacing(4);
    column->addWidget(small(
        u"عدد اصلی مربوط به بازه انتخاب‌شده است؛ نوار، کل مطالعه ثبت‌شده را نشان می‌دهد."_s));
    column->addSpacing(12);
    // The largest all-time study time sets the full width, not the course's sum: chapters with
    // 7200 and 1800 seconds get shares of 1 and 0.25. Starting at 1 keeps the division valid when
    // nothing has been studied.
    qint64 scale = 1;
    for (const EducationChapterAnalytics &row : _snapshot.chapters)
        scale = std::max(scale, wholeSeconds(row.totalStudyDuration));
    bool first = true;
    for (const EducationChapterAnalytics &row : _snapshot.chapters) {
        if (!first) {
            auto *divider = new QWidget;
            divider->setFixedHeight(22);
            column->addWidget(divider);
        }
        first = false;
        auto *head = new QHBoxLayout;
        AppText *title = education_ui::text(row.chapter.title, TypeRole::bodyMedium, true);
        title->setMaxLines(1);
        head->addWidget(title, 1);
        head->addWidget(
            education_ui::text(education_ui::number(education_activity::chapterProgress(row.chapter)) + u"٪"_s,
                               TypeRole::labelMedium, true));
        column->addLayout(head);
        column->addSpacing(6);
        column->addWidget(new ChapterBar(double(wholeSeconds(row.totalStudyDuration)) / double(scale)));
        column->addSpacing(7);
        QString period = u"این بازه: "_s + duration(row.periodStudyDuration) + u" مطالعه · "_s
                         + duration(row.periodTestDuration) + u" زمان تست · "_s
                         + education_ui::number(row.periodTests.questions) + u" تست"_s;
        // The percentage is added only when the range has questions, as a score over none would
        // say nothing.
        if (row.periodTests.questions > 0)
            period += u" · "_s + education_activity::testPercentText(row.periodTests);
        const QString total = u"کل: "_s + duration(row.totalStudyDuration) + u" مطالعه · "_s
                              + duration(row.totalTestDuration) + u" زمان تست · "_s
                              + education_ui::number(row.totalTests.questions) + u" تست"_s;
        column->addWidget(small(period, false));
        column->addSpacing(2);
        AppText *all = education_ui::text(total, TypeRole::labelSmall, false, true);
        all->setWordWrap(true);
        column->addWidget(all);
        // Keeps both lines as shown, one entry per chapter in the snapshot's order, for
        // chapterLines.
        _chapterLines.append(period + u"\n"_s + total);
    }
    return card(column);
}

} // namespace vevuvi
