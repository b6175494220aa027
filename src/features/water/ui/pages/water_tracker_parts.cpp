/*
 * Turns the day's water state into the texts, fill levels and cards of the water page. The
 * functions in water_tracker do the arithmetic on amounts, goal, glass size and clock; the widgets
 * below them lay out, paint and animate the results. Data flows one way: setters such as setState,
 * setValues and setIntakes take plain values, write the texts and hand the fills to animations
 * whose ticks repaint. Taps leave through callbacks given at construction. Layouts that depend on
 * width are chosen in resizeEvent and redone only when the choice changes.
 */
#include "features/water/ui/pages/water_tracker_parts.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water_weight/ui/busy_fade.h"
#include "features/water_weight/ui/water_painters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace water_tracker {

// Rounds to a whole number, then groups the absolute digits so that the sign takes no part in the
// grouping; the minus is put back afterwards and the digits turn Persian last.
QString formatNumber(double value)
{
    const double rounded = std::round(value);
    QString digits = QString::number(std::abs(rounded), 'f', 0);
    // Walks from the right so that an insertion shifts only digits already handled: seven digits
    // get a separator at 4, then at 1. Three digits or fewer skip the loop.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x066C));
    // Tests the rounded value, so -0.4 shows as 0 without a minus.
    if (rounded < 0)
        digits.prepend(u'-');
    return StringX::toPersianDigits(digits);
}

// How many glasses the goal needs, rounded up and kept within 1 to 16: with a 250 ml glass, 2000
// ml gives 8, 2100 gives 9 and 5000 gives 16 instead of 20. The glass size must be above zero.
int glassTotal(double goalMl, double glass)
{
    // The negated comparison also catches NaN, which must not reach the conversion to int.
    if (!(goalMl > 0))
        return 8;
    return std::clamp(int(std::ceil(goalMl / glass)), 1, 16);
}

// Counts full glasses only: 600 ml with a 250 ml glass is 2.4, so 2. The cap at total keeps the
// count within the glasses drawn when more is drunk than the goal.
int glassesFilled(double consumedMl, int total, double glass)
{
    return std::clamp(int(std::floor(consumedMl / glass)), 0, total);
}

// How full the glass at a zero-based index is when the glasses fill in turn. For 600 ml and a 250
// ml glass, indexes 0 and 1 give 1, index 2 gives 100 / 250 = 0.4, and index 3 would be -0.6 and
// is clamped to 0.
double glassFill(double consumedMl, int index, double glass)
{
    return std::clamp((consumedMl - index * glass) / glass, 0.0, 1.0);
}

// An empty list in the settings means the three default amounts; a longer one is cut to its first
// maxQuickAddButtons entries, in stored order.
QList<double> quickAddAmounts(const HydrationSettings &settings)
{
    if (settings.quickAddAmountsMl.isEmpty())
        return {250, 500, 1000};
    return settings.quickAddAmountsMl.mid(0, maxQuickAddButtons);
}

// The checks run in order of precedence: another day than today gives a dash, a reached goal wins
// over reminders being off, and only then is a time worked out. With a window from 8 to 22, a gap
// of 90 minutes and the last drink at 10:00, the text at 10:30 is 11:30.
QString nextDrinkText(const WaterMachineState &state, const DateTime &now)
{
    // Both dates are compared in local time, as one instant can fall on different days locally and
    // in UTC. No selected date counts as today.
    const DateTime shown = state.selectedDate.value_or(now).toLocal();
    const DateTime today = now.toLocal();
    if (shown.year() != today.year() || shown.month() != today.month() || shown.day() != today.day())
        return u"—"_s;
    if (state.waterProgress() >= 1)
        return u"کامل"_s;
    const HydrationSettings &settings = state.hydrationSettings;
    if (!settings.remindersEnabled)
        return u"خاموش"_s;
    // The window is built on today's local date, which the day check above has shown to be the
    // displayed date too.
    const DateTime start = DateTime::local(today.year(), today.month(), today.day(), settings.reminderStartHour);
    const DateTime end = DateTime::local(today.year(), today.month(), today.day(), settings.reminderEndHour);
    // The end hour is exclusive: from that moment on there is no next drink today.
    if (!now.isBefore(end))
        return u"—"_s;
    const auto gap = std::chrono::minutes(settings.minimumReminderGapMinutes);
    // Without entries the gap runs from the start of the window, so 8:00 with 90 minutes gives
    // 9:30.
    DateTime base = start;
    if (!state.waterEntries.isEmpty()) {
        // Searches for the latest drink, so the result does not depend on the order of the
        // entries.
        base = state.waterEntries.first().consumedAt;
        for (const WaterIntake &entry : state.waterEntries)
            if (!entry.consumedAt.isBefore(base))
                base = entry.consumedAt;
    }
    DateTime candidate = base.add(gap);
    // A drink long before the window counts as one at its start: 6:00 would give 7:30, which
    // becomes 9:30.
    if (candidate.isBefore(start))
        candidate = start.add(gap);
    // A time already reached is counted again from now: with the last drink at 10:00 and now at
    // 12:00, 11:30 becomes 13:30.
    if (!candidate.isAfter(now))
        candidate = now.add(gap);
    // A time at or past the end is not offered: a drink at 21:00 gives 22:30, which is outside a
    // window ending at 22, so a dash is shown.
    return candidate.isBefore(end) ? TimeFormatter::formatClock(candidate.toLocal()) : u"—"_s;
}

