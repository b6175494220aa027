/*
 * Builds the shared pieces of the books screens: painted cards and pills, the book illustration,
 * the entrance wrapper and two centred message layouts. The painted widgets look up their colours
 * through the widget itself at paint time, and the illustration derives its drawing from one side
 * length. The two view functions assemble widgets into a holder that has no parent, so the caller
 * must place it in a layout or delete it. booksStateView() uses the illustration as its picture,
 * while booksMessageView() takes an icon.
 */
#include "features/books/ui/books_parts.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

BooksPanel::BooksPanel(Tone tone, double radius, QWidget *parent) : QWidget(parent), _tone(tone), _radius(radius) {}

void BooksPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset centres the 1 px border on whole pixels, so it stays sharp and is not
    // cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    const AppColorScheme &scheme = schemeOf(this);
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    QColor fill;
    // This border serves the accent and surface tones; glass replaces it below.
    QColor border = withOpacity(scheme.outlineVariant, 0.5);
    switch (_tone) {
    case Tone::glass:
        fill = withOpacity(calm.glassFill, 0.70);
        border = withOpacity(calm.glassTint, 0.55);
        break;
    case Tone::accent:
        // The low container colour is optional in the scheme, so plain surface steps in. The mix
        // then goes 45% of the way to the primary container.
        fill = lerpColor(scheme.surfaceContainerLow.value_or(scheme.surface), primaryContainerColor(this), 0.45);
        break;
    case Tone::surface:
        fill = scheme.surfaceContainerLow.value_or(scheme.surface);
        break;
    }
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

BooksMetricPill::BooksMetricPill(const QString &icon, const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(6);
    auto *iconView = new AppIconView(icon, 16);
    iconView->setColor(schemeOf(this).primary);
    row->addWidget(iconView);
    _label = appBoldText(text, TypeRole::labelMedium);
    row->addWidget(_label);
    // Fixed in both directions, the pill keeps the size its layout asks for and does not stretch
    // with the row around it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BooksMetricPill::setText(const QString &text)
{
    _label->setText(text);
}

void BooksMetricPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(schemeOf(this).outlineVariant, 0.5), 1));
    painter.setBrush(withOpacity(schemeOf(this).surface, 0.72));
    // A radius of half the height turns the box into a pill at whatever height the font gives it.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

BooksHeroIllustration::BooksHeroIllustration(double size, QWidget *parent) : QWidget(parent), _size(size)
{
    setArtSize(size);
}

void BooksHeroIllustration::setArtSize(double size)
{
    _size = size;
    // The widget gets whole pixels, rounded up so that nothing is cut, while painting keeps the
    // exact side: 100.4 gives a 101 px widget with a drawing 100.4 wide.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    update();
}

