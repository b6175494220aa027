/*
 * Builds one trip's card in a single pass in the constructor, from small helper widgets for the
 * icon tile, the icon lines, the pill, the dividers and the figures. The pill's wording and its
 * colour come from two static functions that test the trip in the same order, so a change to one
 * usually needs the same change in the other. The time is passed in and used only while building,
 * so a card keeps its pill until a new card replaces it. The helpers return widgets without a
 * parent, and the layouts they are added to take them over.
 */
#include "features/travel/ui/pages/trip_list_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/travel/ui/travel_formatters.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A plane over a faint landscape, in a rounded square.
class TripIconTile final : public QWidget {
public:
    explicit TripIconTile(int side) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The scheme is looked up in each paint instead of being stored, unlike the pill and
        // divider colours, which are settled when the card is built.
        const AppColorScheme &scheme = schemeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath tile;
        tile.addRoundedRect(r, 16, 16);
        // The clip must be set before the fills: the hill runs down to the square's bottom corners
        // and would otherwise paint over the rounding.
        p.setClipPath(tile);
        p.fillRect(r, primaryContainerColor(this));
        QPainterPath hill;
        hill.moveTo(0, r.height() * 0.78);
        hill.cubicTo(r.width() * 0.3, r.height() * 0.6, r.width() * 0.6, r.height() * 0.9, r.width(), r.height() * 0.7);
        hill.lineTo(r.width(), r.height());
        hill.lineTo(0, r.height());
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(scheme.primary, 0.16));
        p.drawPath(hill);
        const double icon = r.width() * 0.5;
        // Centred across, but 3 px above the middle, leaving more of the hill in view. In a 58 px
        // tile the icon is 29 px wide and sits at x 14.5, y 11.5.
        AppIcons::paint(p, QRectF((r.width() - icon) / 2, (r.height() - icon) / 2 - 3, icon, icon), u"flight_rounded"_s,
                        scheme.onPrimaryContainer);
    }
};

// A rounded pill of the tone's faint fill around a bold label.
class StatusPill final : public QWidget {
public:
    StatusPill(AppText *label, QColor tone) : _tone(tone)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 3, 10, 3);
        row->addWidget(label);
        // Maximum width stops the pill from growing past its label and margins, and Fixed height
        // keeps it at the layout's height.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_tone, 0.14));
        // A radius of half the height makes both ends semicircles at any label size; a pill 26 px
        // high gets a radius of 13.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor _tone;
};

QWidget *iconLine(const QString &icon, const QString &text, const QString &name)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *view = new AppIconView(icon, 16);
    row->addWidget(view);
    auto *label = new AppText(text, TypeRole::bodySmall);
    label->setObjectName(name);
    label->setMuted(true);
    label->setMaxLines(1);
    // The label takes all the width the icon leaves, and with one line at most a long destination
    // cannot make the card taller.
    row->addWidget(label, 1);
    return holder;
}

QWidget *metricView(const QString &icon, const QString &label, const QString &value)
{
    auto *holder = new QWidget;
    // Puts the figure into one phrase for assistive tools, caption first, since on screen the
    // value stands above its caption.
    holder->setAccessibleName(label + u": "_s + value);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new AppIconView(icon, 16), 0, Qt::AlignHCenter);
    auto *shown = appBoldText(value, TypeRole::labelLarge);
    shown->setObjectName(u"tripMetricValue"_s);
    shown->setAlignment(Qt::AlignHCenter);
    shown->setMaxLines(1);
    column->addWidget(shown);
    auto *caption = new AppText(label, TypeRole::labelSmall);
    caption->setMuted(true);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return holder;
}

// The line has no parent yet when its colour is needed, so the theme is read from the context
// widget instead.
QFrame *divider(Qt::Orientation orientation, const QWidget *context)
{
    auto *line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedSize(1, 28);
    // HexArgb keeps the alpha in the colour's text; the default name() would drop it and draw the
    // line fully opaque.
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(
        withOpacity(schemeOf(context).outlineVariant, 0.7).name(QColor::HexArgb)));
    return line;
}

} // namespace

// The order of the tests decides the text. Cancelled comes first, so a cancelled trip never reads
// as active or past whatever its dates. A trip starting today reads as today only if it is not
// already active. With days at -3 and neither active nor past there is no badge, and with days at
// 5 the formatter words the countdown.
std::optional<QString> TripListCard::badgeText(const Trip &trip, const DateTime &now)
{
    const int days = trip.daysUntilStart(now);
    if (trip.status == TripStatus::cancelled)
        return u"لغوشده"_s;
    if (trip.isActiveAt(now))
        return u"الان در سفر"_s;
    if (trip.isPastAt(now))
        return u"سفر گذشته"_s;
    if (days == 0)
        return u"امروز"_s;
    if (days < 0)
        return std::nullopt;
    return TravelFormatters::daysAhead(days);
}