// Picks the tip from the local date alone, so it stays the same all day. With 31 slots a month and
// 372 a year, the seed grows by one from day to day and by a little more after a short month, so
// neighbouring days get different tips. For 10 May 2024 it is 752928 + 155 + 10 = 753093, which
// leaves 5.
int tipIndex(const DateTime &date)
{
    const DateTime local = date.toLocal();
    const qint64 seed = std::abs(qint64(local.year()) * 372 + local.month() * 31 + local.day());
    return int(seed % 7);
}

// Takes any index, negative ones included. The modulus here, the one in tipIndex and the length of
// the list must stay equal: an eighth tip would not be shown while they are 7.
QString tip(int index)
{
    static const QStringList tips{
        u"به‌جای جبران یکباره، آب را آرام در طول روز پخش کن."_s,
        u"یک لیوان یا بطری مشخص، ثبت مقدار آب را ساده‌تر می‌کند."_s,
        u"لازم نیست هر بار مقدار بزرگی بنوشی؛ ثبت‌های کوچک هم حساب می‌شوند."_s,
        u"هدف روزانه برای کمک به پیوستگی است، نه ایجاد فشار یا حس شکست."_s,
        u"قرار دادن آب در دسترس، اصطکاک این عادت ساده را کمتر می‌کند."_s,
        u"به الگوی روز خودت توجه کن؛ بهترین برنامه، برنامه‌ای است که قابل ادامه باشد."_s,
        u"ثبت آب قرار است سریع باشد؛ چند ثانیه کافی است و بعد به روزت برگرد."_s,
    };
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // modulo: -1 becomes 6.
    return tips.value(((index % 7) + 7) % 7);
}

} // namespace water_tracker

namespace {

// Unlike formatNumber, puts no separators between the thousands.
QString persianWhole(double value)
{
    return StringX::toPersianDigits(QString::number(std::round(value), 'f', 0));
}

// Keeps Western digits, for the names read out by assistive tools; the visible texts use Persian
// ones.
QString westernWhole(double value)
{
    return QString::number(std::round(value), 'f', 0);
}

AppCard *glassCard(QWidget *content, int padding = 16)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(padding);
    return card;
}

// A rounded square (a circle with radius = side / 2) holding an icon in the primary colour.
class Badge final : public QWidget {
public:
    Badge(const QString &icon, int side, double iconSize, double radius, bool ringed) : _radius(radius), _ringed(ringed)
    {
        setFixedSize(side, side);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new AppIconView(icon, iconSize);
        view->setColor(schemeOf(this).primary);
        layout->addWidget(view, 0, Qt::AlignCenter);
    }

protected:
    // Reads the scheme at paint time, so the background follows the theme that holds when it is
    // drawn.
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (_ringed) {
            painter.setPen(QPen(scheme.primary, 1));
            painter.setBrush(withOpacity(scheme.surface, 0.76));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(scheme.primary, 0.12));
        }
        // The half-pixel inset keeps the one-pixel ring inside the widget; drawn on the edge
        // itself, half of the stroke would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    double _radius;
    bool _ringed;
};

