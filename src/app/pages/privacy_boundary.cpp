/*
 * Stacks an opaque cover over a child widget and shows it while the privacy manager asks for one.
 * The cover is created up front, then shown and hidden by refresh, which runs on the manager's
 * change signal. Resizes and added children are handled apart from that, to keep the cover at full
 * size and on top.
 */
#include "app/pages/privacy_boundary.h"

#include "app/pages/page_column.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/security/privacy_manager.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

PrivacyCover::PrivacyCover(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"PrivacyCover"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QVBoxLayout *column = addCentredColumn(this, 14);
    auto *icon = new AppIconView(u"privacy_tip_rounded"_s, 56, this);
    icon->setObjectName(u"PrivacyIcon"_s);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(centredText(u"محتوای تارنل محافظت شده است"_s, TypeRole::titleLarge, this, 700));
    const auto restyle = [icon] { icon->setColor(AppTheme::of(icon).colorScheme.primary); };
    restyle();
    connect(AppTheme::notifier(), &AppTheme::themeChanged, icon, restyle);
}

void PrivacyCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor surface = AppTheme::of(this).colorScheme.surface;
    // WA_OpaquePaintEvent tells Qt not to clear the area first, so a translucent surface colour
    // would let old pixels through.
    surface.setAlpha(255);
    painter.fillRect(rect(), surface);
}

PrivacyBoundary::PrivacyBoundary(std::shared_ptr<PrivacyManager> manager, QWidget *child, QWidget *parent)
    : QWidget(parent), _manager(std::move(manager)), _child(child)
{
    setObjectName(u"PrivacyBoundary"_s);
    if (_child)
        _child->setParent(this);
    // Created after the child is adopted, so it starts above it. Until this assignment _cover is
    // null, which event() checks because adopting a child already sends ChildAdded.
    _cover = new PrivacyCover(this);
    if (_manager)
        connect(_manager.get(), &PrivacyManager::changed, this, &PrivacyBoundary::refresh);
    refresh();
}

PrivacyBoundary::~PrivacyBoundary() = default;

bool PrivacyBoundary::isCovered() const
{
    return _manager && _manager->shouldCover();
}

void PrivacyBoundary::resizeEvent(QResizeEvent *event)
{
    // No layout manages the two widgets, so both get their geometry by hand.
    QWidget::resizeEvent(event);
    if (_child)
        _child->setGeometry(rect());
    _cover->setGeometry(rect());
}

bool PrivacyBoundary::event(QEvent *event)
{
    // A child added later must not end up above the cover.
    if (event->type() == QEvent::ChildAdded && _cover && _cover->isVisible())
        _cover->raise();
    return QWidget::event(event);
}

void PrivacyBoundary::refresh()
{
    // Without a manager this is false and the cover stays hidden.
    const bool covered = isCovered();
    _cover->setGeometry(rect());
    _cover->setVisible(covered);
    if (covered)
        _cover->raise();
}

} // namespace vevuvi
