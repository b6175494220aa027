/*
 * Builds the panels of the life overview: the list of changes against the previous range, a
 * section heading and a card with two navigation buttons. LifeChangesPanel is the one whose
 * content changes after construction: setTrendSignals drops what it showed and builds new
 * LifeTrendSignalCards, or a single notice when the list is empty. The other widgets take their
 * texts in the constructor and offer no setter, so showing different content means creating a new
 * widget.
 */
#include "features/analytics/ui/widgets/life_overview_panels.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace life_look;

// The icon square starts without a parent and becomes a child of content once it joins the row,
// which is the layout of content. The two texts are moved to content the same way when their
// column is added to that row.
LifeTrendSignalCard::LifeTrendSignalCard(const LifeTrendSignal &signal, QWidget *parent)
    : QWidget(parent),
      _icon(new IconSquare(42, 13, 22)),
      _title(boldText(signal.title, TypeRole::titleSmall, this)),
      _message(bodyText(signal.body, 1.65, this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new AppCard(nullptr, this);
    card->setPadding(14);
    outer->addWidget(card);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const AppColorScheme &scheme = schemeOf(this);
    _icon->set(iconFor(signal.kind), scheme.onSecondaryContainer, withAlpha(scheme.secondaryContainer, 0.7));
    // Top alignment keeps the icon level with the title when the message wraps over several lines;
    // the text column has the only stretch and takes the remaining width.
    row->addWidget(_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(_title);
    texts->addWidget(_message);
    row->addLayout(texts, 1);
    card->setChild(content);
}

QString LifeTrendSignalCard::iconFor(LifeTrendSignalKind kind)
{
    switch (kind) {
    case LifeTrendSignalKind::start:
        return u"wb_sunny_rounded"_s;
    case LifeTrendSignalKind::increase:
        return u"trending_up_rounded"_s;
    case LifeTrendSignalKind::decrease:
        return u"trending_down_rounded"_s;
    case LifeTrendSignalKind::information:
        return u"auto_awesome_rounded"_s;
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    // Without a default label, compilers can warn when a new kind is added but not handled here.
    case LifeTrendSignalKind::flat:
        break;
    }
    return u"trending_flat_rounded"_s;
}

QString LifeTrendSignalCard::title() const
{
    return _title->text();
}

QString LifeTrendSignalCard::message() const
{
    return _message->text();
}

QString LifeTrendSignalCard::iconName() const
{
    return _icon->iconName();
}

LifeChangesPanel::LifeChangesPanel(QWidget *parent) : QWidget(parent), _list(new QVBoxLayout)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(boldText(u"تغییرات این بازه"_s, TypeRole::titleLarge, this));
    column->addWidget(noteText(u"مقایسه با بازه قبل؛ تغییر نکردن هم یک نتیجه معتبر است."_s, std::nullopt, this));
    _list->setSpacing(10);
    column->addLayout(_list);
    // Puts the panel into its empty state at once, so the notice stands under the heading until
    // the first real signals arrive.
    setTrendSignals({});
}

// Replaces the whole content, so calling it again with the same list is harmless but rebuilds the
// widgets. Afterwards either _cards has entries or _empty is set, never both.
void LifeChangesPanel::setTrendSignals(const QList<LifeTrendSignal> &trendSignals)
{
    // Deleting a widget also takes it out of its layout, so _list needs no separate removal.
    // Pointers obtained earlier from signalCards() dangle after this.
    qDeleteAll(_cards);
    _cards.clear();
    delete _empty;
    _empty = nullptr;
    // The text lives inside the notice card and was deleted with it; emptyText() tests this
    // pointer, so it must not keep the old address.
    _emptyText = nullptr;
    if (trendSignals.isEmpty()) {
        QBoxLayout *column = nullptr;
        AppCard *card = cardWithColumn(&column, 0, this);
        _emptyText = bodyText(u"هنوز داده کافی برای مقایسه این بازه وجود ندارد."_s, 1.5, card);
        column->addWidget(_emptyText);
        _empty = card;
        _list->addWidget(card);
        return;
    }
    // Signals after the fifth are dropped in list order, so the caller must put the important ones
    // first: 7 signals give cards for indexes 0 to 4.
    for (qsizetype i = 0; i < std::min<qsizetype>(trendSignals.size(), 5); ++i) {
        auto *card = new LifeTrendSignalCard(trendSignals[i], this);
        _list->addWidget(card);
        _cards.append(card);
    }
}

QString LifeChangesPanel::emptyText() const
{
    return _emptyText ? _emptyText->text() : QString();
}

LifeSectionIntro::LifeSectionIntro(const QString &icon, const QString &title, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *iconView = new AppIconView(icon, 26, this);
    iconView->setColor(schemeOf(this).primary);
    row->addWidget(iconView, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(boldText(title, TypeRole::titleLarge, this));
    texts->addWidget(noteText(text, 1.5, this));
    row->addLayout(texts, 1);
}

// With a null parent the caller owns the returned widget until it is added to a layout or given a
// parent.
LifeSectionIntro *LifeSectionIntro::deeperLook(QWidget *parent)
{
    return new LifeSectionIntro(u"insights_outlined"_s, u"کاوش عمیق‌تر"_s,
                                u"روی هر کارت بالا بزن تا صفحه جزئیات همان شاخص با نمودار بزرگ، مقایسه با بازه قبل و "
                                u"تحلیل‌های اختصاصی باز شود."_s,
                                parent);
}

// The callbacks are moved into the buttons, so this card keeps no copy. Whatever they capture must
// live as long as the buttons can be pressed.
LifeLegacyDetailsCard::LifeLegacyDetailsCard(std::function<void()> openCorrelations, std::function<void()> openReport,
                                             QWidget *parent)
    : QWidget(parent),
      _correlations(new AppButton(AppButtonVariant::secondary, u"ارتباط‌ها"_s, std::move(openCorrelations))),
      _report(new AppButton(AppButtonVariant::primary, u"گزارش کامل"_s, std::move(openReport)))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QBoxLayout *column = nullptr;
    AppCard *card = cardWithColumn(&column, 10, this);
    outer->addWidget(card);
    column->addWidget(boldText(u"جزئیات بیشتر"_s, TypeRole::titleSmall, card));
    column->addWidget(noteText(
        u"اگر جزئیات عددی بیشتری می‌خواهی، گزارش کامل و ارتباط‌های ثبت‌شده را از اینجا ببین."_s,
        1.55, card));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    _correlations->setIconName(u"scatter_plot_rounded"_s);
    _report->setIconName(u"receipt_long_outlined"_s);
    const AppColorScheme &scheme = schemeOf(this);
    _report->setColors(scheme.secondaryContainer, scheme.onSecondaryContainer);
    // Equal stretch shares the row evenly between the two buttons, whatever the length of their
    // labels.
    buttons->addWidget(_correlations, 1);
    buttons->addWidget(_report, 1);
    column->addLayout(buttons);
}

} // namespace vevuvi
