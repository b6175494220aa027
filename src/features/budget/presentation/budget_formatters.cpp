#include "features/budget/presentation/budget_formatters.h"

#include "core/extensions/money_math.h"
#include "core/extensions/string_x.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr QChar minusSign = QChar(0x2212);
constexpr QChar thousandsSeparator = QChar(0x066C);
constexpr QChar decimalSeparator = QChar(0x066B);
constexpr char16_t leftToRightMark = 0x200E;
constexpr char16_t rightToLeftMark = 0x200F;

QString currencyWord(const QString &currencyCode)
{
    return currencyCode == u"IRT"_s ? u"تومان"_s : currencyCode;
}

// The magnitude of a negative amount without overflowing at the smallest qint64.
quint64 magnitude(qint64 amount)
{
    return amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
}

QString grouped(quint64 value)
{
    const QString digits = QString::number(value);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousandsSeparator;
        out += digits.at(i);
    }
    return out;
}

// At ten and above no decimals; below one decimal without a trailing ".0"; the decimal
// separator shown.
QString trimmed(double value)
{
    if (value >= 10)
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(u".0"_s))
        text.chop(2);
    return text.replace(u'.', decimalSeparator);
}

// The typed text as an ASCII integer (optional sign, digits) once digits are ASCII and the
// group separators and spaces are gone; none when it is not one.
std::optional<QString> integerText(const QString &text)
{
    QString ascii = StringX::toAsciiDigits(text);
    ascii.remove(u',');
    ascii.remove(thousandsSeparator);
    ascii.remove(QChar(0x060C)); // Arabic comma
    ascii.remove(u' ');
    ascii = ascii.trimmed();
    if (ascii.isEmpty())
        return std::nullopt;
    qsizetype start = 0;
    if (ascii.at(0) == u'+' || ascii.at(0) == u'-')
        start = 1;
    if (start == ascii.size())
        return std::nullopt;
    for (qsizetype i = start; i < ascii.size(); ++i) {
        const QChar c = ascii.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return ascii;
}

QString signOf(qint64 amount)
{
    return amount < 0 ? QString(minusSign) : QString();
}

} // namespace

QString BudgetFormatters::money(qint64 amount, const QString &currencyCode)
{
    return signOf(amount) + StringX::toPersianDigits(grouped(magnitude(amount))) + u' ' + currencyWord(currencyCode);
}

QString BudgetFormatters::compactMoney(qint64 amount, const QString &currencyCode)
{
    const quint64 m = magnitude(amount);
    QString body;
    if (m >= 1'000'000'000ULL)
        body = trimmed(double(m) / 1e9) + u" میلیارد"_s;
    else if (m >= 1'000'000ULL)
        body = trimmed(double(m) / 1e6) + u" میلیون"_s;
    else if (m >= 1'000ULL)
        body = trimmed(double(m) / 1e3) + u" هزار"_s;
    else
        body = QString::number(m);
    return signOf(amount) + StringX::toPersianDigits(body) + u' ' + currencyWord(currencyCode);
}

QString BudgetFormatters::percent(double ratio)
{
    double value = ratio * 100.0;
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, 0.0, 999.0);
    return StringX::persianNumber(qint64(std::round(value))) + u'٪';
}

std::optional<qint64> BudgetFormatters::parseAmount(const QString &text)
{
    const std::optional<QString> ascii = integerText(text);
    if (!ascii)
        return std::nullopt;
    bool ok = false;
    const qint64 value = ascii->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString BudgetFormatters::fieldAmount(qint64 amount)
{
    return StringX::persianGrouped(amount);
}

BudgetFormatters::TypedAmount BudgetFormatters::readTypedAmount(const QString &text)
{
    const std::optional<QString> ascii = integerText(text);
    if (!ascii)
        return {};
    bool ok = false;
    const qint64 value = ascii->toLongLong(&ok);
    if (!ok || !MoneyMath::isTypable(value))
        return {.amount = std::nullopt, .tooLarge = true};
    return {.amount = value, .tooLarge = false};
}

QString BudgetFormatters::isolated(const QString &amountText)
{
    // A left-to-right mark before the sign makes the sign and the digits one left-to-right run,
    // and a right-to-left mark after the currency word closes the amount in Persian text.
    return QChar(leftToRightMark) + amountText + QChar(rightToLeftMark);
}

} // namespace vevuvi
