#pragma once

#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QList>
#include <QWidget>

#include <utility>

namespace vevuvi {

// The sheet of several items at once: closes with the selected record ids in the order they
// were ticked, each mapped to one decision.
class PartnerBulkSelectionSheet final : public QWidget {
    Q_OBJECT

public:
    using Result = QList<std::pair<QString, PartnerShareDecision>>;

    PartnerBulkSelectionSheet(PartnerSharePolicy policy, QList<PartnerShareItem> items, QWidget *parent = nullptr);

    void setTicked(const QString &recordId, bool ticked);
    const QList<QString> &selection() const noexcept { return _selection; }
    Result resultFor(bool makeVisible) const;

private:
    void refresh();

    PartnerSharePolicy _policy;
    QList<PartnerShareItem> _items;
    QList<QString> _selection;
    QList<QWidget *> _buttons;
};

} // namespace vevuvi
