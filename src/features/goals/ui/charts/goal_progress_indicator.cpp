/*
 * Builds two cards for a goal: one with its progress bars, route pill and chips, the other with
 * its latest progress entries. Both are put together in their constructors from the values passed
 * in. progressLine makes each bar and animates it from 0, while the ratios come ready-made in
 * GoalProgress and are only clamped, compared, rounded and worded here. Captions, chips and
 * summaries are also kept in members, in the order they appear on screen.
 */
#include "features/goals/ui/charts/goal_progress_indicator.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/presentation/goal_progress_presentation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// A fully rounded bar in a colour on the colour at 12%.
class LineBar final : public QWidget {
public:
    explicit LineBar(QColor colour, QWidget *parent) : QWidget(parent), _colour(colour) { setFixedHeight(8); }
    void setValue(double value)
    {
        // Clamped here so that the paint can take the value as a share of the width.
        _value = std::clamp(value, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(_colour, 0.12));
        painter.drawRoundedRect(rect(), 4, 4);
        // Zero shows the bare track. Without this return, the minimum width below would paint a
        // filled stub.
        if (_value <= 0)
            return;
        // Any progress fills at least 8, enough for two rounded ends of radius 4: 0.01 of a bar
        // 200 wide would be 2 and is drawn as 8.
        QRectF fill(0, 0, std::max(8.0, width() * _value), height());
        // In a right-to-left layout the fill grows from the right edge: 0.5 of 200 covers 100 to
        // 200.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(width());
        painter.setBrush(_colour);
        painter.drawRoundedRect(fill, 4, 4);
    }

private:
    QColor _colour;
    double _value = 0;
};

// One animated number drives both the bar and the percent text, so they move together from 0 to
// the value. An empty caption adds no line under the bar.
QWidget *progressLine(const QString &label, double value, QColor colour, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->addWidget(new AppText(label, TypeRole::bodyMedium, box), 1);
    auto *percent = new AppText(QString(), TypeRole::labelLarge, box);
    AppTextStyle style = AppTheme::of(parent).textTheme.style(TypeRole::labelLarge);
    style.weight = 700;
    style.color = colour;
    percent->setTextStyle(style);
    row->addWidget(percent);
    column->addLayout(row);
    auto *bar = new LineBar(colour, box);
    column->addWidget(bar);
    if (!caption.isEmpty()) {
        auto *text = new AppText(caption, TypeRole::bodySmall, box);
        text->setMuted(true);
        text->setWordWrap(true);
        column->addWidget(text);
    }
    // A ratio above 1 stops at a full bar and 100%.
    const double clamped = std::clamp(value, 0.0, 1.0);
    auto *animated = new AppAnimatedDouble(0, 260ms, AppMotionCurves::standard(), box);
    // Captures raw pointers to two children of box. box is also the connection's context and the
    // animation's parent, so the connection ends together with them.
    const auto show = [percent, bar](double v) {
        bar->setValue(v);
        percent->setText(StringX::toPersianDigits(QString::number(std::lround(v * 100))) + u"٪"_s);
    };
    // Connected before the target is set, so that no change is missed. The direct call to show
    // afterwards fills in the percent text, which was created empty.
    QObject::connect(animated, &AppAnimatedDouble::valueChanged, box, show);
    animated->setTarget(clamped);
    show(animated->value());
    return box;
}

// Only the status without a schedule follows the theme; the others have fixed colours. A new
// status needs a case both here and in routeLabel, or it falls through to an invalid colour and an
// empty label.
QColor routeTone(GoalRouteStatus status, const QWidget *widget)
{
    switch (status) {
    case GoalRouteStatus::noSchedule: {
        const AppColorScheme &scheme = AppTheme::of(widget).colorScheme;
        return scheme.onSurfaceVariant.value_or(scheme.onSurface);
    }
    case GoalRouteStatus::ahead:
        return QColor::fromRgba(0xFF718FB0);
    case GoalRouteStatus::onTrack:
        return QColor::fromRgba(0xFF8FAE91);
    case GoalRouteStatus::behind:
        return QColor::fromRgba(0xFFC49A55);
    case GoalRouteStatus::completed:
        return QColor::fromRgba(0xFF6E9C75);
    }
    return {};
}

} // namespace

QString GoalProgressIndicator::routeLabel(GoalRouteStatus status)
{
    switch (status) {
    case GoalRouteStatus::noSchedule:
        return u"بدون برنامه زمانی"_s;
    case GoalRouteStatus::ahead:
        return u"جلوتر از برنامه"_s;
    case GoalRouteStatus::onTrack:
        return u"مطابق برنامه"_s;
    case GoalRouteStatus::behind:
        return u"نیازمند بازتنظیم"_s;
    case GoalRouteStatus::completed:
        return u"تکمیل‌شده"_s;
    }
    return {};
}

