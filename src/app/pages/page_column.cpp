/*
 * Builds the centred column and the centred labels that the full-window pages share. Equal
 * stretches above and below a holder widget centre it vertically, and an event filter on the page
 * recomputes the holder's fixed width at each resize. Callers fill the returned layout, which
 * belongs to the holder.
 */
#include "app/pages/page_column.h"

#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vevuvi {

namespace {

// Keeps the column as wide as the page allows, up to its maximum.
class ColumnWidthFollower final : public QObject {
public:
    ColumnWidthFollower(QWidget *page, QWidget *column, int maxWidth)
        : QObject(page), _page(page), _column(column), _maxWidth(maxWidth)
    {
        page->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _page && event->type() == QEvent::Resize)
            follow();
        // Returning false lets the page handle its own resize as well.
        return false;
    }

private:
    // Leaves the margin on both sides, within 0 and the maximum. With a maximum of 420, a page
    // 1000 wide gives 420, one 300 wide gives 252, and one 40 wide gives 0.
    void follow() { _column->setFixedWidth(std::clamp(_page->width() - 2 * shellPageMargin, 0, _maxWidth)); }

    QWidget *_page;
    QWidget *_column;
    int _maxWidth;
};

} // namespace

QVBoxLayout *addCentredColumn(QWidget *page, int spacing, int maxWidth)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(shellPageMargin, shellPageMargin, shellPageMargin, shellPageMargin);
    // The page takes the window's size; the column follows it, never the other way.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto *holder = new QWidget(page);
    holder->setObjectName(QStringLiteral("ShellPageColumn"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    outer->addStretch(1);
    outer->addWidget(holder, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    // No pointer is kept: the follower is a child of the page and is destroyed with it.
    new ColumnWidthFollower(page, holder, maxWidth);
    return column;
}

AppText *centredText(const QString &text, TypeRole role, QWidget *parent, std::optional<int> weight)
{
    auto *label = new AppText(text, role, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    if (weight) {
        AppTextStyle style = AppTextStyles::role(label, role);
        style.weight = *weight;
        style.color.reset();
        label->setTextStyle(style);
    }
    return label;
}

} // namespace vevuvi
