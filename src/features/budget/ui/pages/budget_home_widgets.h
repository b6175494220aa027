#pragma once

#include "core/design_system/typography/app_text_styles.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLayout;

namespace vevuvi {

class AppCard;
class AppText;

// Small pieces the budget pages share.
namespace budget_pages {

AppText *boldText(const QString &text, TypeRole role, QWidget *parent = nullptr);
AppText *mutedText(const QString &text, TypeRole role = TypeRole::bodySmall, QWidget *parent = nullptr);
AppCard *glassCard(QWidget *content, int padding = 16);
AppCard *surfaceCard(QWidget *content, int padding = 16);
// Removes every item; widgets leave at once and are deleted on the next turn.
void clearLayout(QLayout *layout);
// The colour mixed into another by `share`.
QColor mixed(const QColor &base, const QColor &tint, double share);

// A rounded square of a fill colour with an icon in its centre.
class IconBadge : public QWidget {
public:
    IconBadge(const QString &iconName, int edge, double iconSize, QColor iconColor, QColor fill,
              QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fill;
};

// The previous and next month around the month's name.
class MonthSelector : public QWidget {
public:
    MonthSelector(const QString &monthName, const QString &subtitle, std::function<void()> previous,
                  std::function<void()> next, QWidget *parent = nullptr);
};

// Shows a state's message once: only when it differs from the previous state's.
class StateMessages {
public:
    void take(const std::optional<QString> &message, const QWidget *context, int durationMs);

private:
    std::optional<QString> _last;
    quint64 _number = 0;
};

} // namespace budget_pages
} // namespace vevuvi
