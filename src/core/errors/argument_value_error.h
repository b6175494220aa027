#pragma once

#include "core/errors/core_error.h"
#include "core/shared/value.h"

namespace vevuvi {

// A wrong argument that names the offending value as well as the argument
// ("Invalid argument (id): Must not be negative.: -1").
class ArgumentValueError : public ArgumentError {
public:
    ArgumentValueError(Value invalidValue, QString name, QString message);

    const Value &invalidValue() const noexcept { return _invalidValue; }
    QString toString() const override;

private:
    Value _invalidValue;
};

} // namespace vevuvi