GoalProgressIndicator::GoalProgressIndicator(Goal goal, GoalProgress progress, std::function<void()> onHelp,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"goal-progress-indicator"_s);
    const GoalProgressPresentation presentation(goal);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *head = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new AppText(u"پیشرفت هدف"_s, TypeRole::titleSmall, body);
    AppTextStyle titleStyle = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
    titleStyle.weight = 700;
    title->setTextStyle(titleStyle);
    texts->addWidget(title);
    auto *source = new AppText(u"منبع: "_s + presentation.progressSourceTitle(), TypeRole::bodySmall, body);
    source->setMuted(true);
    texts->addWidget(source);
    head->addLayout(texts, 1);
    _statusLabel = routeLabel(progress.routeStatus);
    const QColor tone = routeTone(progress.routeStatus, this);
    auto *pill = new QWidget(body);
    pill->setObjectName(u"goal-route-pill"_s);
    pill->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the pill, so border and background don't spread to the text inside.
    // HexArgb keeps the alpha in the colour's name; the default form would drop it and give a
    // solid fill.
    pill->setStyleSheet(u"#goal-route-pill { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        withAlpha(tone, 0.12).name(QColor::HexArgb), withAlpha(tone, 0.28).name(QColor::HexArgb)));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 10, 4);
    auto *pillText = new AppText(_statusLabel, TypeRole::labelMedium, pill);
    pillText->setColor(tone);
    pillRow->addWidget(pillText);
    head->addWidget(pill, 0, Qt::AlignTop);
    column->addLayout(head);

    const QString description = presentation.progressSourceDescription();
    column->addWidget(
        progressLine(presentation.resultProgressLabel(), progress.resultRatio, scheme.primary, description, body));
    // Each of the three captions is appended, even when empty, so that positions match the bars:
    // result, adherence, expected.
    _captions << description;
    // onHelp is moved into the button and mustn't be used after this line.
    auto *help = new AppButton(AppButtonVariant::text, u"این عدد از کجا آمده؟"_s, std::move(onHelp), body);
    help->setIconName(u"help_outline_rounded"_s);
    help->setFullWidth(false);
    column->addWidget(help, 0, Qt::AlignLeading);

    // Tasks and habit occurrences count alike: 5 tasks and 7 occurrences planned, with 4 and 6
    // done, read as 10 of 12. These sums only feed the caption; the bar takes the ratio that came
    // with the progress. With nothing planned, a sentence replaces the count.
    const int planned = progress.windowPlannedTasks + progress.plannedHabitOccurrences;
    const int done = progress.windowCompletedTasks + progress.completedHabitOccurrences;
    const QString adherence =
        planned == 0
            ? u"هنوز اقدام زمان‌بندی‌شده‌ای برای سنجش پایبندی وجود ندارد."_s
            : StringX::toPersianDigits(QString::number(done)) + u" از "_s
                  + StringX::toPersianDigits(QString::number(planned))
                  + u" اقدام برنامه‌ریزی‌شده در "_s
                  + StringX::toPersianDigits(QString::number(progress.adherenceWindowDays)) + u" روز اخیر"_s;
    column->addWidget(progressLine(u"پایبندی به برنامه"_s, progress.adherenceRatio, scheme.secondary, adherence, body));
    _captions << adherence;
    // The hint shows when either date is missing. With both set the caption is empty, and
    // progressLine leaves it out.
    const QString expected = !goal.startDate() || !goal.targetDate()
                                 ? u"برای مقایسه با برنامه، تاریخ شروع و پایان هدف لازم است."_s
                                 : QString();
    // A theme may have no valid tertiary colour; the secondary one then stands in, as it does in
    // the charts, so the expected progress has the same colour in both places.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    column->addWidget(progressLine(u"پیشرفت مورد انتظار تا امروز"_s, progress.plannedRatio, tertiary, expected, body));
    _captions << expected;

    // Adds to both lists at once, so an icon and its text share an index; the loop that builds the
    // chips relies on that.
    const auto chip = [this](const QString &icon, const QString &text) {
        _chipIcons << icon;
        _chips << text;
    };
    // A goal without milestones gets no chip rather than a count of 0 of 0, and the tasks below
    // follow the same rule.
    if (progress.totalMilestones > 0)
        chip(u"flag_rounded"_s, StringX::toPersianDigits(QString::number(progress.completedMilestones)) + u" از "_s
                                    + StringX::toPersianDigits(QString::number(progress.totalMilestones)) + u" قدم"_s);
    if (progress.totalTasks > 0)
        chip(u"task_alt_rounded"_s, StringX::toPersianDigits(QString::number(progress.completedTasks)) + u" از "_s
                                        + StringX::toPersianDigits(QString::number(progress.totalTasks)) + u" کار"_s);
    // No value means no chip. A value of -3 reads as 3 days past the deadline, with the sign
    // turned, and 0 still counts as days remaining.
    if (progress.daysRemaining) {
        if (*progress.daysRemaining < 0)
            chip(u"event_busy_rounded"_s,
                 StringX::toPersianDigits(QString::number(-*progress.daysRemaining)) + u" روز از مهلت گذشته"_s);
        else
            chip(u"event_available_rounded"_s, StringX::toPersianDigits(QString::number(*progress.daysRemaining))
                                                   + u" روز باقی‌مانده"_s);
    }
    if (progress.routeStatus != GoalRouteStatus::noSchedule) {
        // The gap in whole percentage points: 0.42 against 0.50 gives -8, worded as 8% behind. A
        // gap that rounds to 0, such as 0.003, reads as matching the expectation and takes the
        // upward icon. The ratios aren't clamped here as they are in the bars.
        const long d = std::lround((progress.resultRatio - progress.plannedRatio) * 100);
        const QString text = d == 0 ? u"مطابق انتظار"_s
                                    : StringX::toPersianDigits(QString::number(std::abs(d))) + u"٪ "_s
                                          + (d < 0 ? u"عقب‌تر"_s : u"جلوتر"_s);
        chip(d < 0 ? u"trending_down_rounded"_s : u"trending_up_rounded"_s, text);
    }
    // Without chips no row is added, so the column doesn't end in an empty gap.
    if (!_chips.isEmpty()) {
        auto *row = new WrappingRow(6, body);
        row->setPackedAtStart(true);
        for (qsizetype i = 0; i < _chips.size(); ++i) {
            auto *pillChip = new QWidget(row);
            pillChip->setObjectName(u"goal-info-chip"_s);
            pillChip->setAttribute(Qt::WA_StyledBackground, true);
            pillChip->setStyleSheet(u"#goal-info-chip { background: %1; border-radius: 12px; }"_s.arg(
                scheme.surfaceContainerHighest.value_or(scheme.surface).name(QColor::HexArgb)));
            auto *line = new QHBoxLayout(pillChip);
            line->setContentsMargins(8, 4, 8, 4);
            line->setSpacing(4);
            line->addWidget(new AppIconView(_chipIcons[i], 16, pillChip));
            line->addWidget(new AppText(_chips[i], TypeRole::labelMedium, pillChip));
            row->addWidget(pillChip);
        }
        column->addWidget(row);
    }
    auto *card = new AppCard(body, this);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

// An entry can carry a measured value, a manual percent, both or neither. Both are joined by the
// bullet, value first; with neither, the entry is labelled as a note.
QString GoalProgressHistory::summaryOf(const Goal &goal, const GoalProgressEntry &entry)
{
    QStringList parts;
    // Asks whether a value was recorded, not how large it is, so a recorded 0 is still shown.
    if (entry.numericValue()) {
        QString value = u"مقدار ثبت‌شده: "_s + goalValueText(*entry.numericValue());
        // The unit comes from the goal and not from the entry, so changing the goal's unit
        // relabels its older entries too.
        if (!goal.unit().isEmpty())
            value += u' ' + goal.unit();
        parts << value;
    }
    if (const std::optional<int> percent = entry.resultPercentage())
        parts << u"پیشرفت دستی: "_s + StringX::toPersianDigits(QString::number(*percent)) + u"٪"_s;
    return parts.isEmpty() ? u"یادداشت"_s : parts.join(u" • "_s);
}

GoalProgressHistory::GoalProgressHistory(Goal goal, int count, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-progress-history"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QList<GoalProgressEntry> &entries = goal.progressEntries();
    // The explicit hide keeps an empty history out of sight when the parent is shown, and no
    // summaries are recorded.
    if (entries.isEmpty()) {
        hide();
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *title = new AppText(u"آخرین ثبت‌های پیشرفت"_s, TypeRole::titleSmall, body);
    AppTextStyle titleStyle = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
    titleStyle.weight = 700;
    title->setTextStyle(titleStyle);
    column->addWidget(title);
    int shown = 0;
    // Reads from the end of the list: ten entries with a count of 3 show indexes 9, 8 and 7. A
    // shorter list ends the loop early, and a count of 0 leaves a card with just the title.
    for (auto it = entries.crbegin(); it != entries.crend() && shown < count; ++it, ++shown) {
        // A divider goes before each tile but the first, so none trails after the last.
        if (shown > 0) {
            auto *divider = new QFrame(body);
            divider->setFrameShape(QFrame::HLine);
            column->addWidget(divider);
        }
        auto *tile = new QWidget(body);
        auto *line = new QHBoxLayout(tile);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new AppIconView(u"schedule_rounded"_s, 20, tile), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        auto *summaryRow = new QHBoxLayout;
        const QString summary = summaryOf(goal, *it);
        _summaries << summary;
        summaryRow->addWidget(new AppText(summary, TypeRole::bodyMedium, tile), 1);
        auto *date = new AppText(DateFormatter::format(it->recordedAt()), TypeRole::labelSmall, tile);
        date->setMuted(true);
        summaryRow->addWidget(date);
        texts->addLayout(summaryRow);
        if (!it->note().isEmpty()) {
            auto *note = new AppText(it->note(), TypeRole::bodySmall, tile);
            note->setMuted(true);
            note->setWordWrap(true);
            texts->addWidget(note);
        }
        line->addLayout(texts, 1);
        column->addWidget(tile);
    }
    auto *card = new AppCard(body, this);
    card->setPadding(16);
    outer->addWidget(card);
}

} // namespace vevuvi
