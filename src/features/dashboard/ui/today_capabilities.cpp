/*
 * Lays out the today page's summary cards by hand in equal columns, and builds the card for the
 * nightly review. A change of cards or of the expanded flag goes through rebuild, which decides
 * the visible cards and the toggle's text before placeCards sets the geometry. Expanding or
 * collapsing also animates the section's height, and while that runs the size hints follow the
 * animated value instead of the measured one. gridHeight measures the same rows that placeCards
 * places, so the column, width and row rules of the two must change together.
 */
#include "features/dashboard/ui/today_capabilities.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/capability_shortcut_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr int gap = 12;
// Card visibility, the toggle's count, shownKeys and both row loops rely on this one limit; they
// must agree, or hidden cards would take up space.
constexpr int shownWhenCollapsed = 4;

// The toggle's arrow: down while collapsed, turned half a turn while expanded.
class TurningArrow final : public QWidget {
public:
    explicit TurningArrow(QWidget *parent = nullptr) : QWidget(parent), _animation(new QVariantAnimation(this))
    {
        setFixedSize(18, 18);
        // The arrow is decoration beside the toggle and takes no clicks of its own.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _turn = v.toDouble();
            update();
        });
    }
    void turn(bool expanded)
    {
        const double target = expanded ? 0.5 : 0.0;
        const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(190));
        // Stopping first and starting from the current _turn lets a quick second tap reverse the
        // arrow from where it stands instead of jumping to an end.
        _animation->stop();
        // With no motion to show, the arrow takes its final angle at once.
        if (duration.count() <= 0) {
            _turn = target;
            update();
            return;
        }
        _animation->setDuration(int(duration.count()));
        _animation->setStartValue(_turn);
        _animation->setEndValue(target);
        _animation->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre so that the icon, drawn from -9 to 9, spins in place.
        // _turn counts whole turns: 0.5 × 360 gives 180 degrees, an arrow pointing up.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(_turn * 360);
        AppIcons::paint(painter, QRectF(-9, -9, 18, 18), u"keyboard_arrow_down_rounded"_s,
                        AppTheme::of(this).colorScheme.primary);
    }

private:
    QVariantAnimation *_animation;
    double _turn = 0;
};

} // namespace

int capabilityColumns(bool wide, double width)
{
    // The wide flag only unlocks three and four columns: a width of 1300 gives 4 when wide but 2
    // when not, and a wide section at 700 still gets 2.
    if (wide && width >= 1180)
        return 4;
    if (wide && width >= 820)
        return 3;
    if (width >= 620)
        return 2;
    return 1;
}

// The collapsed text counts the cards still hidden, so 7 cards read as 3 more, in Persian digits.
// It makes sense only above four cards, which rebuild checks before calling.
QString capabilityToggleText(int count, bool expanded)
{
    if (expanded)
        return u"نمایش کمتر"_s;
    return u"نمایش "_s + StringX::toPersianDigits(QString::number(count - shownWhenCollapsed)) + u" خلاصه دیگر"_s;
}

NightlyReviewCard::NightlyReviewCard(std::function<void()> onTap, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"nightly-review-card"_s);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new AppText(u"روزت چطور گذشت؟"_s, TypeRole::titleSmall));
    auto *line = new AppText(
        u"کارهای انجام‌شده، احساس امروز و برنامه فردا را مرور کن."_s,
        TypeRole::bodySmall);
    line->setMuted(true);
    line->setWordWrap(true);
    column->addWidget(line);
    _card = new AppCard(shortcutCardRow(u"bedtime_rounded"_s, texts));
    _card->setVariant(AppCardVariant::glass);
    _card->setRadius(14);
    _card->setPadding(14);
    _card->setOnTap(std::move(onTap));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
}

// ---- The summaries section ----

