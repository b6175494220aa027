/*
 * Stacks the header over the content in a padded column, wraps the column in the reveal and
 * returns it inside a scaffold.
 */
#include "features/onboarding/ui/pages/onboarding_page_frame.h"

#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/app_scaffold.h"

#include <QVBoxLayout>

namespace vevuvi {

QWidget *onboardingPageFrame(QWidget *header, QWidget *content, double maxWidth, const QString &revealKey,
                             QWidget *topBar)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(16);
    layout->addWidget(header);
    // The stretch gives the content the height left over by the header.
    layout->addWidget(content, 1);
    AppScaffoldOptions options;
    // Goes to the scaffold directly, so it is outside the revealed column.
    options.topBar = topBar;
    options.maxContentWidth = maxWidth;
    return new AppScaffold(new AppFirstVisibleReveal(revealKey, column), options);
}

} // namespace vevuvi
