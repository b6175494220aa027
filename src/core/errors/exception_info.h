#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

class Value;

// The type name of a thrown value: a core::Error's typeName(), "String" for thrown text
// (QString, std::string, a C string), else the demangled C++ type name; "Null" for none.
QString exceptionTypeName(const std::exception_ptr &error) noexcept;

// A one-line text of a thrown value for logs, or nullopt when it has none.
std::optional<QString> exceptionText(const std::exception_ptr &error) noexcept;

// Whether a thrown value is text (QString, std::string, a C string).
bool isThrownText(const std::exception_ptr &error) noexcept;

// A value as it reads in an error text: a string as itself, null as "null", an int in
// ASCII digits, anything else in its debug form.
QString errorValueText(const Value &value);

} // namespace vevuvi
