/*
 * Edits the list of one-tap water amounts, with one text field per amount. The fields in _fields
 * are the lasting state: adding or removing one changes that list first, then rebuildRows lays out
 * fresh rows around the fields that remain, so typed text survives. Saving checks the fields in
 * order and closes the sheet with rounded, distinct amounts, or stops at the first bad one with an
 * error.
 */
#include "features/water/ui/sheets/water_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

namespace {

const QList<double> defaultAmounts{250, 500, 1000};
// Searched from the front by addField, so the order sets which amount is offered first.
const QList<double> proposals{250, 500, 750, 1000, 1500, 2000};

} // namespace

HydrationQuickAddSheet::HydrationQuickAddSheet(const QList<double> &amountsMl, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hydration-quick-add-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    column->addWidget(sheets::text(
        u"بین ۱ تا ۶ مقدار دلخواه بساز. هر مقدار باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s,
        TypeRole::bodyMedium, this, true));
    _rows = new QWidget(this);
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    column->addWidget(_rows);
    _error = sheets::errorLine(this);
    column->addWidget(_error);
    _addButton = new AppButton(
        AppButtonVariant::secondary, u"افزودن میان‌بر"_s, [this] { addField(); }, this);
    _addButton->setIconName(u"add_rounded"_s);
    column->addWidget(_addButton);
    auto *save = new AppButton(
        AppButtonVariant::primary, u"ذخیره میان‌برها"_s, [this] { submit(); }, this);
    save->setIconName(u"check_rounded"_s);
    save->setFullWidth(true);
    column->addWidget(save);

    const QList<double> &start = amountsMl.isEmpty() ? defaultAmounts : amountsMl;
    // Amounts beyond maxFields get no field, and a later save leaves them out of the result.
    for (qsizetype i = 0; i < start.size() && i < maxFields; ++i)
        appendField(sheets::persianWhole(start[i]));
    rebuildRows();
}

// The new field is a child of _rows but stands in no row yet; callers must run rebuildRows
// afterwards. Any edit clears the shared error line.
void HydrationQuickAddSheet::appendField(const QString &text)
{
    // Digits of the three sets (ascii-digits).
    auto *field = sheets::numberField(text, QString(), waterUnit(), QRegularExpression(u"[0-9۰-۹٠-٩.٫, ]"_s), _rows);
    field->setOnChanged([this](const QString &) { setError(std::nullopt); });
    _fields << field;
}

// Rows are thrown away and made again, which renews the labels, the indices held by the delete
// buttons and the visibility of the add button together.
void HydrationQuickAddSheet::rebuildRows()
{
    auto *rows = static_cast<QVBoxLayout *>(_rows->layout());
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // Deleting a widget deletes its children, so fields still in use are moved out of the
            // old row before it goes.
            for (AppTextField *field : std::as_const(_fields)) {
                if (field->parentWidget() == row)
                    field->setParent(_rows);
            }
            // Deletion waits for the event loop because this may run inside the click of a delete
            // button in that very row. Hiding the row keeps it from showing until then.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    // These pointers lead to buttons in the discarded rows and must not be kept.
    _deletes.clear();
    for (int i = 0; i < _fields.size(); ++i) {
        auto *row = new QWidget(_rows);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        AppTextField *field = _fields[i];
        field->setLabel(u"میان‌بر "_s + StringX::persianNumber(i + 1));
        field->setParent(row);
        line->addWidget(field, 1);
        // The captured index holds until the next rebuild. With three fields, removing index 1
        // makes the former index 2 the new index 1, with a new button.
        auto *remove = new AppIconButton(
            u"delete_outline_rounded"_s, u"حذف میان‌بر"_s, [this, i] { removeField(i); }, row);
        remove->setEnabled(_fields.size() > 1);
        line->addWidget(remove, 0, Qt::AlignBottom);
        _deletes << remove;
        rows->addWidget(row);
        // Changing a widget's parent hides it in Qt, so a reused field must be shown again.
        field->show();
    }
    _addButton->setVisible(_fields.size() < maxFields);
}

void HydrationQuickAddSheet::setError(std::optional<QString> error)
{
    sheets::setErrorLine(_error, error);
}

void HydrationQuickAddSheet::addField()
{
    if (_fields.size() >= maxFields)
        return;
    QList<long long> taken;
    for (const AppTextField *field : std::as_const(_fields)) {
        if (const std::optional<double> value = sheets::readNumber(field->text()); value && std::isfinite(*value))
            taken << std::llround(*value);
    }
    // The first proposal not yet present wins: with 250 and 500 in the fields, 750 is offered. 250
    // remains the answer if all the proposals are taken.
    double proposal = 250;
    for (const double candidate : proposals) {
        if (!taken.contains(std::llround(candidate))) {
            proposal = candidate;
            break;
        }
    }
    appendField(sheets::persianWhole(proposal));
    rebuildRows();
    setError(std::nullopt);
}

// The last field can't be removed, so there is at least one amount to save.
void HydrationQuickAddSheet::removeField(int index)
{
    if (_fields.size() <= 1 || index < 0 || index >= _fields.size())
        return;
    // Once out of _fields, the field would not be rescued by rebuildRows; it is detached and
    // deleted on its own.
    AppTextField *field = _fields.takeAt(index);
    field->setParent(nullptr);
    field->deleteLater();
    rebuildRows();
    setError(std::nullopt);
}

std::optional<QList<double>> HydrationQuickAddSheet::submit()
{
    QList<double> amounts;
    for (const AppTextField *field : std::as_const(_fields)) {
        const std::optional<double> value = sheets::readNumber(field->text());
        // The range is checked before rounding, so 49.6 is refused although it would round to 50.
        if (!value || !std::isfinite(*value) || *value < 50 || *value > 5000) {
            setError(
                u"همه مقدارها باید عددی بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشند."_s);
            return std::nullopt;
        }
        // Duplicates are compared as whole millilitres: 250.2 and 250.4 both become 250, and the
        // second is refused.
        const double whole = double(std::llround(*value));
        if (amounts.contains(whole)) {
            setError(u"مقدارهای تکراری را حذف کن."_s);
            return std::nullopt;
        }
        amounts << whole;
    }
    setError(std::nullopt);
    sheets::closeSurface(this, std::any(amounts));
    return amounts;
}

QCoro::Task<std::optional<QList<double>>> HydrationQuickAddSheet::show(QWidget *context, QList<double> amountsMl)
{
    std::function<QWidget *()> builder = [amountsMl = std::move(amountsMl)] {
        return new HydrationQuickAddSheet(amountsMl);
    };
    QCoro::Task<std::optional<QList<double>>> shown =
        BottomSheetContainer::show<QList<double>>(context, u"میان‌برهای ثبت آب"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
