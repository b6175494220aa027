#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace vevuvi {

// The call stack at one moment: raw frames captured cheaply, symbolised only when printed.
class StackTrace {
public:
    StackTrace() = default;

    static StackTrace current(int skipFrames = 0);

    bool isEmpty() const { return _count == 0; }
    int frameCount() const { return _count; }
    QString toString() const;

private:
    static constexpr int kMaxFrames = 48;
    std::array<void *, kMaxFrames> _frames{};
    int _count = 0;
};

} // namespace vevuvi