// The corner radius follows the side, so a tile of 36 gets corners of 12.
QWidget *iconTile(const QString &icon, int side, double iconSize)
{
    return new Badge(icon, side, iconSize, side / 3.0, false);
}

// A capsule behind a text. The radius is half of the current height, so the ends stay round when
// the font changes the height.
class Pill final : public QWidget {
public:
    explicit Pill(AppText *text)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 3, 10, 3);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(primaryContainerColor(this));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

// Fill and amount are separate animations with the same length and curve, both starting from 0, so
// the level and the number move together. Both are children of the widget and end with it.
AnimatedWaterReservoir::AnimatedWaterReservoir(QWidget *parent)
    : QWidget(parent),
      _fill(new AppAnimatedDouble(0, std::chrono::milliseconds(330), AppMotionCurves::standard(), this)),
      _ml(new AppAnimatedDouble(0, std::chrono::milliseconds(330), AppMotionCurves::standard(), this))
{
    setObjectName(u"waterReservoir"_s);
    setFixedHeight(222);
    setMinimumWidth(120);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    column->addStretch(1);
    column->addWidget(new Badge(u"water_drop_rounded"_s, 44, 22, 22, true), 0, Qt::AlignHCenter);
    _amount = appBoldText(water_tracker::formatNumber(0), TypeRole::displaySmall);
    _amount->setObjectName(u"waterReservoirAmount"_s);
    // Keeps the figure in left-to-right order inside the page's right-to-left text.
    _amount->setLayoutDirection(Qt::LeftToRight);
    _amount->setWordWrap(false);
    _amount->setMaxLines(1);
    _amount->setAlignment(Qt::AlignHCenter);
    column->addWidget(_amount);
    _unit = new AppText(waterUnit(), TypeRole::labelLarge);
    _unit->setAlignment(Qt::AlignHCenter);
    column->addWidget(_unit);
    column->addStretch(1);
    // A tick of the fill may carry the surface past the amount, so the text colour is checked
    // before the repaint. The other animation only rewrites the number.
    connect(_fill, &AppAnimatedDouble::valueChanged, this, [this] {
        followInk();
        update();
    });
    connect(_ml, &AppAnimatedDouble::valueChanged, this,
            [this](double ml) { _amount->setText(water_tracker::formatNumber(ml)); });
}

// The fill stops at 1 while the amount does not: 3000 ml of a 2000 ml goal shows a full tank and
// the whole 3000.
void AnimatedWaterReservoir::setValues(double progress, double consumedMl, double goalMl)
{
    _fill->setTarget(std::clamp(progress, 0.0, 1.0));
    _ml->setTarget(consumedMl);
    // Shows the value the animation holds now, not consumedMl, so that the number does not jump
    // ahead of its count.
    _amount->setText(water_tracker::formatNumber(_ml->value()));
    followInk();
    // The accessible name gets the final amounts at once, as the steps of the animation mean
    // nothing when read aloud.
    setAccessibleName(westernWhole(consumedMl) + u" میلی‌لیتر از "_s + westernWhole(goalMl)
                      + u" میلی‌لیتر آب امروز"_s);
    update();
}

void AnimatedWaterReservoir::setTankHeight(int height)
{
    setFixedHeight(height);
}

// The fill as drawn at this moment; while the animation runs it lies between the old and the new
// target.
double AnimatedWaterReservoir::shownFill() const
{
    return _fill->value();
}

// The surface level is computed from the size, so a resize can put the amount under water or above
// it without a change of fill.
void AnimatedWaterReservoir::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followInk();
}

// Gives the amount and its unit a colour that can be read on the water. Heights grow downwards, so
// with the surface at 100 and the amount's centre at 140 the text is under water and, in a dark
// theme, takes onPrimary. Above the surface, without a level or in a light theme, the override is
// cleared.
void AnimatedWaterReservoir::followInk()
{
    const AppColorScheme &scheme = schemeOf(this);
    const std::optional<double> level = reservoirWaveLevel(QSizeF(size()), _fill->value(), 0);
    const bool underWater = level && *level < _amount->geometry().center().y();
    const std::optional<QColor> ink =
        underWater && scheme.brightness == Brightness::dark ? std::optional(scheme.onPrimary) : std::nullopt;
    // Also called while painting: a colour set again would paint again.
    if (ink == _ink)
        return;
    _ink = ink;
    _amount->setColor(ink);
    _unit->setColor(ink);
}

