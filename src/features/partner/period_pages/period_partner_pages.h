#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vevuvi {

// What the viewing partner's cycle page is built with.
struct PeriodPartnerPageInputs {
    QString userId;
    // Back to the choice of how the tracker is used; none hides the entry.
    std::function<void()> onChangeExperience;
    // Opens the partner space.
    std::function<void()> onOpenPartnerSpace;
};

// Builds the partner's pages of the cycle tracker; the caller owns what it returns.
class PeriodPartnerPages {
public:
    virtual ~PeriodPartnerPages() = default;

    virtual QWidget *buildPartnerPage(const PeriodPartnerPageInputs &inputs) = 0;
};

} // namespace vevuvi
