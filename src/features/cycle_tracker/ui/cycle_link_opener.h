#pragma once

#include <QUrl>

#include <functional>
#include <memory>

namespace vevuvi {

// Hands a link to the program that shows it outside this one (the browser).
class CycleLinkOpener {
public:
    virtual ~CycleLinkOpener() = default;
    // False when nothing could open it.
    virtual bool open(const QUrl &url) = 0;
};

// Through a given function, such as a registered browser launcher.
class FunctionCycleLinkOpener final : public CycleLinkOpener {
public:
    explicit FunctionCycleLinkOpener(std::function<bool(const QUrl &)> open) : _open(std::move(open)) {}
    bool open(const QUrl &url) override { return _open && _open(url); }

private:
    std::function<bool(const QUrl &)> _open;
};

// The desktop's URL handler.
std::shared_ptr<CycleLinkOpener> desktopCycleLinkOpener();

} // namespace vevuvi
