/*
 * Holds the part of a dropdown that needs no value type: a caption over a row of icon and combo
 * box. Entries come in as plain texts through setEntries(), and a pick goes back to the subclass
 * as an index through onChosen(), so the subclass must keep its values in the order of the texts
 * it passed. Caption and icon stay hidden until they get a non-empty text.
 */
#include "core/design_system/inputs/app_dropdown.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vevuvi {

AppDropdownBase::AppDropdownBase(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _label = new AppText(QString(), TypeRole::labelLarge, this);
    _label->setMuted(true);
    _label->hide();
    column->addWidget(_label);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    _icon = new AppIconView(QString(), 20, this);
    _icon->hide();
    row->addWidget(_icon);
    _combo = new QComboBox(this);
    _combo->setStyleSheet(QStringLiteral("QComboBox { padding: 9px 14px; }"
                                         "QComboBox::drop-down { border: none; width: 28px; }"
                                         "QComboBox::down-arrow { image: url(:/icons/arrow_drop_down_rounded.svg);"
                                         " width: 22px; height: 22px; }"));
    _combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(_combo, 1);
    column->addLayout(row);
    // Qt emits activated only for a user's pick, even of the entry already shown, and not for
    // setCurrentIndex().
    connect(_combo, &QComboBox::activated, this, [this](int index) {
        if (!_filling)
            onChosen(index);
    });
}

void AppDropdownBase::setLabel(const QString &label)
{
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
    _combo->setAccessibleName(label);
}

void AppDropdownBase::setHint(const QString &hint)
{
    _combo->setPlaceholderText(hint);
}

void AppDropdownBase::setPrefixIcon(const QString &iconName)
{
    _icon->setIconName(iconName);
    _icon->setVisible(!iconName.isEmpty());
}

void AppDropdownBase::setEntries(const QStringList &texts, int selected)
{
    _filling = true;
    _combo->clear();
    _combo->addItems(texts);
    // Set explicitly even for -1, which means no selection and lets the hint show, because filling
    // an empty combo box can select its first entry.
    _combo->setCurrentIndex(selected);
    _filling = false;
}

} // namespace vevuvi