void AnimatedWaterReservoir::paintEvent(QPaintEvent *)
{
    // The label's place and the theme can change without a call to setValues, so the colour is
    // checked once more before drawing.
    followInk();
    const AppColorScheme &scheme = schemeOf(this);
    const double fill = _fill->value();
    // The second input runs from 0 to pi along with the fill, so it comes to rest when the fill
    // does.
    ReservoirInputs inputs{fill,
                           std::numbers::pi * fill,
                           scheme.primary,
                           scheme.secondary,
                           scheme.surface,
                           scheme.outlineVariant,
                           scheme.brightness == Brightness::dark};
    QPainter painter(this);
    paintReservoir(painter, QSizeF(size()), inputs);
}

// The value stays empty until setValue is called; icon, label and caption are fixed here.
WaterMetricCard::WaterMetricCard(const QString &icon, const QString &label, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(iconTile(icon, 36, 20), 0, Qt::AlignHCenter);
    _value = appBoldText(QString(), TypeRole::titleLarge);
    _value->setLayoutDirection(Qt::LeftToRight);
    _value->setWordWrap(false);
    _value->setMaxLines(1);
    _value->setAlignment(Qt::AlignHCenter);
    column->addWidget(_value);
    auto *labelText = appBoldText(label, TypeRole::labelLarge);
    labelText->setAlignment(Qt::AlignHCenter);
    column->addWidget(labelText);
    auto *captionText = new AppText(caption, TypeRole::bodySmall);
    captionText->setMuted(true);
    captionText->setAlignment(Qt::AlignHCenter);
    captionText->setMaxLines(2);
    column->addWidget(captionText);
    // Takes up spare height at the bottom, so the texts stay at the top when a neighbour with a
    // longer caption makes the row taller.
    column->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content, 12));
}

void WaterMetricCard::setValue(const QString &value)
{
    _value->setText(value);
}

// Builds the reservoir and the two cards without placing them; the closing arrange call puts them
// into the grid, so it must come after all three exist.
HydrationHero::HydrationHero(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hydrationHero"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    _gridHost = new QWidget;
    _grid = new QGridLayout(_gridHost);
    _grid->setContentsMargins(0, 0, 0, 0);
    _reservoir = new AnimatedWaterReservoir;
    _glasses = new WaterMetricCard(u"water_drop_outlined"_s, u"لیوان"_s,
                                   u"بر پایه لیوان "_s + waterMillilitres(water_tracker::glassMl));
    _glasses->setObjectName(u"waterGlassesCard"_s);
    _next = new WaterMetricCard(u"schedule_rounded"_s, u"نوبت بعدی"_s, u"یادآوری آرام و اختیاری"_s);
    _next->setObjectName(u"waterNextDrinkCard"_s);
    column->addWidget(_gridHost);

    auto *goalRow = new QHBoxLayout;
    goalRow->setSpacing(10);
    goalRow->addStretch(1);
    _goal = new AppText(QString(), TypeRole::bodyMedium);
    _goal->setObjectName(u"waterGoalLine"_s);
    _goal->setWordWrap(false);
    goalRow->addWidget(_goal);
    _percent = appBoldText(QString(), TypeRole::labelLarge);
    _percent->setObjectName(u"waterPercent"_s);
    _percent->setWordWrap(false);
    _pill = new Pill(_percent);
    goalRow->addWidget(_pill);
    goalRow->addStretch(1);
    column->addLayout(goalRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content));
    arrange(false);
}