TodayCapabilitiesSection::TodayCapabilitiesSection(std::vector<Entry> entries, bool wide, QWidget *parent)
    : QWidget(parent), _wide(wide), _height(new QVariantAnimation(this))
{
    setObjectName(u"today-capabilities"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _header = new QWidget(this);
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new AppIconView(u"interests_rounded"_s, 22), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppText(u"امروز در زندگی"_s, TypeRole::titleMedium));
    auto *line = new AppText(u"خلاصه‌های سریع؛ جزئیات در «زندگی»"_s, TypeRole::bodySmall);
    line->setMuted(true);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    _grid = new QWidget(this);
    _toggle = new AppTextButton(
        QString(), [this] { setExpanded(!_expanded); }, this);
    _toggle->setObjectName(u"today-capabilities-toggle"_s);
    _toggle->setFullWidth(false);
    _arrow = new TurningArrow(this);
    // Fixing the height on each step makes the surrounding layout follow the animation; the
    // children keep their full geometry and are clipped at the section's edge.
    connect(_height, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _shownHeight = v.toInt();
        setFixedHeight(_shownHeight);
    });
    // At the end the fixed height is released and -1 hands the size hints back to heightForWidth,
    // so later width changes can alter the height again.
    connect(_height, &QVariantAnimation::finished, this, [this] {
        _shownHeight = -1;
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        updateGeometry();
    });
    // Comes last because rebuild uses the header, grid, toggle and arrow made above.
    setEntries(std::move(entries), wide);
}

TodayCapabilitiesSection::~TodayCapabilitiesSection() = default;

// The section owns its cards: the old ones are deleted here, so pointers from an earlier entries()
// must not be kept. Each new card needs a non-null widget.
void TodayCapabilitiesSection::setEntries(std::vector<Entry> entries, bool wide)
{
    for (Entry &entry : _entries)
        delete entry.card;
    _entries = std::move(entries);
    _wide = wide;
    for (Entry &entry : _entries) {
        // Reparenting hides a widget in Qt; rebuild shows the cards that belong in view.
        entry.card->setParent(_grid);
        entry.card->setProperty("summaryKey", entry.key);
    }
    rebuild();
}

void TodayCapabilitiesSection::setExpanded(bool expanded)
{
    if (expanded == _expanded)
        return;
    // Read before rebuild changes the content. In the middle of an animation this is the height
    // reached so far, so a reversal carries on from there.
    const int from = height();
    _expanded = expanded;
    // The member is a plain QWidget because the arrow's class is local to this file; the
    // constructor always puts a TurningArrow there, which makes the cast valid.
    static_cast<TurningArrow *>(_arrow)->turn(expanded);
    rebuild();
    animateHeight(from);
}

void TodayCapabilitiesSection::animateHeight(int from)
{
    // Measured after rebuild, so it already counts the new set of cards.
    const int to = heightForWidth(width());
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(330));
    _height->stop();
    // A hidden section or an unchanged height has nothing to animate, so the layout just asks for
    // the new size.
    if (duration.count() <= 0 || !isVisible() || from == to) {
        _shownHeight = -1;
        updateGeometry();
        return;
    }
    _height->setDuration(int(duration.count()));
    _height->setEasingCurve(QEasingCurve::OutCubic);
    _height->setStartValue(from);
    _height->setEndValue(to);
    _height->start();
}

// show() also ends up here, so an empty section can't be shown by its parent or caller. rebuild
// only ever hides; after cards arrive in an empty section, showing it is up to the caller.
void TodayCapabilitiesSection::setVisible(bool visible)
{
    QWidget::setVisible(visible && !_entries.empty());
}

void TodayCapabilitiesSection::rebuild()
{
    if (_entries.empty())
        setVisible(false);
    const int count = int(_entries.size());
    for (int i = 0; i < count; ++i)
        _entries[i].card->setVisible(_expanded || i < shownWhenCollapsed);
    const bool toggles = count > shownWhenCollapsed;
    _toggle->setVisible(toggles);
    _arrow->setVisible(toggles);
    // The text is set before placeCards because the toggle's width comes from its label.
    if (toggles)
        _toggle->setLabel(capabilityToggleText(count, _expanded));
    placeCards();
    updateGeometry();
}

QStringList TodayCapabilitiesSection::shownKeys() const
{
    QStringList keys;
    for (int i = 0; i < int(_entries.size()); ++i) {
        if (_expanded || i < shownWhenCollapsed)
            keys << _entries[i].key;
    }
    return keys;
}

int TodayCapabilitiesSection::columns() const
{
    return capabilityColumns(_wide, width());
}

int TodayCapabilitiesSection::headerHeight() const
{
    return _header->sizeHint().height();
}

int TodayCapabilitiesSection::toggleHeight() const
{
    // isVisibleTo ignores whether the section itself is on screen, so the toggle's height counts
    // even before the first show.
    return _toggle->isVisibleTo(this) ? _toggle->sizeHint().height() + gap : 0;
}

