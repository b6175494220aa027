/*
 * Draws a fixed-size ring with a disc in its middle that shows the cycle day and a caption, and
 * also a bleeding label when bleeding is recorded. Callers go through setStatus(), which stores
 * the two inputs and derives the number, caption, label, colour target and accessible name from
 * them. The ring's colour is not stored as such: painter() mixes it from the palette and the
 * progress of the colour animation, and each animation step asks for a repaint. The number,
 * caption and label are child widgets laid out inside the disc, so the ring itself paints only the
 * two circles.
 */
#include "features/cycle_tracker/ui/cycle_ring.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CycleRing::cycleDayLabel = u"روز سیکل"_s;
const QString CycleRing::notStartedLabel = u"هنوز شروع نشده"_s;
const QString CycleRing::bleedingLabel = u"خونریزی ثبت‌شده"_s;

namespace {

constexpr int centreSide = 142;
constexpr std::chrono::milliseconds numberFade{190};

// The disc in the middle of the ring.
class RingCentre final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Fakes a soft shadow with three translucent ellipses, then covers them with the disc. The 4
    // pixel margin leaves room for the widest ellipse, which reaches 3 pixels out and 1 down.
    // Largest comes first, at a quarter, a third, then half of the dimmed alpha, so the overlap
    // darkens towards the disc's edge.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const DideroZeduPalette calm = DideroZeduPalette::of(this);
        const QRectF disc = QRectF(rect()).adjusted(4, 4, -4, -4);
        QColor shadow = calm.shadow;
        shadow.setAlphaF(shadow.alphaF() * 0.35f);
        for (int ring = 3; ring >= 1; --ring) {
            QColor layer = shadow;
            layer.setAlphaF(shadow.alphaF() / (ring + 1));
            painter.setPen(Qt::NoPen);
            painter.setBrush(layer);
            painter.drawEllipse(disc.translated(0, 1).adjusted(-ring, -ring, ring, ring));
        }
        painter.setBrush(withOpacity(scheme.surface, 0.74));
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.6), 1));
        painter.drawEllipse(disc);
    }
};

} // namespace

// The radius runs to the middle of the stroke. At the widget's side of 238 it is 238 / 2 - 18 =
// 101, so the 16 wide ring covers 93 to 109 and stays inside the widget.
double CycleRingPainter::radiusFor(QSizeF size)
{
    return std::min(size.width(), size.height()) / 2 - inset;
}

void CycleRingPainter::paint(QPainter &painter, QSizeF size) const
{
    const double r = radiusFor(size);
    const QPointF centre(size.width() / 2, size.height() / 2);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    painter.setRenderHint(QPainter::Antialiasing);
    // drawEllipse() would fill the circle with whatever brush the painter brought along.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(_track, trackWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(circle);
    // The whole circle from the top: the ring never shows progress, only its colour.
    painter.setPen(QPen(_ring, ringWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree: 90 * 16 is twelve o'clock, and the negative
    // span runs clockwise.
    painter.drawArc(circle, 90 * 16, -360 * 16);
}

CycleRing::CycleRing(QWidget *parent)
    : QWidget(parent), _colour(new AppMotionSelection(false, this)), _centre(new RingCentre(this))
{
    setObjectName(u"cycle-ring"_s);
    setFixedSize(CycleRingPainter::side, CycleRingPainter::side);
    auto *column = new QVBoxLayout(_centre);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    column->addStretch(1);
    // The number is keyed by its value: a new one cross-fades in.
    _numberSwitch = new AppAsyncStateSwitcher(_centre);
    _numberSwitch->setObjectName(u"cycle-ring-number-switch"_s);
    _numberSwitch->setFade(numberFade, AppMotionCurves::emphasizedDecelerate(),
                           AppMotionCurves::emphasizedAccelerate());
    _caption = new AppText(notStartedLabel, TypeRole::labelLarge);
    _caption->setObjectName(u"cycle-ring-caption"_s);
    _caption->setAlignment(Qt::AlignHCenter);
    _caption->setMuted(true);
    _bleedingText = new AppText(bleedingLabel, TypeRole::labelMedium);
    _bleedingText->setObjectName(u"cycle-ring-bleeding"_s);
    _bleedingText->setAlignment(Qt::AlignHCenter);
    _bleedingPresence = new AppMotionPresence(false, _bleedingText, _centre);
    column->addWidget(_numberSwitch);
    column->addWidget(_caption);
    column->addWidget(_bleedingPresence);
    column->addStretch(1);
    connect(_colour, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    // Qt holds back the resize event of a hidden widget until it is shown, so the centre gets its
    // place here as well.
    placeCentre();
    // Must come last, since it writes to every child made above.
    setStatus(std::nullopt, false);
}

void CycleRing::setStatus(std::optional<int> cycleDay, bool bleedingRecorded)
{
    _cycleDay = cycleDay;
    _bleeding = bleedingRecorded;
    const QString number = numberText();
    // The text doubles as the switcher's key. Going from day 4 to day 5 makes a new label and a
    // fade, while a change of bleeding alone on day 4 keeps the label. The QPointer turns null if
    // the label is destroyed, and then a new one is made even for an equal key.
    if (!_number || _numberSwitch->stateKey() != number) {
        _number = new AppText(number, TypeRole::displayMedium);
        _number->setObjectName(u"cycle-ring-number"_s);
        _number->setAlignment(Qt::AlignHCenter);
        _numberSwitch->setState(number, _number);
    }
    _caption->setText(captionText());
    _bleedingText->setColor(DideroZeduPalette::of(this).danger);
    _bleedingPresence->setPresent(bleedingRecorded);
    _colour->setSelected(bleedingRecorded);
    setAccessibleName(semanticsLabel());
    update();
}

QString CycleRing::numberText() const
{
    return _cycleDay ? StringX::persianNumber(*_cycleDay) : u"—"_s;
}

QString CycleRing::captionText() const
{
    return _cycleDay ? cycleDayLabel : notStartedLabel;
}

bool CycleRing::showsBleedingLabel() const
{
    return _bleedingPresence->isPresent();
}

QString CycleRing::semanticsLabel() const
{
    if (!_cycleDay)
        return u"هنوز تاریخ شروع پریود برای محاسبه روز سیکل ثبت نشده است."_s;
    const QString day = StringX::persianNumber(*_cycleDay);
    return _bleeding ? u"روز %1 سیکل؛ خونریزی ثبت شده است."_s.arg(day) : u"روز %1 سیکل."_s.arg(day);
}

CycleRingPainter CycleRing::painter() const
{
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    const AppColorScheme &scheme = schemeOf(this);
    return {lerpColor(calm.primary, calm.danger, _colour->progress()), withOpacity(scheme.outlineVariant, 0.28)};
}

void CycleRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The local painter hides the method of the same name, hence the explicit this.
    this->painter().paint(painter, size());
}

void CycleRing::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCentre();
}

// The bleeding label holds an explicit colour that has to be set again after a theme change. The
// ring needs nothing here, as painter() reads the palette at each paint.
void CycleRing::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _bleedingText->setColor(DideroZeduPalette::of(this).danger);
}

void CycleRing::placeCentre()
{
    // At a side of 238 the offset is (238 - 142) / 2 = 48 on both axes.
    _centre->setGeometry((width() - centreSide) / 2, (height() - centreSide) / 2, centreSide, centreSide);
}

} // namespace vevuvi