// Moves the same three widgets between two grids: side by side when wide, otherwise the reservoir
// across both columns with the cards below. Nothing is created again, so running animations go on.
void HydrationHero::arrange(bool wide)
{
    // The _arranged flag lets the first call through even when wide equals the starting value of
    // _wide; later calls do work only on a change.
    if (_arranged && wide == _wide)
        return;
    _arranged = true;
    _wide = wide;
    // Taking a widget out of a layout neither deletes nor hides it. The stretches are reset as
    // well, since column 0 would otherwise keep its share when going from narrow to wide.
    _grid->removeWidget(_reservoir);
    _grid->removeWidget(_glasses);
    _grid->removeWidget(_next);
    for (int c = 0; c < 3; ++c)
        _grid->setColumnStretch(c, 0);
    if (wide) {
        _grid->setHorizontalSpacing(12);
        _reservoir->setTankHeight(244);
        _glasses->setFixedWidth(112);
        _next->setFixedWidth(112);
        // Columns follow the layout direction: the glasses card stands at the start.
        _grid->addWidget(_glasses, 0, 0);
        _grid->addWidget(_reservoir, 0, 1);
        _grid->addWidget(_next, 0, 2);
        _grid->setColumnStretch(1, 1);
    } else {
        _grid->setHorizontalSpacing(10);
        _grid->setVerticalSpacing(10);
        _reservoir->setTankHeight(222);
        // The wide form fixed both the minimum and the maximum width at 112, so both must be
        // released or the cards would stay narrow.
        _glasses->setMinimumWidth(0);
        _glasses->setMaximumWidth(QWIDGETSIZE_MAX);
        _next->setMinimumWidth(0);
        _next->setMaximumWidth(QWIDGETSIZE_MAX);
        _grid->addWidget(_reservoir, 0, 0, 1, 2);
        _grid->addWidget(_glasses, 1, 0);
        _grid->addWidget(_next, 1, 1);
        _grid->setColumnStretch(0, 1);
        _grid->setColumnStretch(1, 1);
    }
}

// The wide form starts at a hero width of 532: 532 - 32 = 500, while 531 leaves 499.
void HydrationHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card's padding lies between the hero's edge and the space the reservoir block gets.
    arrange(event->size().width() - 32 >= 500);
}

// Spreads one state over the parts. The clock value is used only for the next drink; the rest
// comes from the state and its settings.
void HydrationHero::setState(const WaterMachineState &state, const DateTime &now)
{
    const double consumed = state.waterConsumedMl();
    const double goal = state.hydrationSettings.dailyGoalMl;
    const double progress = state.waterProgress();
    _reservoir->setValues(progress, consumed, goal);
    // Full glasses without an upper cap, unlike the strip: with a 250 ml glass, 4500 ml shows 18
    // here while the strip ends at 16.
    _glasses->setValue(StringX::toPersianDigits(QString::number(int(std::floor(consumed / water_tracker::glassMl)))));
    _next->setValue(water_tracker::nextDrinkText(state, now));
    _goal->setText(u"از "_s + water_tracker::formatNumber(goal) + u" میلی‌لیتر هدف روزانه"_s);
    _percent->setText(persianWhole(progress * 100) + u"٪"_s);
}

// The animation starts at the given fill, so a new glass appears at its level instead of filling
// up from empty.
MiniWaterGlass::MiniWaterGlass(double fill, QWidget *parent)
    : QWidget(parent),
      _target(fill),
      _shown(new AppAnimatedDouble(fill, AppMotionDurations::standard, AppMotionCurves::standard(), this))
{
    setFixedSize(40, 54);
    connect(_shown, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
    setFill(fill);
}

// Name and target change at once while the drawn level follows by animation. The thresholds near 0
// and 1 absorb rounding in the division, so a fill of 0.9995 is still named full.
void MiniWaterGlass::setFill(double fill)
{
    _target = std::clamp(fill, 0.0, 1.0);
    _shown->setTarget(_target);
    setAccessibleName(_target >= 0.999 ? u"لیوان کامل"_s
                                       : (_target > 0.001 ? u"لیوان نیمه‌پر"_s : u"لیوان خالی"_s));
    update();
}

void MiniWaterGlass::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    paintMiniGlass(painter, QSizeF(size()),
                   MiniGlassInputs{_shown->value(), scheme.primary, scheme.secondary, scheme.outline,
                                   scheme.surfaceContainerHighest.value_or(scheme.surface)});
}

