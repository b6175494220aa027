#pragma once

#include "core/shared/value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi::testing {

// JSON error bodies in the server's three forms, for scripted failure answers.

// Envelope: {"detail": {"code": …, "message": …, "details": {…}, <extra…>}}. A code or message
// of none is left out; "details" only when given.
QByteArray envelopeErrorBody(std::optional<QString> code, std::optional<QString> message = std::nullopt,
                             std::optional<ValueMap> details = std::nullopt, const ValueMap &extra = {});

struct ValidationItem {
    // The path of the field ("body", "email"); empty leaves "loc" out.
    QStringList loc;
    QString msg;
};

// Validation list: {"detail": [{"loc": […], "msg": …}, …], "code": …}; "code" only when given.
QByteArray validationErrorBody(const QList<ValidationItem> &items, std::optional<QString> code = std::nullopt);

// Flat: {"detail": …, "code": …, "details": {…}, <extra…>}; each only when given.
QByteArray flatErrorBody(std::optional<QString> detail, std::optional<QString> code = std::nullopt,
                         std::optional<ValueMap> details = std::nullopt, const ValueMap &extra = {});

// Any value as JSON text, for bodies outside the three forms.
QByteArray jsonBody(const Value &value);

} // namespace vevuvi::testing
