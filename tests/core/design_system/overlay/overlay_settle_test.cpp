#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "overlay_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Counts the layout requests that reach the watched widgets.
class LayoutRequestCounter final : public QObject {
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

void turnEventLoop(int turns)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

struct SettleCase {
    int windowWidth;
};

// A dialog as the app opens it: wrapped text over a wrapping row of buttons, centred.
class OverlaySettleTest : public testing::OverlayTest, public ::testing::WithParamInterface<SettleCase> {
protected:
    OverlaySurface *openDialog()
    {
        message = new AppText(u"یک راهنمای کوتاه نشان می‌دهد این صفحه چه کار‌هایی می‌کند."_s, TypeRole::bodyMedium);
        message->setWordWrap(true);
        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(message);
        dialog = new AppDialog(u"راهنما"_s, u"explore_outlined"_s, holder,
                               {new AppTextButton(u"دیگه خودکار نشون نده"_s), new AppTextButton(u"فعلاً نه"_s),
                                new PrimaryButton(u"شروع راهنما"_s)});
        OverlaySurfaceOptions options;
        options.dismissible = false;
        options.shadowBlur = 24;
        options.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(),
                                                   AppDialog::windowInset);
        };
        OverlaySurface *surface = host->push(dialog, std::move(options));
        counter.watch(dialog);
        counter.watch(dialog->parentWidget());
        counter.watch(dialog->actionRow());
        return surface;
    }

    LayoutRequestCounter counter;
    AppText *message = nullptr;
    AppDialog *dialog = nullptr;
};

TEST_P(OverlaySettleTest, ShownDialogStopsLayingOutAndStillFollowsItsContent)
{
    resizeWindow(GetParam().windowWidth, 800);
    OverlaySurface *surface = openDialog();
    turnEventLoop(10);
    const QRect settled = surface->panelGeometry();
    ASSERT_GT(settled.height(), 0);
    EXPECT_LE(settled.width(), AppDialog::maxWidth);

    counter.count = 0;
    turnEventLoop(20);
    EXPECT_EQ(counter.count, 0) << "the layout keeps asking for itself while nothing changes";
    EXPECT_EQ(surface->panelGeometry(), settled);

    // A message that grows moves the dialog to a taller place, and it settles there again.
    message->setText(message->text().repeated(6));
    turnEventLoop(10);
    const QRect grown = surface->panelGeometry();
    EXPECT_GT(grown.height(), settled.height());
    EXPECT_EQ(grown.center().y(), host->rect().center().y());
    counter.count = 0;
    turnEventLoop(20);
    EXPECT_EQ(counter.count, 0);

    // A window resize centres it again.
    resizeWindow(GetParam().windowWidth, 600);
    turnEventLoop(10);
    EXPECT_EQ(surface->panelGeometry().center().y(), host->rect().center().y());
    surface->close({});
    turnEventLoop(2);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, OverlaySettleTest,
                         ::testing::Values(SettleCase{390}, SettleCase{800}, SettleCase{1300}),
                         [](const ::testing::TestParamInfo<SettleCase> &info) {
                             return std::to_string(info.param.windowWidth);
                         });

} // namespace
} // namespace vevuvi