WaterGlassesStrip::WaterGlassesStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"waterGlassesStrip"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"لیوان‌های امروز"_s, TypeRole::titleSmall), 1);
    _count = appBoldText(QString(), TypeRole::labelLarge);
    _count->setObjectName(u"waterGlassesCount"_s);
    _count->setWordWrap(false);
    header->addWidget(new Pill(_count));
    column->addLayout(header);

    _row = new QWidget;
    _rowLayout = new QHBoxLayout(_row);
    _rowLayout->setContentsMargins(0, 0, 0, 0);
    _rowLayout->setSpacing(8);
    // The trailing stretch keeps the glasses together at the start; setValues inserts new cells in
    // front of it.
    _rowLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the row fill the viewport when the glasses fit, while a longer row scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(78 + 8);
    scroll->setWidget(_row);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the background filling of the row on; otherwise the
    // row would cover the card.
    _row->setAutoFillBackground(false);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    column->addWidget(scroll);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content));
}

// Brings the number of cells in line with the goal, then updates them all. For 600 ml of 2000 with
// a 250 ml glass the header shows 2 of 8 and the third glass is filled to 0.4. The entries of
// _glasses and _numbers at one index belong to the same cell.
void WaterGlassesStrip::setValues(double consumedMl, double goalMl, double glass)
{
    const int total = water_tracker::glassTotal(goalMl, glass);
    const int filled = water_tracker::glassesFilled(consumedMl, total, glass);
    _count->setText(StringX::toPersianDigits(QString::number(filled)) + u" از "_s
                    + StringX::toPersianDigits(QString::number(total)));
    // Removes surplus cells from the end, so the remaining ones keep their index and number.
    // Deleting the cell also deletes its glass and number, so both lists drop their pointers
    // first.
    while (_glasses.size() > total) {
        QWidget *cell = _glasses.takeLast()->parentWidget();
        _numbers.removeLast();
        delete cell;
    }
    const AppColorScheme &scheme = schemeOf(this);
    // Indexes run from 0 while the visible numbers start at 1. Inserting at the index keeps the
    // cell before the stretch.
    while (_glasses.size() < total) {
        const int index = int(_glasses.size());
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        auto *glassView = new MiniWaterGlass(water_tracker::glassFill(consumedMl, index, glass), cell);
        cellLayout->addWidget(glassView, 0, Qt::AlignHCenter);
        auto *number = new AppText(StringX::toPersianDigits(QString::number(index + 1)), TypeRole::labelMedium);
        number->setAlignment(Qt::AlignHCenter);
        cellLayout->addWidget(number);
        _rowLayout->insertWidget(index, cell);
        _glasses.append(glassView);
        _numbers.append(number);
    }
    // Covers old and new cells alike. Only a full glass has a bold 700 number, but a partly filled
    // one already has the primary colour.
    for (int i = 0; i < total; ++i) {
        const double fill = water_tracker::glassFill(consumedMl, i, glass);
        _glasses[i]->setFill(fill);
        AppTextStyle style = _numbers[i]->effectiveStyle();
        style.weight = fill >= 0.999 ? 700 : 600;
        // Drops the colour copied with the effective style and leaves the choice to setColor
        // below.
        style.color = std::nullopt;
        _numbers[i]->setTextStyle(style);
        _numbers[i]->setColor(fill > 0 ? scheme.primary : mutedColor(this));
    }
}

// Only the header is filled here; the grid stays empty until setAmounts brings the amounts. The
// callbacks may be empty and are checked when tapped.
WaterQuickAddPanel::WaterQuickAddPanel(Actions actions, QWidget *parent) : QWidget(parent), _actions(std::move(actions))
{
    setObjectName(u"waterQuickAddPanel"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"میانبر اضافه کردن"_s, TypeRole::titleSmall), 1);
    _edit = new AppIconButton(u"tune_rounded"_s, u"ویرایش میانبر‌ها"_s, [this] {
        if (_actions.editAmounts)
            _actions.editAmounts();
    });
    header->addWidget(_edit);
    _custom = new AppTextButton(u"مقدار دیگر"_s, [this] {
        if (_actions.custom)
            _actions.custom();
    });
    _custom->setFullWidth(false);
    header->addWidget(_custom);
    column->addLayout(header);
    _grid = new QWidget;
    auto *grid = new QGridLayout(_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(9);
    column->addWidget(_grid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content));
}

// A rebuild deletes the buttons, so an unchanged list leaves them in place, along with any fade
// still running on them.
void WaterQuickAddPanel::setAmounts(const QList<double> &amountsMl)
{
    if (amountsMl == _amounts && !_buttons.isEmpty())
        return;
    _amounts = amountsMl;
    rebuild();
}

