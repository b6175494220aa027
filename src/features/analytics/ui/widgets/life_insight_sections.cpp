/*
 * Builds the connection, pattern and recommendation sections out of the life_look pieces. Each
 * section takes a whole data set through setData, deletes the widgets of the previous one and
 * creates new ones, so a pointer to a tile, card or label inside it holds only until the next
 * call. The tiles and cards lay themselves out once, in their constructors, from the item they are
 * given. Taps on connections and recommendations travel back through lambdas of the section, which
 * add the item concerned and call the handler passed to setData. Only the connections section
 * keeps its data, because expanding or collapsing rebuilds from it.
 */
#include "features/analytics/ui/widgets/life_insight_sections.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace life_look;

namespace {

// Empties a layout for good, nested layouts included. The widgets are deleted at once, not later,
// so this must not run while one of them is still handling an event.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // takeAt only detaches the item, and deleting the item would not delete its widget: the
        // widget would stay on its parent, still visible but no longer laid out.
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        // For a nested layout the item is the layout object itself, so it goes here, after its
        // contents; for a spacer this is the only step.
        delete item;
    }
}

// A small rounded pill with a neutral tint and a bold small text.
class Badge : public QWidget {
public:
    Badge(const QString &text, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(9, 3, 9, 3);
        auto *label = boldText(text, TypeRole::labelSmall, this);
        label->setWordWrap(false);
        row->addWidget(label);
        // Maximum stops the badge from growing past its text and margins, so spare width goes to
        // the stretch at the end of the badge row.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The scheme is read at each paint rather than stored, so the tint follows the theme in
        // force at that moment.
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.8));
        // Qt cuts a radius larger than half the side down to that half, so a badge lower than 40
        // pixels gets fully round ends.
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};

// A row with a bold label at the start and a small muted text at the end.
QHBoxLayout *labelledRow(const QString &label, const QString &end, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The stretch of 1 gives the label all the width that the unwrapped end text leaves, so a long
    // label gives way and the end text stays on one line.
    row->addWidget(boldText(label, TypeRole::labelLarge, parent), 1);
    auto *tail = noteText(end, std::nullopt, parent);
    tail->setWordWrap(false);
    row->addWidget(tail);
    return row;
}

QHBoxLayout *iconTitleRow(const QString &icon, const QString &title, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *view = new AppIconView(icon, 22, parent);
    view->setColor(schemeOf(parent).primary);
    row->addWidget(view, 0, Qt::AlignVCenter);
    row->addWidget(boldText(title, TypeRole::titleSmall, parent), 1);
    return row;
}

} // namespace

// ---- connections ------------------------------------------------------------------------

LifeConnectionTile::LifeConnectionTile(const LifeFeatureConnection &connection, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent), _connection(connection), _onTap(std::move(onTap))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new AppCard(nullptr, this);
    card->setPadding(QMargins(12, 10, 12, 10));
    const AppColorScheme &scheme = schemeOf(this);
    // Only this state gets the primary tint and the check mark; whatever other state a connection
    // has, it shares the neutral look with the empty circle.
    const bool active = connection.state == LifeConnectionState::active;
    card->setBackgroundColor(active ? withAlpha(scheme.primary, 0.07)
                                    : withAlpha(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.45));
    card->setOnTap([this] { tap(); });
    card->setSemanticsLabel(connection.label);
    outer->addWidget(card);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *mark = new IconSquare(34, 11, 20, content);
    // Kept in a member so that markIcon() can report the choice without holding on to the square.
    _markIcon = active ? u"check_rounded"_s : u"radio_button_unchecked_rounded"_s;
    mark->set(_markIcon, active ? scheme.primary : mutedColor(this),
              active ? withAlpha(scheme.primary, 0.12) : withAlpha(mutedColor(this), 0.08));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(connection.label, TypeRole::labelLarge, content));
    auto *summary = noteText(connection.summary, std::nullopt, content);
    // Bounds the tile's height, so one long summary cannot push the rest of the list far down.
    summary->setMaxLines(2);
    texts->addWidget(summary);
    row->addLayout(texts, 1);
    auto *chevron =
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, content);
    chevron->setColor(mutedColor(this));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    card->setChild(content);
}

QString LifeConnectionTile::markIcon() const
{
    return _markIcon;
}

void LifeConnectionTile::tap()
{
    if (_onTap)
        _onTap();
}

