/*
 * Finds out what an exception_ptr holds by rethrowing it and letting the order of the catch
 * clauses decide. The functions taking one share this scheme, answer an empty pointer before
 * rethrowing, and are noexcept so that they can be used while another error is being handled.
 */
#include "core/errors/exception_info.h"

#include "core/errors/core_error.h"
#include "core/shared/value_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Falls back to the raw type name when demangling fails, so a known type still gives some text.
QString demangle(const std::type_info *type)
{
    if (type == nullptr)
        return u"Unknown"_s;
    int status = 0;
    // __cxa_demangle() returns a buffer from malloc, so it has to be released with std::free and
    // not with delete.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

} // namespace

QString exceptionTypeName(const std::exception_ptr &error) noexcept
{
    if (!error)
        return u"Null"_s;
    try {
        // Two levels are needed: an exception thrown inside a handler, such as by typeName() or a
        // failed allocation, is not caught by the handlers beside it. The outer try catches it
        // before it could leave this noexcept function and end the program.
        try {
            std::rethrow_exception(error);
        } catch (const core::Error &e) {
            // core::Error comes before std::exception, its base; in the other order the class's
            // own typeName() would never be asked.
            return e.typeName();
        } catch (const QString &) {
            return u"String"_s;
        } catch (const std::string &) {
            return u"String"_s;
        } catch (const char *) {
            return u"String"_s;
        } catch (const std::exception &e) {
            // typeid on the reference gives the type actually thrown, such as std::out_of_range,
            // and not std::exception.
            return demangle(&typeid(e));
        } catch (...) {
            // The value cannot be named here, as with a thrown int, so the runtime is asked for
            // its type; that may be null, which demangle() accepts.
            return demangle(abi::__cxa_current_exception_type());
        }
    } catch (...) {
        return u"Unknown"_s;
    }
}

std::optional<QString> exceptionText(const std::exception_ptr &error) noexcept
{
    if (!error)
        return std::nullopt;
    try {
        try {
            std::rethrow_exception(error);
        } catch (const core::Error &e) {
            return e.toString();
        } catch (const QString &text) {
            return text;
        } catch (const std::string &text) {
            return QString::fromStdString(text);
        } catch (const char *text) {
            // A null C string counts as text that is empty, not as having no text.
            return text ? QString::fromUtf8(text) : QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
}

bool isThrownText(const std::exception_ptr &error) noexcept
{
    if (!error)
        return false;
    try {
        // One level is enough here, as the handlers only return constants and cannot throw.
        std::rethrow_exception(error);
    } catch (const QString &) {
        return true;
    } catch (const std::string &) {
        return true;
    } catch (const char *) {
        return true;
    } catch (...) {
        return false;
    }
}

QString errorValueText(const Value &value)
{
    return valueText(value);
}

} // namespace vevuvi
