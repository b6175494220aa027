#pragma once

#include "features/partner/period_pages/period_partner_pages.h"

#include <QWidget>

namespace vevuvi {

class AppIconButton;
class CompactPageAppBar;

// The viewing partner's page while the shared cycle is not built: its app bar with the way
// back to the role choice, over a line that says the part is not ready.
class LeastPeriodPartnerPage final : public QWidget {
    Q_OBJECT

public:
    static const QString notReadyText;
    static const QString changeExperienceLabel;

    explicit LeastPeriodPartnerPage(PeriodPartnerPageInputs inputs, QWidget *parent = nullptr);

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    // Null without a change-experience callback.
    AppIconButton *changeExperienceButton() const noexcept { return _change; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PeriodPartnerPageInputs _inputs;
    CompactPageAppBar *_appBar;
    AppIconButton *_change = nullptr;
};

// Builds the least partner page.
class LeastPeriodPartnerPages final : public PeriodPartnerPages {
public:
    QWidget *buildPartnerPage(const PeriodPartnerPageInputs &inputs) override;
};

} // namespace vevuvi