LifeConnectionsSection::LifeConnectionsSection(QWidget *parent) : QWidget(parent), _body(new QWidget(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_body);
    // A layout constructed with a widget installs itself there, so no pointer needs keeping.
    // rebuild() casts the body's layout to QVBoxLayout and depends on this exact type.
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    _body->layout()->setSpacing(8);
    rebuild();
}

// The expanded state is left as it is: a list the user has opened stays open when new data
// arrives.
void LifeConnectionsSection::setData(const LifePersonalizationProfile &profile,
                                     std::function<void(const LifeFeatureConnection &)> open)
{
    _profile = profile;
    _open = std::move(open);
    rebuild();
}

void LifeConnectionsSection::setExpanded(bool expanded)
{
    _expanded = expanded;
    rebuild();
}

// The label exists only while there are connections to show, so an empty section answers with an
// empty string.
QString LifeConnectionsSection::countText() const
{
    return _count ? _count->text() : QString();
}

QString LifeConnectionsSection::pillText() const
{
    return _pill ? _pill->text() : QString();
}

void LifeConnectionsSection::rebuild()
{
    // This deletes the widgets that the members below point to, so they are all reset before the
    // early return for an empty list. Otherwise countText() and pillText() would read deleted
    // labels.
    clearLayout(_body->layout());
    _tiles.clear();
    _toggle = nullptr;
    _count = nullptr;
    _pill = nullptr;
    const QList<LifeFeatureConnection> &connections = _profile.connections;
    _body->setVisible(!connections.isEmpty());
    if (connections.isEmpty())
        return;
    auto *column = static_cast<QVBoxLayout *>(_body->layout());
    // Counted over the whole profile and not over the tiles shown: with 12 connections of which 10
    // are active, the header says 10 even while only 8 tiles stand below it.
    const QString active = StringX::persianNumber(_profile.activeConnections().size());
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(
        boldText(u"داده‌هایی که کنار هم دیده می‌شوند"_s, TypeRole::titleMedium, _body));
    _count = noteText(
        active
            + u" حوزه در این بازه داده قابل‌استفاده دارند. بخش‌های دارای داده بالاتر می‌آیند."_s,
        1.5, _body);
    texts->addWidget(_count);
    header->addLayout(texts, 1);
    auto *pill = new TintedPanel(14, _body);
    pill->setFill(withAlpha(schemeOf(this).primary, 0.1));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 5, 10, 5);
    // The label is a child of the tinted panel, so it goes when clearLayout deletes the panel;
    // that is why _pill has to be reset at each rebuild.
    _pill = boldText(active + u" دارای داده"_s, TypeRole::labelMedium, pill);
    _pill->setWordWrap(false);
    _pill->setColor(schemeOf(this).primary);
    pillRow->addWidget(_pill);
    header->addWidget(pill, 0, Qt::AlignTop);
    column->addLayout(header);
    // Collapsed, at most the first 8 in the profile's order: 12 connections give 8 tiles, or 12
    // when expanded, and 5 give 5 either way.
    const qsizetype shown = _expanded ? connections.size() : std::min<qsizetype>(connections.size(), 8);
    for (qsizetype i = 0; i < shown; ++i) {
        // Copied so that the tile's lambda can own its connection beyond this loop. The handler,
        // in contrast, is read from _open at the time of the tap.
        const LifeFeatureConnection connection = connections[i];
        auto *tile = new LifeConnectionTile(
            connection,
            [this, connection] {
                if (_open)
                    _open(connection);
            },
            _body);
        column->addWidget(tile);
        _tiles.append(tile);
    }
    // Uses the same limit as `shown` above, and the two must change together. With exactly 8
    // connections nothing is hidden, so there is no button.
    if (connections.size() > 8) {
        _toggle = new AppButton(
            AppButtonVariant::text, _expanded ? u"نمایش کمتر"_s : u"مشاهده همه بخش‌ها"_s,
            [this] {
                // The rebuild replaces the button: not while it is still handling its own click.
                QMetaObject::invokeMethod(
                    this, [this] { setExpanded(!_expanded); }, Qt::QueuedConnection);
            },
            _body);
        _toggle->setIconName(_expanded ? u"expand_less_rounded"_s : u"expand_more_rounded"_s);
        _toggle->setFullWidth(false);
        column->addWidget(_toggle, 0, Qt::AlignLeading);
    }
}

// ---- patterns ---------------------------------------------------------------------------

