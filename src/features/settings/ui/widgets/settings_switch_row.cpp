/*
 * Holds two helpers for settings pages: one makes a switch wait for its change to be accepted, the
 * other builds the page frame that rows are added to.
 */
#include "features/settings/ui/widgets/settings_switch_row.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vevuvi {

void onSettingsToggle(AppSwitch *toggle, QWidget *context, std::function<void(bool on)> action)
{
    // By the time clicked arrives the button has already flipped. Clicking an off switch gives on
    // = true: it is set back to false and action(true) runs. The caller has to set the switch once
    // the change is saved. The connection ends with context.
    QObject::connect(toggle, &QAbstractButton::clicked, context, [toggle, action = std::move(action)](bool on) {
        {
            // Keeps listeners of toggled from taking the step back for another change.
            const QSignalBlocker block(toggle);
            toggle->setChecked(!on);
        }
        if (action)
            action(on);
    });
}

QWidget *settingsListPage(QWidget *page, const QString &title)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CompactPageAppBar(title));
    auto *content = new QWidget;
    content->setMaximumWidth(980);
    auto *frame = new QWidget;
    auto *centring = new QHBoxLayout(frame);
    centring->setContentsMargins(16, 16, 16, 24);
    AppFeedbackHost::keepBottomClear(centring, 24);
    centring->addWidget(content, 1, Qt::AlignHCenter | Qt::AlignTop);
    auto *scroll = makeScrollColumn(frame);
    layout->addWidget(scroll, 1);
    // Rows go into this layout through the returned widget's layout().
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    return content;
}

} // namespace vevuvi