// Blocks the header controls and the amount buttons together. The fade is a direct child of its
// button and is looked up there, as the panel keeps no pointer to it.
void WaterQuickAddPanel::setBusy(bool busy)
{
    _busy = busy;
    _edit->setEnabled(!busy);
    _custom->setEnabled(!busy);
    for (AppCard *button : _buttons) {
        button->setEnabled(!busy);
        if (auto *fade = button->findChild<BusyFade *>(QString(), Qt::FindDirectChildrenOnly))
            fade->setDimmed(busy);
    }
}

// The 32 is the card's padding on both sides. Three columns start at a panel width of 422: 422 -
// 32 = 390, while 421 leaves 389 and gives two.
void WaterQuickAddPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int columns = event->size().width() - 32 < 390 ? 2 : 3;
    if (columns != _columns) {
        _columns = columns;
        rebuild();
    }
}

// Replaces all buttons for the current amounts and column count. Deleting a widget also takes it
// out of the grid, so the cells are free for the new ones; the list is cleared before anything can
// use the old pointers.
void WaterQuickAddPanel::rebuild()
{
    auto *grid = static_cast<QGridLayout *>(_grid->layout());
    for (AppCard *button : _buttons)
        delete button;
    _buttons.clear();
    // Sets all three columns, as the third would keep its share of the width after a change from
    // three to two.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, c < _columns ? 1 : 0);
    const AppColorScheme &scheme = schemeOf(this);
    for (qsizetype i = 0; i < _amounts.size(); ++i) {
        const double amount = _amounts[i];
        auto *content = new QWidget;
        // With the card's padding of 12 above and below, the button is at least 72 high.
        content->setMinimumHeight(72 - 24);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto *icon = new AppIconView(amount >= 900 ? u"water_drop_rounded"_s : u"water_drop_outlined"_s, 22);
        icon->setObjectName(u"waterQuickAddIcon"_s);
        icon->setColor(scheme.primary);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto *value = appBoldText(u"+"_s + persianWhole(amount), TypeRole::titleSmall);
        value->setLayoutDirection(Qt::LeftToRight);
        value->setWordWrap(false);
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        auto *unit = new AppText(waterUnit(), TypeRole::labelSmall);
        unit->setMuted(true);
        unit->setAlignment(Qt::AlignHCenter);
        column->addWidget(unit);
        auto *button = new AppCard(content);
        button->setObjectName(u"waterQuickAddButton"_s);
        button->setRadius(18);
        button->setPadding(12);
        button->setSemanticsLabel(u"افزودن "_s + westernWhole(amount) + u" میلی‌لیتر آب"_s);
        // The amount is captured by value, so the button does not depend on _amounts later. The
        // busy flag is read at the moment of the tap.
        button->setOnTap([this, amount] {
            if (!_busy && _actions.add)
                _actions.add(amount);
        });
        new BusyFade(button, 0.55, std::chrono::milliseconds(150), _busy);
        // Fills row by row: with three columns, index 4 goes to row 1, column 1.
        grid->addWidget(button, int(i) / _columns, int(i) % _columns);
        _buttons.append(button);
    }
    // New buttons start out enabled, so a rebuild during a running operation must block them
    // again.
    setBusy(_busy);
}

WaterRecentHistoryCard::WaterRecentHistoryCard(std::function<void()> viewAll, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"waterRecentHistory"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"آخرین ثبت‌ها"_s, TypeRole::titleSmall), 1);
    _all = new AppTextButton(u"همه"_s, std::move(viewAll));
    _all->setIconName(u"history_rounded"_s);
    _all->setFullWidth(false);
    header->addWidget(_all);
    column->addLayout(header);
    _rows = new QWidget;
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    _empty = new AppText(u"هنوز ثبت آبی وجود ندارد."_s, TypeRole::bodyMedium);
    _empty->setMuted(true);
    rows->addWidget(_empty);
    column->addWidget(_rows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content));
    // Takes the same path as later updates, so the card starts with the empty text and no rows.
    setIntakes({});
}