QString LifePatternCard::evidenceLabel(LifePatternEvidence evidence)
{
    switch (evidence) {
    case LifePatternEvidence::firstClue:
        return u"نشانه اولیه"_s;
    case LifePatternEvidence::emerging:
        return u"الگوی در حال شکل‌گیری"_s;
    case LifePatternEvidence::repeated:
        return u"الگوی تکرارشونده"_s;
    }
    // Reached only by a value that none of the cases names. Without a default case, compilers can
    // warn when a new enumerator is not handled here.
    return {};
}

QString LifePatternCard::directionIcon(LifePatternDirection direction)
{
    switch (direction) {
    case LifePatternDirection::positive:
        return u"trending_up_rounded"_s;
    case LifePatternDirection::negative:
        return u"trending_down_rounded"_s;
    case LifePatternDirection::comparison:
        return u"compare_arrows_rounded"_s;
    }
    return {};
}

// Icon, title, badges, message and basis note appear for each pattern, while the scatter and the
// first-clue note depend on its data. _scatter and _firstClueNote record whether those two were
// added.
LifePatternCard::LifePatternCard(const LifePatternInsight &pattern, QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QBoxLayout *column = nullptr;
    AppCard *card = cardWithColumn(&column, 10, this);
    outer->addWidget(card);
    // The widget that cardWithColumn placed in the card; everything added to `column` takes it as
    // parent, so the labels resolve their styles from inside the card.
    QWidget *content = card->child();
    const AppColorScheme &scheme = schemeOf(this);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *icon = new IconSquare(42, 13, 22, content);
    icon->set(directionIcon(pattern.direction), scheme.primary, withAlpha(primaryContainerColor(this), 0.7));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(boldText(pattern.title, TypeRole::titleSmall, content));
    auto *badges = new QHBoxLayout;
    badges->setSpacing(6);
    // The texts are stored first and the badges are made from them, so _badges matches what is on
    // screen.
    _badges = {evidenceLabel(pattern.evidence), StringX::persianNumber(pattern.dayCount) + u" روز مشترک"_s};
    for (const QString &text : _badges)
        badges->addWidget(new Badge(text, content));
    badges->addStretch(1);
    texts->addLayout(badges);
    top->addLayout(texts, 1);
    column->addLayout(top);
    column->addWidget(bodyText(pattern.message, 1.65, content));
    // With fewer than three points, both the plot and its axis names are left out: two points give
    // a card of text alone.
    if (pattern.points.size() >= 3) {
        auto *scatter = new LifeMiniScatterPainter(content);
        scatter->setFixedHeight(86);
        scatter->setInput({.points = pattern.points,
                           .pointColor = scheme.primary,
                           .axisColor = withAlpha(scheme.outlineVariant, 0.45)});
        column->addWidget(scatter);
        _scatter = scatter;
        auto *axes = new QHBoxLayout;
        auto *first = noteText(pattern.xLabel, std::nullopt, content);
        first->setWordWrap(false);
        auto *second = noteText(pattern.yLabel, std::nullopt, content);
        second->setWordWrap(false);
        second->setAlignment(Qt::AlignTrailing);
        // Equal stretches give each axis name half of the width, with the second one aligned to
        // the end of the row.
        axes->addWidget(first, 1);
        axes->addWidget(second, 1);
        column->addLayout(axes);
    }
    if (pattern.evidence == LifePatternEvidence::firstClue) {
        column->addWidget(noteText(
            u"این فقط یک نشانه اولیه است و هنوز مبنای پیشنهاد عملی قرار نمی‌گیرد."_s,
            std::nullopt, content));
        _firstClueNote = true;
    }
    column->addWidget(noteText(pattern.basisNote, 1.45, content));
}

LifePatternSection::LifePatternSection(QWidget *parent) : QWidget(parent), _list(new QVBoxLayout)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = iconTitleRow(u"hub_rounded"_s, u"الگوهای من"_s, this);
    column->addLayout(header);
    column->addWidget(noteText(
        u"تارنل چیزهایی را که در بخش‌های مختلف ثبت می‌کنی کنار هم می‌گذارد. این‌ها همراهی‌های "
        u"شخصی‌اند، نه نتیجه‌گیری علت و معلولی."_s,
        1.55, this));
    _list->setSpacing(10);
    column->addLayout(_list);
    // Called last, once _list belongs to the column. Empty data produces the introductory card, so
    // the section has content before its first real data.
    setData({}, {});
}