void BooksHeroIllustration::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = _size;
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    const AppColorScheme &scheme = schemeOf(this);
    const QPointF centre(s / 2, s / 2);
    QRadialGradient glow(centre, s * 0.9375 / 2);
    glow.setColorAt(0, withOpacity(calm.tertiary, 0.28));
    glow.setColorAt(0.6, withOpacity(calm.primary, 0.09));
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, s * 0.9375 / 2, s * 0.9375 / 2);

    const double bookHeight = s * 0.54;
    // The book keeps 8% of the side free on the left and right and 14% plus 3.5 px below. With a
    // side of 120 it is 100.8 wide and 64.8 high, starting at (9.6, 34.9).
    const QRectF book(s * 0.08, s - s * 0.14 - bookHeight - 3.5, s - 2 * s * 0.08, bookHeight);
    painter.setBrush(withOpacity(calm.shadow, 0.10));
    painter.drawEllipse(QRectF(book.left() + 6, book.bottom() - 2, book.width() - 12, 8));
    const double pageWidth = book.width() / 2 - 1;
    // Small books get finer text lines and tighter gaps. The height is 54% of the side, so a side
    // of 120 (height 64.8) is thin and one of 140 (75.6) is not.
    const bool thin = bookHeight < 72;
    const double lineThickness = thin ? 2.5 : 3;
    const double lineGap = thin ? 4 : 5;
    const double padding = thin ? 7 : 10;
    for (int side = 0; side < 2; ++side) {
        painter.save();
        const QRectF page(side == 0 ? book.left() : book.center().x() + 1, book.top() - (side == 1 ? 2.2 : 0),
                          pageWidth, bookHeight);
        const QPointF pivot = side == 0 ? page.bottomLeft() : page.bottomRight();
        // Moving the pivot to the origin, turning and moving back tilts the page about its outer
        // bottom corner. The 0.035 rad are about 2 degrees, left for one page and right for the
        // other, so the tops lean outwards. The save and restore around it keep the first tilt
        // from reaching the second page.
        painter.translate(pivot);
        painter.rotate((side == 0 ? -0.035 : 0.035) * 180 / M_PI);
        painter.translate(-pivot);
        const QColor fill = side == 0 ? lerpColor(scheme.surface, calm.tertiary, 0.15)
                                      : lerpColor(scheme.surface, calm.secondary, 0.08);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(page, 6, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mutedColor(this));
        for (int line = 0; line < 4; ++line) {
            // The last of the four lines is shorter, like the end of a paragraph: with a side of
            // 120 the full lines are 35.4 wide and the last about 21.9.
            const double width = (page.width() - 2 * padding) * (line == 3 ? 0.62 : 1.0);
            const double y = page.top() + padding + line * (lineThickness + lineGap);
            painter.drawRoundedRect(QRectF(page.left() + padding, y, width, lineThickness), lineThickness / 2,
                                    lineThickness / 2);
        }
        painter.restore();
    }
    // The pages stop 1 px short of the middle on both sides; this 2 px spine fills that gap and
    // comes after them to lie on top.
    painter.fillRect(QRectF(book.center().x() - 1, book.top(), 2, bookHeight),
                     withOpacity(scheme.outlineVariant, 0.55));
    AppIcons::paint(painter, QRectF(s - s * 0.24 - s * 0.18, s * 0.09, s * 0.18, s * 0.18), u"bookmark_rounded"_s,
                    calm.secondary);
    AppIcons::paint(painter, QRectF(s * 0.12, s * 0.2, s * 0.12, s * 0.12), u"menu_book_outlined"_s,
                    withOpacity(calm.primary, 0.65));
}

BooksEntrance::BooksEntrance(QWidget *child, int delayMs, QWidget *parent)
    : QWidget(parent), _child(child), _delayMs(delayMs)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the child to the layout makes this widget its parent, so the child is deleted along
    // with it.
    layout->addWidget(child);
}

QWidget *booksStateView(const QString &title, const QString &text, double artSize, int maxWidth, BooksViewAction action,
                        bool busy)
{
    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    auto *box = new QWidget;
    box->setMaximumWidth(maxWidth);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    column->addWidget(new BooksHeroIllustration(artSize), 0, Qt::AlignHCenter);
    auto *heading = appBoldText(title, TypeRole::titleMedium);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *body = appWrappedText(text);
    body->setMuted(true);
    body->setAlignment(Qt::AlignHCenter);
    column->addWidget(body);
    if (busy) {
        auto *bar = new QProgressBar;
        // An equal minimum and maximum of 0 puts QProgressBar in its busy state, which runs
        // without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(120, 4);
        column->addWidget(bar, 0, Qt::AlignHCenter);
    }
    // An empty label, as in the default action, means no button. `busy` is checked on its own, so
    // bar and button can appear together.
    if (!action.label.isEmpty()) {
        auto *button = new PrimaryButton(action.label, action.action);
        button->setObjectName(u"booksViewAction"_s);
        button->setIconName(u"add_rounded"_s);
        button->setFullWidth(false);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    outer->addStretch(1);
    // `box` has no parent until this call, so a return added above would leak it and its contents.
    // The equal stretches around it centre it vertically.
    outer->addWidget(box, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return holder;
}

// Unlike booksStateView(), this sets no maximum width, so the wrapped text may use the full width
// of the holder.
QWidget *booksMessageView(const QString &icon, const QString &title, const QString &text)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setSpacing(10);
    column->addStretch(1);
    auto *iconView = new AppIconView(icon, 40);
    column->addWidget(iconView, 0, Qt::AlignHCenter);
    auto *heading = appBoldText(title, TypeRole::titleMedium);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *body = appWrappedText(text);
    body->setMuted(true);
    body->setAlignment(Qt::AlignHCenter);
    column->addWidget(body);
    column->addStretch(1);
    return holder;
}

} // namespace vevuvi
