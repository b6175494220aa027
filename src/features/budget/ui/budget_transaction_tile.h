#pragma once

#include "features/budget/domain/budget_records.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppText;
class AppIconView;

// Which theme colour a transaction's badge takes.
enum class BudgetVisualTone { primary, secondary, tertiary };

// The icon of a category the program seeds, by its name; none for a category of the person's own.
std::optional<QString> knownBudgetCategoryIcon(const QString &name);

struct BudgetTransactionVisual {
    QString iconName;
    BudgetVisualTone tone = BudgetVisualTone::tertiary;

    bool operator==(const BudgetTransactionVisual &) const = default;
};

// One transaction in a tappable row: a badge by its type and category, the title over the
// category's name, and at the end the signed amount over the date.
class BudgetTransactionTile : public QWidget {
    Q_OBJECT

public:
    BudgetTransactionTile(BudgetTransaction transaction, const QList<BudgetCategory> &categories,
                          std::function<void()> onTap, QWidget *parent = nullptr);

    // Income and transfers by their type; an expense by its category's name (receipt for any
    // other name or none).
    static BudgetTransactionVisual visualFor(BudgetTransactionType type, const std::optional<QString> &categoryName);
    // The first category with the transaction's id, if any.
    static std::optional<BudgetCategory> categoryOf(const BudgetTransaction &transaction,
                                                    const QList<BudgetCategory> &categories);
    // The line under the title: the category's name, else the type's word.
    static QString subtitleFor(const BudgetTransaction &transaction, const QList<BudgetCategory> &categories);
    // "−" for an expense, "+" for an income, nothing for a transfer, then the amount.
    static QString signedAmount(const BudgetTransaction &transaction);

    const BudgetTransaction &transaction() const noexcept { return _transaction; }
    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    AppText *amountText() const noexcept { return _amount; }
    AppText *dateText() const noexcept { return _date; }
    AppIconView *badgeIcon() const noexcept { return _icon; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    BudgetTransaction _transaction;
    BudgetTransactionVisual _visual;
    std::function<void()> _onTap;
    QWidget *_badge;
    AppIconView *_icon;
    AppText *_title;
    AppText *_subtitle;
    AppText *_amount;
    AppText *_date;
    bool _hovered = false;
};

} // namespace vevuvi