int TodayCapabilitiesSection::gridHeight(int width) const
{
    const int columns = capabilityColumns(_wide, width);
    // The gaps between columns come off first: 900 wide with three columns gives (900 - 24) / 3 =
    // 292 per card. The floor of 1 keeps the width positive in a very narrow section.
    const int cardWidth = std::max(1, (width - (columns - 1) * gap) / columns);
    int total = 0;
    int rowHeight = 0;
    int inRow = 0;
    int rows = 0;
    for (int i = 0; i < int(_entries.size()); ++i) {
        if (!_expanded && i >= shownWhenCollapsed)
            break;
        QWidget *card = _entries[i].card;
        // Cards with wrapping text are measured at the column width, as their height depends on
        // it.
        const int h = card->hasHeightForWidth() ? card->heightForWidth(cardWidth) : card->sizeHint().height();
        rowHeight = std::max(rowHeight, h);
        if (++inRow == columns) {
            total += rowHeight;
            ++rows;
            rowHeight = 0;
            inRow = 0;
        }
    }
    // A last row that isn't full still adds its tallest card. Five cards in three columns make two
    // rows and one gap of 12.
    if (inRow > 0) {
        total += rowHeight;
        ++rows;
    }
    return total + std::max(0, rows - 1) * gap;
}

int TodayCapabilitiesSection::heightForWidth(int width) const
{
    if (_entries.empty())
        return 0;
    return headerHeight() + gap + gridHeight(width) + toggleHeight();
}

QSize TodayCapabilitiesSection::sizeHint() const
{
    // Widths below 320 are measured as 320, so a section not yet laid out doesn't report the
    // height of a needlessly narrow column.
    const int w = std::max(width(), 320);
    return QSize(w, _shownHeight >= 0 ? _shownHeight : heightForWidth(w));
}

QSize TodayCapabilitiesSection::minimumSizeHint() const
{
    // Zero width lets the page shrink the section freely, while the full height keeps a layout
    // from squeezing the cards.
    return QSize(0, _shownHeight >= 0 ? _shownHeight : heightForWidth(std::max(width(), 320)));
}

void TodayCapabilitiesSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

void TodayCapabilitiesSection::placeCards()
{
    const int w = width();
    const int header = headerHeight();
    _header->setGeometry(0, 0, w, header);
    const int top = header + gap;
    const int columns = capabilityColumns(_wide, w);
    const int cardWidth = std::max(1, (w - (columns - 1) * gap) / columns);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    int rowHeight = 0;
    int column = 0;
    std::vector<QWidget *> row;
    // Closes a row once its tallest card is known: each card is stretched to that height, so
    // neighbours line up, and y moves to the next row.
    auto flush = [&] {
        for (QWidget *card : row)
            card->resize(card->width(), rowHeight);
        y += rowHeight + gap;
        rowHeight = 0;
        column = 0;
        row.clear();
    };
    for (int i = 0; i < int(_entries.size()); ++i) {
        if (!_expanded && i >= shownWhenCollapsed)
            break;
        QWidget *card = _entries[i].card;
        const int h = card->hasHeightForWidth() ? card->heightForWidth(cardWidth) : card->sizeHint().height();
        const int x = column * (cardWidth + gap);
        // Right to left mirrors the columns: at 900 wide with cards of 292, the first card lands
        // at 608, the second at 304 and the third at 0.
        card->setGeometry(rtl ? w - x - cardWidth : x, y, cardWidth, h);
        row.push_back(card);
        rowHeight = std::max(rowHeight, h);
        if (++column == columns)
            flush();
    }
    if (!row.empty())
        flush();
    // Each flush adds a gap after its row, so the last one is taken off; with no cards y is 0 and
    // the height stays at 0.
    const int gridHeight = std::max(0, y - gap);
    _grid->setGeometry(0, top, w, gridHeight);
    if (_toggle->isVisibleTo(this)) {
        const QSize hint = _toggle->sizeHint();
        const int ty = top + gridHeight + gap;
        const int tx = (w - hint.width() - 22) / 2;
        _toggle->setGeometry(tx, ty, hint.width(), hint.height());
        // The arrow is 18 wide and keeps 2 pixels from the button, on its left side in right to
        // left and on its right otherwise, centred on the button's height.
        _arrow->move(rtl ? tx - 20 : tx + hint.width() + 2, ty + (hint.height() - 18) / 2);
    }
}

} // namespace vevuvi
