/*
 * Builds a form page as one centred column: a header, a scrolling body and an optional footer, of
 * which only the body scrolls. The widgets are made once; on a change of width, resizeEvent has
 * applyWidth choose the window class and set the margins, the header gap and the title's role from
 * it. The page widget is in no layout, so resizeEvent also sets its place.
 */
#include "core/design_system/scaffold/desktop_form_scaffold.h"

#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

DesktopFormScaffold::DesktopFormScaffold(QString title, QWidget *body, DesktopFormScaffoldOptions options,
                                         QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _body(body)
{
    setObjectName(u"desktopFormScaffold"_s);
    _page = new QWidget(this);
    _page->setObjectName(u"desktopFormPage"_s);
    _column = new QVBoxLayout(_page);
    _column->setSpacing(0);

    auto *header = new QWidget;
    header->setObjectName(u"desktopFormHeader"_s);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The callback is read from the member because the options parameter has already been moved
    // from.
    _back = new AppBackButton(_options.onBack, u"بازگشت"_s);
    row->addWidget(_back, 0, Qt::AlignTop);
    row->addSpacing(8);
    auto *titles = new QWidget;
    titles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    _title = new AppText(title, TypeRole::titleLarge);
    _title->setObjectName(u"desktopFormTitle"_s);
    titleColumn->addWidget(_title);
    if (_options.subtitle) {
        titleColumn->addSpacing(4);
        _subtitle = new AppText(*_options.subtitle, TypeRole::bodyMedium);
        _subtitle->setMuted(true);
        titleColumn->addWidget(_subtitle);
    }
    row->addWidget(titles, 1);
    for (QWidget *action : _options.headerActions)
        row->addWidget(action, 0, Qt::AlignTop);
    _column->addWidget(header);
    // Only a starting value: applyWidth finds this spacer by its position as item 1 of the column
    // and resizes it, so nothing may be inserted before it.
    _column->addSpacing(12);

    _scroll = new QScrollArea;
    _scroll->setObjectName(u"desktopFormScroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setWidget(body);
    // QScrollArea::setWidget turns the body's background filling on, so it must be turned off
    // after that call for the page background to show through.
    body->setAutoFillBackground(false);
    // The stretch gives the scroll area all spare height, which keeps the footer at the bottom.
    _column->addWidget(_scroll, 1);
    if (_options.footer) {
        _column->addSpacing(14);
        _column->addWidget(_options.footer);
    }
    // Sets margins, gap and title before the first resize, and records the width so that an equal
    // one is not applied again.
    applyWidth(width());
}

int DesktopFormScaffold::headerGap() const
{
    return _desktop ? 22 : 12;
}

QMargins DesktopFormScaffold::pageInsets() const
{
    return _column->contentsMargins();
}

void DesktopFormScaffold::applyWidth(int width)
{
    // The class follows the scaffold's full width, not the page's limited width, so a narrow page
    // in a wide window still gets the desktop spacing.
    const AppWindowClass windowClass = AppBreakpoints::windowClassFor(width);
    _desktop = windowClass == AppWindowClass::expanded || windowClass == AppWindowClass::wide;
    const int side = int(AppBreakpoints::horizontalPagePaddingFor(windowClass));
    const int top = int(AppBreakpoints::sectionGapFor(windowClass));
    _column->setContentsMargins(side, top, side, _desktop ? 32 : 24);
    // The gap after the header is the second item of the column.
    if (QLayoutItem *gap = _column->itemAt(1); gap && gap->spacerItem()) {
        gap->spacerItem()->changeSize(0, headerGap(), QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A layout does not notice changeSize on its own; without this the old gap could stay.
        _column->invalidate();
    }
    _title->setRole(_desktop ? TypeRole::headlineSmall : TypeRole::titleLarge);
    _appliedWidth = width;
}

void DesktopFormScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A change of height alone leaves the window class as it was, but the page geometry below must
    // still follow it.
    if (width() != _appliedWidth)
        applyWidth(width());
    // With a maximum of 900, a width of 1200 gives a page of 900 at x 150, while a width of 600 is
    // filled from x 0.
    const int pageWidth = int(std::min<double>(width(), _options.maxWidth));
    _page->setGeometry((width() - pageWidth) / 2, 0, pageWidth, height());
}

void DesktopFormScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole scaffold, including the strips beside a page that has reached its maximum
    // width.
    painter.fillRect(rect(), AppTheme::of(this).background);
}

} // namespace vevuvi