// Follows the first three tests of badgeText, so text and colour agree. Accent covers what is
// left: today, a coming trip, and also a trip without a badge, for which the constructor never
// asks the tone.
TripListCard::Tone TripListCard::badgeTone(const Trip &trip, const DateTime &now)
{
    if (trip.status == TripStatus::cancelled)
        return Tone::cancelled;
    if (trip.isActiveAt(now))
        return Tone::active;
    if (trip.isPastAt(now))
        return Tone::past;
    return Tone::accent;
}

// The order matters, because the constructor pairs these entries with its icons by position. A
// budget of zero or less shows as a dash instead of an amount.
QList<std::pair<QString, QString>> TripListCard::metrics(const Trip &trip)
{
    return {{u"مدت"_s, TravelFormatters::days(trip.durationDays())},
            {u"همسفر"_s, StringX::persianNumber(trip.companionCount)},
            {u"بودجه"_s, trip.budgetAmount > 0 ? TravelFormatters::amount(trip.budgetAmount) : u"—"_s}};
}

TripListCard::TripListCard(Trip trip, DateTime now, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _trip(std::move(trip))
{
    // The id in the name tells the cards of a list apart. From here on the member is used, because
    // the parameter has been moved from.
    setObjectName(u"tripListCard:"_s + _trip.id);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *tile = new TripIconTile(58);
    tile->setObjectName(u"feature-icon:travel:"_s + _trip.id);
    // The icon and the title fly to the details' header as the trip opens.
    top->addWidget(new AppSharedElement(AppSharedElementTags::featureIcon(u"travel"_s, _trip.id), tile), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = appBoldText(_trip.title, TypeRole::titleMedium);
    title->setObjectName(u"tripCardTitle"_s);
    title->setMaxLines(1);
    texts->addWidget(new AppSharedElement(AppSharedElementTags::featureCard(u"travel-title"_s, _trip.id), title));
    texts->addWidget(iconLine(u"flag_rounded"_s, _trip.destination, u"tripCardDestination"_s));
    texts->addWidget(iconLine(u"calendar_month_rounded"_s, TravelFormatters::dateRange(_trip), u"tripCardDates"_s));
    top->addLayout(texts, 1);
    column->addLayout(top);
    // Without a text no pill is made and _badge stays null, which badge() relies on.
    if (const std::optional<QString> badge = badgeText(_trip, now)) {
        const AppColorScheme &scheme = schemeOf(this);
        QColor tone;
        switch (badgeTone(_trip, now)) {
        case Tone::cancelled:
            tone = scheme.error;
            break;
        case Tone::active:
            tone = scheme.tertiary;
            break;
        case Tone::past:
            tone = mutedColor(this);
            break;
        case Tone::accent:
            tone = scheme.primary;
            break;
        }
        _badge = appBoldText(*badge, TypeRole::labelMedium);
        _badge->setObjectName(u"tripCardBadge"_s);
        _badge->setColor(tone);
        // Leading alignment keeps the pill at its own width instead of stretching it across the
        // card, and it follows the layout direction, so in a right-to-left layout it sits on the
        // right.
        column->addWidget(new StatusPill(_badge, tone), 0, Qt::AlignLeading);
    }
    // Takes up spare height, so the figures stay at the bottom when the card is taller than its
    // content, for instance beside a card that has a pill.
    column->addStretch(1);
    column->addWidget(divider(Qt::Horizontal, this));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    // Must have an entry for each one in metrics(), in the same order; a fourth figure without a
    // fourth icon would index past the end.
    const QStringList icons = {u"timelapse_rounded"_s, u"groups_rounded"_s, u"account_balance_wallet_rounded"_s};
    const auto values = metrics(_trip);
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            figures->addWidget(divider(Qt::Vertical, this), 0, Qt::AlignVCenter);
        // Equal stretch gives the figures equal shares of the width, while the dividers between
        // them keep their 1 px.
        figures->addWidget(metricView(icons[i], values[i].first, values[i].second), 1);
    }
    column->addLayout(figures);

    _card = new AppCard(body);
    _card->setVariant(AppCardVariant::glass);
    _card->setRadius(22);
    _card->setPadding(14);
    _card->setSemanticsLabel(u"باز کردن سفر "_s + _trip.title);
    _card->setOnTap(std::move(onOpen));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
}

// Gives a null string when the card was built without a pill.
QString TripListCard::badge() const
{
    return _badge ? _badge->text() : QString();
}

} // namespace vevuvi
