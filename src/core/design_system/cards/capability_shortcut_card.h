#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppCard;
class AppText;

// A card's row: the icon, the texts and a disclosure chevron, centred on one line.
QWidget *shortcutCardRow(const QString &iconName, QWidget *texts);

// A card that opens a feature: its icon, a one-line title, a subtitle of up to two lines and
// a disclosure chevron; at least 96 high.
class CapabilityShortcutCard final : public QWidget {
    Q_OBJECT

public:
    CapabilityShortcutCard(const QString &iconName, const QString &title, const QString &subtitle,
                           std::function<void()> onTap, QWidget *parent = nullptr);
    AppCard *card() const noexcept { return _card; }
    AppText *titleText() const noexcept { return _title; }

private:
    AppCard *_card;
    AppText *_title;
};

} // namespace vevuvi
