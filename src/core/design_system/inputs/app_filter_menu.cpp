/*
 * Joins a text field, an arrow button and a completer popup into a menu that can be searched by
 * typing. Typing refills the popup's model through matching(), which compares labels and aliases
 * but yields labels only. A pick from the popup, or a full name left in the field, ends in
 * choose(), which updates the field and reports the value. setValue() changes the same state
 * silently. The stored value is the reference: text that names no entry is replaced by the label
 * of that value.
 */
#include "core/design_system/inputs/app_filter_menu.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/extensions/text_helpers.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringListModel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppFilterMenu::AppFilterMenu(QList<AppFilterMenuEntry> entries, QString value,
                             std::function<void(const QString &)> onSelected, QWidget *parent)
    : QWidget(parent), _entries(std::move(entries)), _value(std::move(value)), _onSelected(std::move(onSelected))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _field = new AppTextField(labelOf(_value), this);
    row->addWidget(_field, 1);
    _arrow = new AppIconButton(
        u"arrow_drop_down_rounded"_s, u"نمایش همه"_s, [this] { showAll(); }, this);
    row->addWidget(_arrow, 0, Qt::AlignBottom);

    _shown = new QStringListModel(matching({}), this);
    _completer = new QCompleter(_shown, this);
    // The model is already filtered by matching(). If the completer filtered again by the typed
    // text, entries found through an alias would drop out, since the model holds only their
    // labels.
    _completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    _completer->setCaseSensitivity(Qt::CaseInsensitive);
    if (QLineEdit *edit = lineEdit()) {
        // The completer is attached with setWidget(), not QLineEdit::setCompleter(), so the line
        // edit does not drive the popup itself; filter() and showAll() open it.
        _completer->setWidget(edit);
        // textEdited fires for user edits but not for setText(), so choose() and setValue() can
        // rewrite the field without filtering again.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString &typed) { filter(typed); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { settle(); });
    }
    connect(_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this](const QModelIndex &index) {
        const QString text = index.data().toString();
        // The popup row carries only a label, so the value is looked up from it; with equal labels
        // the first entry wins.
        for (const AppFilterMenuEntry &entry : std::as_const(_entries)) {
            if (entry.label == text) {
                choose(entry.value);
                return;
            }
        }
    });
}

AppFilterMenu::~AppFilterMenu() = default;

QLineEdit *AppFilterMenu::lineEdit() const
{
    return _field->lineEdit();
}

void AppFilterMenu::setLabel(const QString &label)
{
    _field->setLabel(label);
    if (QLineEdit *edit = lineEdit())
        edit->setAccessibleName(label);
}

QString AppFilterMenu::labelOf(const QString &value) const
{
    for (const AppFilterMenuEntry &entry : _entries) {
        if (entry.value == value)
            return entry.label;
    }
    // A value without an entry gives an empty text, which clears the field.
    return {};
}

void AppFilterMenu::setValue(const QString &value)
{
    _value = value;
    _field->setText(labelOf(_value));
}

namespace {

// The entry's text and aliases as a typed text is compared with them.
QStringList namesOf(const AppFilterMenuEntry &entry)
{
    QStringList names{withoutNonJoiners(entry.label)};
    for (const QString &alias : entry.aliases)
        names << withoutNonJoiners(alias);
    return names;
}

} // namespace

QStringList AppFilterMenu::matching(const QString &typed) const
{
    // Typed text and names lose their non-joiners alike, so either spelling finds the other, while
    // the returned labels keep their own.
    const QString needle = withoutNonJoiners(typed.trimmed());
    QStringList labels;
    for (const AppFilterMenuEntry &entry : _entries) {
        const QStringList names = namesOf(entry);
        if (needle.isEmpty() || std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
                return name.contains(needle, Qt::CaseInsensitive);
            }))
            labels << entry.label;
    }
    return labels;
}

QStringList AppFilterMenu::shownLabels() const
{
    return _shown->stringList();
}

void AppFilterMenu::filter(const QString &typed)
{
    _shown->setStringList(matching(typed));
    if (_shown->rowCount() > 0 && lineEdit() && lineEdit()->hasFocus())
        _completer->complete();
    else if (_completer->popup())
        _completer->popup()->hide();
}

void AppFilterMenu::showAll()
{
    _shown->setStringList(matching({}));
    if (QLineEdit *edit = lineEdit())
        edit->setFocus(Qt::OtherFocusReason);
    _completer->complete();
}

void AppFilterMenu::choose(const QString &value)
{
    // Stored before the callback runs, so that a callback reading value() gets the new one.
    _value = value;
    _field->setText(labelOf(_value));
    if (_completer->popup())
        _completer->popup()->hide();
    if (_onSelected)
        _onSelected(_value);
}

void AppFilterMenu::settle()
{
    // A text that names an entry chooses it; anything else shows the chosen entry again.
    const QString text = withoutNonJoiners(lineEdit() ? lineEdit()->text().trimmed() : QString());
    for (const AppFilterMenuEntry &entry : std::as_const(_entries)) {
        const QStringList names = namesOf(entry);
        // Needs a whole name, where matching() accepts a part: with the label "Rial" and the alias
        // "IRR", typing "ir" lists the entry but only "irr" chooses it.
        if (std::any_of(names.cbegin(), names.cend(),
                        [&](const QString &name) { return name.compare(text, Qt::CaseInsensitive) == 0; })) {
            // Naming the entry already chosen reports nothing and only puts its label back over
            // the alias or other letter case typed.
            if (entry.value != _value)
                choose(entry.value);
            else
                _field->setText(entry.label);
            return;
        }
    }
    _field->setText(labelOf(_value));
}

} // namespace vevuvi
