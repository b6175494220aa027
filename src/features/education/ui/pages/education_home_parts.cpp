/*
 * Paints the small widgets of the education home and hands each out through a factory function as
 * a plain QWidget, so the classes stay private to this file. The factories set no parent; the
 * caller has to place the result. The ring and the bars are replaced when the page rebuilds, so
 * they write their animated values into storage the caller passes as `shown`, and the next
 * instance starts from there. That storage must outlive the widgets, since their callbacks write
 * through the raw pointer.
 */
#include "features/education/ui/pages/education_home_parts.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "features/education/ui/education_look.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::education_home {

QColor calmPrimary(const QWidget *context)
{
    return DideroZeduPalette::of(context).primary;
}

namespace {

// A pill tinted with the highest surface colour, an icon and a label.
class HeroChip final : public QWidget {
public:
    HeroChip(QString icon, QString label) : _icon(std::move(icon)), _label(std::move(label))
    {
        setFixedHeight(32);
        setMinimumWidth(sizeHint().width());
    }
    QSize sizeHint() const override
    {
        QFont f = font();
        f.setPixelSize(13);
        // The 48 covers the 32 before the text (margin, 16 px icon, gap) and 16 after it. A label
        // 100 px wide gives 148, and paintEvent() then has 148 - 42 = 106 px for it.
        return QSize(static_cast<int>(QFontMetricsF(f).horizontalAdvance(_label)) + 48, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        QPainterPath path;
        // The radius is half the fixed height of 32, which makes the ends round.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(path, withOpacity(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.45));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        AppIcons::paint(p, QRectF(rtl ? width() - 28 : 10, 8, 16, 16), _icon, scheme.primary);
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(scheme.onSurface);
        p.drawText(rtl ? QRectF(10, 0, width() - 42, height()) : QRectF(32, 0, width() - 42, height()),
                   Qt::AlignVCenter | Qt::AlignLeading, _label);
    }

private:
    QString _icon;
    QString _label;
};

// The share of the week's seven days with activity, as a ring run clockwise from the top. A new
// share moves from the one on screen (`shown`, kept by the page across rebuilds).
class WeeklyRhythmRing final : public QWidget {
public:
    WeeklyRhythmRing(int activeDays, double *shown) : _days(activeDays), _shown(shown)
    {
        setFixedSize(70, 70);
        const double target = std::clamp(activeDays / 7.0, 0.0, 1.0);
        // A kept share is the starting point; a negative one means nothing was shown yet, so the
        // ring stands at its target without moving. With 3/7 kept and 4 active days it runs from
        // about 0.43 to 0.57. `shown` is dereferenced here, so it must not be null.
        _value = new AppAnimatedDouble(*shown >= 0 ? *shown : target, AppMotionDurations::standard,
                                       AppMotionCurves::emphasizedDecelerate(), this);
        connect(_value, &AppAnimatedDouble::valueChanged, this, [this](double v) {
            *_shown = v;
            update();
        });
        _value->setTarget(target);
        *_shown = _value->value();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
        QPen track(withOpacity(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.5), 7);
        p.setPen(track);
        p.drawEllipse(box);
        const double value = std::clamp(_value->value(), 0.0, 1.0);
        if (value > 0) {
            QPen arc(calmPrimary(this), 7);
            arc.setCapStyle(Qt::RoundCap);
            p.setPen(arc);
            // Qt counts arcs in sixteenths of a degree from three o'clock, anticlockwise when
            // positive. 90 * 16 is therefore the top, and the minus sign runs it clockwise: 3 days
            // of 7 give -2469, about 154 degrees.
            p.drawArc(box, 90 * 16, -static_cast<int>(std::round(value * 360 * 16)));
        }
        p.setPen(scheme.onSurface);
        QFont big = font();
        big.setPixelSize(18);
        big.setBold(true);
        p.setFont(big);
        // The number is the day count as given, so it changes at once while the arc is still
        // moving.
        p.drawText(QRectF(0, 14, width(), 24), Qt::AlignCenter, education_ui::number(_days));
        QFont small = font();
        small.setPixelSize(9);
        p.setFont(small);
        p.setPen(mutedColor(this));
        p.drawText(QRectF(0, 37, width(), 16), Qt::AlignCenter, u"روز از ۷ روز"_s);
    }

private:
    int _days;
    double *_shown;
    AppAnimatedDouble *_value;
};

// A tappable area around its content.
class TapArea final : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap) : _onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Dragging off the area before letting go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The timeline's dot in the course colour, joined to the next row's by a line.
class TimelineMarker final : public QWidget {
public:
    TimelineMarker(QColor colour, bool last) : _colour(colour), _last(last) { setFixedWidth(24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double cx = width() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_colour, 0.25));
        p.drawEllipse(QPointF(cx, 11), 8, 8);
        p.setBrush(_colour);
        p.drawEllipse(QPointF(cx, 11), 5.5, 5.5);
        // The line starts 1 px below the halo, which ends at 19, and is at most 46 long: a 60 px
        // row gets 40, a 100 px row 46.
        if (!_last)
            p.fillRect(QRectF(cx - 1, 20, 2, std::min(46.0, height() - 20.0)), withOpacity(_colour, 0.6));
    }

private:
    QColor _colour;
    bool _last;
};

