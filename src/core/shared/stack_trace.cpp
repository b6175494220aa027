/*
 * Collects return addresses with backtrace() and later turns them into numbered lines with
 * demangled C++ names. current() fills the fixed array, and toString() sends each symbol line
 * through demangleLine(), which hands the text back unchanged when it finds no name it can
 * demangle.
 */
#include "core/shared/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace vevuvi {

StackTrace StackTrace::current(int skipFrames)
{
    StackTrace trace;
    // The 8 spare slots make up for skipped frames: with skipFrames 1, two of 56 are dropped and
    // the remaining 54 still fill all 48 places.
    std::array<void *, kMaxFrames + 8> raw{};
    const int total = ::backtrace(raw.data(), static_cast<int>(raw.size()));
    const int skip = std::min(total, skipFrames + 1); // never show this function
    for (int i = skip; i < total && trace._count < kMaxFrames; ++i)
        trace._frames[static_cast<std::size_t>(trace._count++)] = raw[static_cast<std::size_t>(i)];
    return trace;
}

namespace {

// "binary(mangled+0x12) [0x...]" -> "binary(demangled+0x12) [0x...]"
QString demangleLine(const char *line)
{
    QString text = QString::fromLocal8Bit(line);
    const auto open = text.indexOf(u'(');
    const auto plus = text.indexOf(u'+', open + 1);
    if (open < 0 || plus < 0)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    if (mangled.isEmpty())
        return text;
    int status = 0;
    // __cxa_demangle() allocates with malloc, hence std::free. It fails for names that are not
    // mangled, such as plain C functions, and the line then stays as it was.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status),
                                                 std::free);
    if (status != 0 || !name)
        return text;
    return text.left(open + 1) + QString::fromLocal8Bit(name.get()) + text.mid(plus);
}

} // namespace

QString StackTrace::toString() const
{
    if (_count == 0)
        return {};
    std::unique_ptr<char *, void (*)(void *)> symbols(::backtrace_symbols(_frames.data(), _count), std::free);
    QString out;
    for (int i = 0; i < _count; ++i) {
        out += u'#' + QString::number(i) + u' ';
        // backtrace_symbols() returns null when it cannot allocate; the bare addresses are printed
        // in hex instead.
        out += symbols ? demangleLine(symbols.get()[i])
                       : QString::number(quintptr(_frames[static_cast<std::size_t>(i)]), 16);
        out += u'\n';
    }
    return out;
}

} // namespace vevuvi
