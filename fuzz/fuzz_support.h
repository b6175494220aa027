#pragma once

#include "core/errors/core_error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace vevuvi::fuzz {

// The fuzzer's input as bytes (copied: the fuzzer's buffer is read-only).
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Text read from input bytes as UTF-8 (invalid sequences become U+FFFD, as Qt reads them).
inline QString textOf(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A text a strict reader keeps is trimmed and never blank; an absent optional one is kept too.
inline bool keptText(const QString &text)
{
    return !text.isEmpty() && text.trimmed() == text;
}

inline bool keptText(const std::optional<QString> &text)
{
    return !text || keptText(*text);
}

// A property a user relies on did not hold: report it and end the run as a finding.
[[noreturn]] inline void propertyFailed(const char *what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

#define VEVUVI_FUZZ_CHECK(condition)                                                                                   \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::vevuvi::fuzz::propertyFailed(#condition);                                                                \
    } while (false)

// Runs one reader of outside input; a refusal must be a Refusal (by default one of the core's
// errors, which the client turns into a "malformed answer") that `sound`, when given, accepts;
// never a crash or a stray exception of another kind. `input` names what was read, for the report.
template <typename Refusal = core::Error, typename Read>
void refusedOnlyAsFormat(const char *input, Read read, bool (*sound)(const Refusal &) = nullptr)
{
    try {
        read();
    } catch (const Refusal &refusal) {
        if (sound && !sound(refusal)) {
            std::fprintf(stderr, "%s refused with an unexpected error: %s\n", input, refusal.what());
            propertyFailed("a refusal is a format refusal");
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s refused with a stray exception: %s\n", input, error.what());
        propertyFailed("a refusal is a format refusal");
    } catch (...) {
        std::fprintf(stderr, "%s refused with a stray exception\n", input);
        propertyFailed("a refusal is a format refusal");
    }
}

// Silences Qt's warnings (a damaged box logs one per run) and gives code that needs one a
// core application.
inline void quietApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = nullptr;
    if (!app) {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        app = new QCoreApplication(argc, argv);
    }
}

} // namespace vevuvi::fuzz