// There are two outcomes. With patterns, it shows their cards and, if there are learnings, one
// more card listing them; without patterns, it shows a single introductory card that may list
// learnings too. The flags and strings reset at the top record which of the two is on screen.
void LifePatternSection::setData(const QList<LifePatternInsight> &patterns, const QList<LifePatternLearning> &learnings)
{
    // Deleting a widget also takes it out of its layout, so _list is empty afterwards. The
    // section's title and note are not in _items and stay in place.
    qDeleteAll(_items);
    _items.clear();
    _cards.clear();
    _learningRows.clear();
    _learningCard = false;
    _noPatternYet = false;
    _noPatternText.clear();
    if (!patterns.isEmpty()) {
        // At most four patterns are shown, in the order given. Six patterns with five learnings
        // make four pattern cards and one learning card with four rows, so _items ends with five
        // entries and _cards with four.
        for (qsizetype i = 0; i < std::min<qsizetype>(patterns.size(), 4); ++i) {
            auto *card = new LifePatternCard(patterns[i], this);
            _list->addWidget(card);
            _items.append(card);
            _cards.append(card);
        }
        if (!learnings.isEmpty()) {
            QBoxLayout *column = nullptr;
            AppCard *card = cardWithColumn(&column, 10, this);
            column->addLayout(iconTitleRow(u"auto_graph_rounded"_s, u"در حال شناختن"_s, card->child()));
            column->addWidget(noteText(
                u"این ارتباط‌ها هنوز برای یک الگوی قابل اتکا داده کافی یا تنوع کافی ندارند، اما "
                u"لازم نیست منتظر بمانی تا چیزی ببینی."_s,
                std::nullopt, card->child()));
            for (qsizetype i = 0; i < std::min<qsizetype>(learnings.size(), 4); ++i) {
                const QString days = StringX::persianNumber(learnings[i].dayCount) + u" روز داده مشترک"_s;
                column->addLayout(labelledRow(learnings[i].title, days, card->child()));
                // Each entry joins title and day text with a bar, a plain record of the row beside
                // the labels that show it.
                _learningRows.append(learnings[i].title + u"|"_s + days);
            }
            _list->addWidget(card);
            _items.append(card);
            _learningCard = true;
        }
        // Leaves _noPatternYet false and _noPatternText empty, as the introductory card below
        // belongs only to the case without patterns.
        return;
    }
    QBoxLayout *column = nullptr;
    AppCard *card = cardWithColumn(&column, 10, this);
    column->addLayout(iconTitleRow(u"spa_rounded"_s, u"شناختن الگوها از همین حالا شروع شده"_s, card->child()));
    // The wording has to fit what follows: with learnings it announces the rows added below, and
    // without them the loop adds none, so the text stands alone.
    _noPatternText =
        learnings.isEmpty()
            ? u"هر داده‌ای که در خواب، انرژی، کار، تمرکز، ورزش و بخش‌های دیگر ثبت شود، به‌مرور اینجا به "
              u"یک تصویر شخصی تبدیل می‌شود."_s
            : u"چند ارتباط در حال ساخته‌شدن است. فعلاً آن‌ها را مخفی نمی‌کنیم؛ فقط با احتیاط نشان "
              u"می‌دهیم که هنوز زود است."_s;
    column->addWidget(noteText(_noPatternText, std::nullopt, card->child()));
    // The limit here is three rows, against four in the learning card: five learnings without a
    // pattern give three rows.
    for (qsizetype i = 0; i < std::min<qsizetype>(learnings.size(), 3); ++i) {
        const QString days = StringX::persianNumber(learnings[i].dayCount) + u" روز"_s;
        column->addLayout(labelledRow(learnings[i].title, days, card->child()));
        _learningRows.append(learnings[i].title + u"|"_s + days);
    }
    _list->addWidget(card);
    _items.append(card);
    _noPatternYet = true;
}

// ---- recommendations --------------------------------------------------------------------

QString LifeRecommendationCard::toneLabel(LifeRecommendationTone tone)
{
    switch (tone) {
    case LifeRecommendationTone::reducePressure:
        return u"کم‌کردن فشار"_s;
    case LifeRecommendationTone::continueMomentum:
        return u"چیزی که دارد جواب می‌دهد"_s;
    case LifeRecommendationTone::smallAction:
        return u"یک قدم کوچک"_s;
    case LifeRecommendationTone::information:
        return u"برای تصویر دقیق‌تر"_s;
    }
    return {};
}