// Seven bars of the home's week, oldest first in reading order.
class WeekBars final : public QWidget {
public:
    // Each day's ratio moves from the one on screen under the day's own key, so a new
    // week's bars start at their values; on first display they stand at them.
    WeekBars(QList<StudyDay> days, QHash<QString, double> *shown) : _days(std::move(days))
    {
        setFixedHeight(82);
        qint64 largest = 0;
        for (const StudyDay &day : _days)
            largest = std::max<qint64>(largest, minutesOf(day));
        for (const StudyDay &day : _days) {
            // Ratios are relative to the busiest day: 30 and 60 minutes give 0.5 and 1. A week
            // without a full minute gives 0 for each day and avoids dividing by zero.
            const double target =
                largest > 0 ? std::clamp(static_cast<double>(minutesOf(day)) / largest, 0.0, 1.0) : 0.0;
            const QString key = u"education-study-day-"_s + day.date.toLocal().toIso8601String().left(10);
            auto *ratio =
                new AppAnimatedDouble(shown && shown->contains(key) ? shown->value(key) : target,
                                      AppMotionDurations::standard, AppMotionCurves::emphasizedDecelerate(), this);
            connect(ratio, &AppAnimatedDouble::valueChanged, this, [this, shown, key](double v) {
                if (shown)
                    shown->insert(key, v);
                update();
            });
            // The starting value is stored at once, so a rebuild before any movement still finds
            // it. The target waits in _targets until showEvent().
            if (shown)
                shown->insert(key, ratio->value());
            // _ratios, _targets and _days are read by the same index, so they must grow together.
            _ratios.append(ratio);
            _targets.append(target);
        }
    }

    const QList<AppAnimatedDouble *> &ratios() const noexcept { return _ratios; }

protected:
    // The bars move once they are on screen.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        for (qsizetype i = 0; i < _ratios.size(); ++i)
            _ratios[i]->setTarget(_targets[i]);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const QColor primary = calmPrimary(this);
        const double w = width() / 7.0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        for (int i = 0; i < _days.size(); ++i) {
            // Right to left, the oldest day takes slot 6 at the right edge. The fixed 7 and 6
            // assume a list of at most seven days.
            const int slot = rtl ? 6 - i : i;
            const double cx = slot * w + w / 2;
            const double v = std::clamp(_ratios[i]->value(), 0.0, 1.0);
            QRectF bar;
            QColor colour;
            // A day with study is at least 10 px tall, so it stays distinct from the 6 px stub of
            // an empty day. Bars stand on y = 60, above the letters at 62: a ratio of 0.5 gives 34
            // px from 26 to 60, and a ratio of 1 gives 58 px from 2.
            if (minutesOf(_days[i]) > 0) {
                const double h = v * 48 + 10;
                bar = QRectF(cx - 5.5, 60 - h, 11, h);
                colour = withOpacity(primary, 0.35 + 0.5 * v);
            } else {
                bar = QRectF(cx - 5.5, 54, 11, 6);
                colour = scheme.surfaceContainerHighest.value_or(scheme.surface);
            }
            QPainterPath path;
            path.addRoundedRect(bar, 5.5, 5.5);
            p.fillPath(path, colour);
            p.setPen(mutedColor(this));
            p.drawText(QRectF(slot * w, 62, w, 20), Qt::AlignCenter,
                       education_ui::weekdayLetter(_days[i].date.toLocal().weekday()));
        }
    }

private:
    static qint64 minutesOf(const StudyDay &day)
    {
        // The cast drops seconds, so 59 seconds of study count as an empty day.
        return std::chrono::duration_cast<std::chrono::minutes>(day.study).count();
    }

    QList<AppAnimatedDouble *> _ratios;
    QList<double> _targets;
    QList<StudyDay> _days;
};

} // namespace

QWidget *heroChip(QString icon, QString label)
{
    return new HeroChip(std::move(icon), std::move(label));
}

QWidget *weeklyRhythmRing(int activeDays, double *shown)
{
    return new WeeklyRhythmRing(activeDays, shown);
}

QWidget *tapArea(std::function<void()> onTap)
{
    return new TapArea(std::move(onTap));
}

QWidget *timelineMarker(QColor colour, bool last)
{
    return new TimelineMarker(colour, last);
}

// `shown` may be null here, unlike for the ring; the bars then start at their targets and nothing
// is kept.
QWidget *weekBars(QList<StudyDay> days, QHash<QString, double> *shown)
{
    return new WeekBars(std::move(days), shown);
}

} // namespace vevuvi::education_home
