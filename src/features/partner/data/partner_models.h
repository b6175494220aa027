#pragma once

#include "core/shared/value.h"
#include "features/partner/domain/partner_space.h"

#include <QList>

#include <optional>

namespace vevuvi {

// Strict readers of the partner space's answers (FormatError on the first failed check).
struct PartnerStateModel {
    // {"space": …}: none when absent or null.
    static std::optional<PartnerSpace> fromJson(const Value &json);
};
struct PartnerSpaceModel {
    static PartnerSpace fromJson(const Value &json, const QString &name = QStringLiteral("response"));
};
struct PartnerInviteModel {
    static PartnerInvite fromJson(const Value &json);
};
struct PartnerInvitePreviewModel {
    static PartnerInvitePreview fromJson(const Value &json);
};
struct PartnerBlockModel {
    static PartnerBlock fromJson(const Value &json, const QString &name = QStringLiteral("response"));
};
struct PartnerBlocksModel {
    static QList<PartnerBlock> fromJson(const Value &json);
};

} // namespace vevuvi
