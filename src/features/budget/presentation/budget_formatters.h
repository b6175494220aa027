#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// The one writer and reader of budget amounts: Persian digits, the Arabic thousands separator
// "٬" every three digits, the decimal separator "٫", the minus sign U+2212 and "تومان" for "IRT".
class BudgetFormatters {
public:
    BudgetFormatters() = delete;

    // "۲٬۳۴۵٬۶۷۸ تومان", "−۲٬۵۰۰ تومان", "۰ USD".
    static QString money(qint64 amount, const QString &currencyCode);
    // A short amount with a magnitude word: "۱٫۵ هزار تومان", "۳٫۲ میلیارد تومان", and from
    // ten on no decimals: 19,580,000 is "۲۰ میلیون تومان".
    static QString compactMoney(qint64 amount, const QString &currencyCode = QStringLiteral("IRT"));
    // The ratio as a whole percentage clamped to 0..999: "۴۶٪".
    static QString percent(double ratio);
    // A typed whole amount in any of the three digit sets, with or without grouping; none for
    // an empty text, a decimal or anything that is not an integer.
    static std::optional<qint64> parseAmount(const QString &text);
    // The amount as a field starts with it: Persian digits grouped by "٬", a leading "-" for a
    // debt ("۲۵۰٬۰۰۰", "-۱٬۵۰۰"); parseAmount reads it back.
    static QString fieldAmount(qint64 amount);

    // A typed amount read as parseAmount does, kept only within the bound a person may type;
    // tooLarge when the text is a whole number beyond it (or beyond 64 bits).
    struct TypedAmount {
        std::optional<qint64> amount;
        bool tooLarge = false;
    };
    static TypedAmount readTypedAmount(const QString &text);

    // The amount text for Persian text: its sign and digits one left-to-right run, so
    // "−۲٬۵۰۰ تومان" keeps its minus before the digits and the currency word after them.
    static QString isolated(const QString &amountText);
};

} // namespace vevuvi
