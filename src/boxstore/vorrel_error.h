#pragma once

#include "core/errors/core_error.h"

namespace vevuvi::boxstore {

// The box store's error. Its text form is "VorrelError: <message>".
class VorrelError : public core::Error {
public:
    explicit VorrelError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("VorrelError"); }
};

} // namespace vevuvi::boxstore