namespace {

// The newest `count` intakes, newest first; of two drunk at the same time the earlier in the
// list comes first. One pass over the list, nothing copied but the few kept.
QList<WaterIntake> newestOf(const QList<WaterIntake> &intakes, qsizetype count)
{
    // Holds pointers into the given list, which must stay unchanged until the copies are made
    // below. The extra place is for the moment when a new entry is in and the oldest is not yet
    // out. The count must be at least 1.
    QList<const WaterIntake *> kept;
    kept.reserve(count + 1);
    for (const WaterIntake &intake : intakes) {
        // Once full, skips an intake that is not newer than the oldest one kept. An equal time is
        // skipped too, which leaves the place to the earlier entry of the list.
        if (kept.size() == count && !kept.back()->consumedAt.isBefore(intake.consumedAt))
            continue;
        // Finds the place in descending order, after entries of the same time. With 12:00, 10:00
        // and 9:00 kept, 11:00 goes to index 1 and 9:00 drops out.
        auto at = std::upper_bound(kept.begin(), kept.end(), &intake, [](const WaterIntake *a, const WaterIntake *b) {
            return b->consumedAt.isBefore(a->consumedAt);
        });
        kept.insert(at, &intake);
        if (kept.size() > count)
            kept.removeLast();
    }
    QList<WaterIntake> newest;
    newest.reserve(kept.size());
    for (const WaterIntake *intake : kept)
        newest.append(*intake);
    return newest;
}

} // namespace

// Builds rows up to the index on first use and keeps them for later updates. The reference points
// into _rowViews, so it holds only until another call appends a row.
WaterRecentHistoryCard::Row &WaterRecentHistoryCard::row(qsizetype index)
{
    while (_rowViews.size() <= index) {
        auto *widget = new QWidget;
        auto *line = new QHBoxLayout(widget);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(10);
        auto *icon = new AppIconView(u"water_drop_rounded"_s, 20);
        icon->setColor(schemeOf(this).primary);
        line->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *amount = appBoldText(QString(), TypeRole::bodyMedium);
        texts->addWidget(amount);
        auto *when = new AppText(QString(), TypeRole::bodySmall);
        when->setMuted(true);
        texts->addWidget(when);
        line->addLayout(texts, 1);
        static_cast<QVBoxLayout *>(_rows->layout())->addWidget(widget);
        _rowViews.append(Row{widget, amount, when});
    }
    return _rowViews[index];
}

// Rewrites the texts of the newest three and reuses their row widgets. Going from three intakes to
// one hides the other two rows, which keep their old texts.
void WaterRecentHistoryCard::setIntakes(const QList<WaterIntake> &intakes)
{
    const QList<WaterIntake> newest = newestOf(intakes, 3);
    for (qsizetype i = 0; i < newest.size(); ++i) {
        // A text set again as it is changes nothing.
        Row &shown = row(i);
        const WaterIntake &intake = newest[i];
        shown.amount->setText(waterMillilitres(intake.amountMl));
        const DateTime at = intake.consumedAt.toLocal();
        shown.when->setText(DateFormatter::format(at, AppDateFormatStyle::compact) + u" • "_s
                            + TimeFormatter::formatClock(at));
    }
    // Visibility depends only on the number of rows, so it is left alone when just the contents
    // changed.
    if (newest.size() == _shownRows)
        return;
    _shownRows = newest.size();
    for (qsizetype i = 0; i < _rowViews.size(); ++i)
        _rowViews[i].widget->setVisible(i < _shownRows);
    _empty->setVisible(_shownRows == 0);
}

// Reads only the rows on show, since hidden ones may still hold texts of an earlier list.
QStringList WaterRecentHistoryCard::rowTexts() const
{
    QStringList texts;
    for (qsizetype i = 0; i < _shownRows; ++i)
        texts << _rowViews[i].amount->text();
    return texts;
}

// The tip text is empty until setDate is called.
DailyHydrationTip::DailyHydrationTip(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"dailyHydrationTip"_s);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new Badge(u"spa_rounded"_s, 44, 22, 22, false), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(appBoldText(u"نکته امروز"_s, TypeRole::titleSmall));
    _tip = appWrappedText(QString(), TypeRole::bodyMedium);
    _tip->setObjectName(u"dailyHydrationTipText"_s);
    texts->addWidget(_tip);
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(glassCard(content));
}

void DailyHydrationTip::setDate(const DateTime &date)
{
    _tip->setText(water_tracker::tip(water_tracker::tipIndex(date)));
}

} // namespace vevuvi