// The tone decides the label, icon, accent colour and tint. The button is made only when the
// recommendation has an action; otherwise onAction is never used and the card is only read.
LifeRecommendationCard::LifeRecommendationCard(const LifeRecommendation &recommendation, std::function<void()> onAction,
                                               QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QBoxLayout *column = nullptr;
    AppCard *card = cardWithColumn(&column, 10, this);
    card->setVariant(AppCardVariant::glass);
    outer->addWidget(card);
    QWidget *content = card->child();
    const AppColorScheme &scheme = schemeOf(this);
    QString icon;
    QColor foreground;
    // The value for the tones that set none of their own, continueMomentum and smallAction.
    double tint = 0.1;
    switch (recommendation.tone) {
    case LifeRecommendationTone::reducePressure:
        icon = u"spa_rounded"_s;
        foreground = tertiaryOrSecondary(this);
        tint = 0.11;
        break;
    case LifeRecommendationTone::continueMomentum:
        icon = u"trending_up_rounded"_s;
        foreground = scheme.primary;
        break;
    case LifeRecommendationTone::smallAction:
        icon = u"bolt_rounded"_s;
        foreground = scheme.secondary;
        break;
    // Shares its accent with continueMomentum, so the icon and the fainter tint, 0.08 against 0.1,
    // set the two apart.
    case LifeRecommendationTone::information:
        icon = u"auto_awesome_rounded"_s;
        foreground = scheme.primary;
        tint = 0.08;
        break;
    }
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *square = new IconSquare(40, 12, 21, content);
    // Fill and icon come from the same accent, so a new tone needs one colour and, if 0.1 does not
    // suit, a tint.
    square->set(icon, foreground, withAlpha(foreground, tint));
    top->addWidget(square, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *label = boldText(toneLabel(recommendation.tone), TypeRole::labelMedium, content);
    label->setColor(foreground);
    texts->addWidget(label);
    texts->addWidget(boldText(recommendation.title, TypeRole::titleSmall, content));
    top->addLayout(texts, 1);
    column->addLayout(top);
    column->addWidget(bodyText(recommendation.body, 1.65, content));
    // This check has to come before actionLabel is dereferenced, since a recommendation without an
    // action need not have a label.
    if (recommendation.hasAction()) {
        _button = new AppButton(AppButtonVariant::primary, recommendation.actionLabel->trimmed(), std::move(onAction),
                                content);
        _button->setColors(scheme.secondaryContainer, scheme.onSecondaryContainer);
        _button->setIconName(
            AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::arrow));
        _button->setFullWidth(false);
        column->addWidget(_button, 0, Qt::AlignTrailing);
    }
}

LifeRecommendationSection::LifeRecommendationSection(QWidget *parent) : QWidget(parent), _list(new QVBoxLayout)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(_list);
    _list->setSpacing(10);
    setData({}, nullptr);
}

// An empty list leaves the section with nothing in it, not even the heading, unlike the pattern
// section with its introductory card.
void LifeRecommendationSection::setData(const QList<LifeRecommendation> &recommendations,
                                        std::function<void(const LifeRecommendation &)> onAction)
{
    // The heading and note sit in _list with the cards, so the whole layout is emptied; deleting
    // only the cards would leave a second heading after each call.
    clearLayout(_list);
    _cards.clear();
    if (recommendations.isEmpty())
        return;
    _list->addWidget(boldText(u"یک پیشنهاد برای امروز"_s, TypeRole::titleLarge, this));
    _list->addWidget(noteText(
        u"این پیشنهاد از ترکیب داده‌های بازهٔ انتخاب‌شده و وضعیت امروز ساخته می‌شود؛ فقط "
        u"مهم‌ترین اقدام نمایش داده می‌شود."_s,
        1.55, this));
    // The list is not cut here: each recommendation passed in gets a card, in the given order, so
    // the caller decides how many appear.
    for (const LifeRecommendation &recommendation : recommendations) {
        // Each card's lambda holds its own copies of the handler and the recommendation, so a
        // later tap does not depend on the caller's list still existing.
        auto *card = new LifeRecommendationCard(
            recommendation,
            [onAction, recommendation] {
                if (onAction)
                    onAction(recommendation);
            },
            this);
        _list->addWidget(card);
        _cards.append(card);
    }
}

} // namespace vevuvi
