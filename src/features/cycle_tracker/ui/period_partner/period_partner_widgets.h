/*
 * Builds the small styled pieces that the cycle-sharing pages put together: texts, icons, cards,
 * rows and hairlines. The helpers keep no state, and each returns a widget made with `new`, which
 * belongs to the parent or layout it ends up in. Colours and weights are set once, when the piece
 * is made.
 */
#pragma once

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/shapes/app_dot.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

// The small pieces both cycle-sharing pages are built of.
namespace vevuvi::period_partner_widgets {

using namespace Qt::StringLiterals;

// `context` only supplies the theme the role's style is read from; it does not become the parent.
// Without a `parent` the label must go into a layout.
inline AppText *bold(const QString &text, TypeRole role, const QWidget *context, QWidget *parent = nullptr)
{
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    auto *label = new AppText(text, style, parent);
    label->setWordWrap(true);
    return label;
}

inline AppText *muted(const QString &text, TypeRole role = TypeRole::bodySmall, QWidget *parent = nullptr)
{
    auto *label = new AppText(text, role, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

// Has no parent until a layout takes it, as `iconRow` does with its leading icon.
inline AppIconView *icon(const QString &name, double size, const QColor &color)
{
    auto *view = new AppIconView(name, size);
    view->setColor(color);
    return view;
}

// A card whose body is a column; the caller fills it.
inline AppCard *columnCard(QVBoxLayout **column, AppCardVariant variant = AppCardVariant::glass,
                           QWidget *parent = nullptr)
{
    // The padding before the child, the body made in its place: placed and clipped once, never moved.
    auto *card = new AppCard(nullptr, parent);
    card->setVariant(variant);
    card->setPadding(16);
    auto *body = new QWidget(card->surfaceWidget());
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(8);
    card->setChild(body);
    return card;
}

// Both widgets become children of the new row through its layout. The icon is aligned to the top,
// so it stays beside the first line when the text wraps, and the text's stretch of 1 gives it all
// the width the icon leaves.
inline QWidget *iconRow(AppIconView *leading, QWidget *text)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(leading, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return row;
}

inline QWidget *divider(const QWidget *context)
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    // A plain child widget does not paint its Window colour by itself; without this the line would
    // be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, AppTheme::of(context).colorScheme.outlineVariant);
    line->setPalette(palette);
    return line;
}

} // namespace vevuvi::period_partner_widgets
