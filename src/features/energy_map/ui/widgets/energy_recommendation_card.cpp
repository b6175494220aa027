/*
 * Shows the current energy level as a ring with a number, next to the advice, the fatigue and a
 * note. setState() is the way in for data: it writes the texts and the number at once and gives
 * the ring's share to an animated value. Each step of that animation comes back through
 * valueChanged, which stores the share in the ring and repaints it.
 */
#include "features/energy_map/ui/widgets/energy_recommendation_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Paints what the card has put in its two fields. Setting them doesn't repaint, so the card calls
// update() after each write.
class EnergyRecommendationCard::Ring final : public QWidget {
public:
    explicit Ring(QWidget *parent) : QWidget(parent) { setFixedSize(72, 72); }

    double fill = 0;
    int level = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset is half the 8 pixel pen, so the stroke reaches the edge of the 72 pixel square
        // without being cut off.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        QColor track = scheme.primary;
        track.setAlphaF(0.16);
        p.setPen(QPen(track, 8));
        p.drawEllipse(box);
        p.setPen(QPen(scheme.primary, 8, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, from three o'clock and anticlockwise. 90 *
        // 16 starts at the top and the minus sign runs clockwise: a fill of 0.5 gives -2880, half
        // a turn.
        p.drawArc(box, 90 * 16, -int(std::clamp(fill, 0.0, 1.0) * 360 * 16));
        QFont f = font();
        f.setPixelSize(22);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(scheme.onSurface);
        p.drawText(rect(), Qt::AlignCenter, StringX::toPersianDigits(QString::number(level)));
    }
};

EnergyRecommendationCard::EnergyRecommendationCard(const CurrentEnergyState &state, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"energy-recommendation-card"_s);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    _ring = new Ring(content);
    row->addWidget(_ring, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new AppText(u"انرژی فعلی"_s, TypeRole::titleMedium));
    _advice = new AppText(QString(), TypeRole::bodyMedium);
    texts->addWidget(_advice);
    _fatigue = new AppText(QString(), TypeRole::bodySmall);
    texts->addWidget(_fatigue);
    _note = new AppText(QString(), TypeRole::bodySmall);
    _note->setMuted(true);
    texts->addWidget(_note);
    row->addLayout(texts, 1);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    _fill = new AppAnimatedDouble(0, std::chrono::milliseconds(260), QEasingCurve::OutCubic, this);
    connect(_fill, &AppAnimatedDouble::valueChanged, this, [this](double v) {
        _ring->fill = v;
        _ring->update();
    });
    // Comes last, because setState() uses the ring, the texts and the animation made above.
    setState(state);
}

void EnergyRecommendationCard::setState(const CurrentEnergyState &state)
{
    _ring->level = state.level;
    // Level 7 aims at 0.7. Level 12 is held at a full ring, though the number inside still reads
    // 12.
    _fill->setTarget(std::clamp(state.level / 10.0, 0.0, 1.0));
    _ring->fill = _fill->value();
    _ring->update();
    _advice->setText(state.advice);
    _fatigue->setText(u"خستگی: "_s + StringX::toPersianNumberText(QString::number(state.fatigue, 'f', 1))
                      + u" از ۱۰"_s);
    const bool hasNote = !state.contextNotes.isEmpty();
    // The first note is shown and further ones are left out; with none the line is hidden and
    // takes no space.
    _note->setVisible(hasNote);
    _note->setText(hasNote ? state.contextNotes.first() : QString());
}

// Gives the animation's present value, which can differ from the target set last.
double EnergyRecommendationCard::shownFill() const
{
    return _fill->value();
}

} // namespace vevuvi
