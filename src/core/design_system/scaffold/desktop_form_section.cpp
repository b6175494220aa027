/*
 * Draws two kinds of panel around a widget handed in by the caller, which the panel's layout then
 * takes as its child. The constructors set up the padded column once, and each paint event looks
 * the decoration up anew and draws it under the children. The form section also masks itself on
 * every resize.
 */
#include "core/design_system/scaffold/desktop_form_section.h"

#include "core/design_system/layout/desktop_visual_tokens.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

DesktopFormSection::DesktopFormSection(QString title, QWidget *content, std::optional<QString> subtitle, int padding,
                                       QWidget *parent)
    : QWidget(parent), _content(content)
{
    setObjectName(u"desktopFormSection"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    // Zero spacing leaves the explicit 4 and 12 as the only gaps, so without a subtitle the
    // content sits 12 below the title.
    column->setSpacing(0);
    _title = new AppText(title, TypeRole::titleMedium);
    column->addWidget(_title);
    // An empty string still makes a subtitle line; only nullopt leaves _subtitle null.
    if (subtitle) {
        column->addSpacing(4);
        _subtitle = new AppText(*subtitle, TypeRole::bodySmall);
        _subtitle->setMuted(true);
        column->addWidget(_subtitle);
    }
    column->addSpacing(12);
    column->addWidget(_content);
}

void DesktopFormSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content stays inside the rounded corners.
    QPainterPath path;
    // The radius has to match the one in paintEvent, or the mask would cut into the painted
    // border.
    path.addRoundedRect(QRectF(rect()), 11, 11);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void DesktopFormSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    BoxDecoration box;
    box.fill = withOpacity(scheme.surfaceContainerLow.value_or(scheme.surface), 0.82);
    box.radius = 11;
    box.border = withOpacity(scheme.outlineVariant, 0.75);
    box.borderWidth = 1;
    box.paint(painter, QRectF(rect()));
}

DesktopPageSection::DesktopPageSection(QWidget *child, int padding, QWidget *parent) : QWidget(parent), _child(child)
{
    setObjectName(u"desktopPageSection"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(_child);
}

// No mask is set for this panel, so its child is not clipped to the decoration.
void DesktopPageSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DesktopVisualTokens::glassDecoration(this).paint(painter, QRectF(rect()));
}

} // namespace vevuvi
