#pragma once

#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppButton;
class AppText;

// The newest three weigh-ins and "همه".
class WeightRecentHistoryCard final : public QWidget {
    Q_OBJECT

public:
    explicit WeightRecentHistoryCard(std::function<void()> viewAll, QWidget *parent = nullptr);
    void setEntries(const QList<WeightEntry> &entries, WeightUnit unit);
    AppButton *viewAllButton() const noexcept { return _all; }
    // The rows' weights, newest first; empty while the empty text shows.
    QStringList rowTexts() const;

private:
    AppButton *_all;
    QWidget *_rows;
    QList<AppText *> _weights;
};

} // namespace vevuvi
