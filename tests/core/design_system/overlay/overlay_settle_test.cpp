/*
 * Guards against panels that keep requesting layout after they are shown. Each case opens a dialog
 * or a sheet at one window width, lets the event loop turn until the panel should be at rest, then
 * counts layout requests over further idle turns. The same panel then gets a longer message and a
 * shorter window, to show that settling does not stop it from following real changes. The open
 * functions leave the message and the button row in fixture fields, which the counter and the test
 * body use.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "overlay_fixture.h"
#include "support/layout_request_counter.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One turn may post new layout requests that run in the next, so a chain of them needs several
// turns to play out.
void turnEventLoop(int turns)
{
    for (int i = 0; i < turns; ++i)
        QApplication::processEvents();
}

enum class SettlePanel { dialog, sheet };

struct SettleCase {
    SettlePanel panel;
    int windowWidth;
};

// The panels the app opens with wrapped text over a wrapping row of buttons: a centred dialog
// (as the guide's offer) and a titled sheet (a centred surface on wide windows).
class OverlaySettleTest : public testing::OverlayTest, public ::testing::WithParamInterface<SettleCase> {
protected:
    // Closes the surface while the host still exists and gives the closing a few turns, before the
    // base fixture takes its own parts down.
    void TearDown() override
    {
        if (OverlaySurface *surface = host->topSurface())
            surface->close({});
        turnEventLoop(3);
        testing::OverlayTest::TearDown();
    }

    // Makes new, parentless buttons on each call, so the caller has to hand them to a dialog or a
    // row that takes them in.
    QList<QWidget *> buttons() const
    {
        return {new AppTextButton(u"دیگه خودکار نشون نده"_s), new AppTextButton(u"فعلاً نه"_s),
                new PrimaryButton(u"شروع راهنما"_s)};
    }

    AppText *newMessage() const
    {
        auto *text = new AppText(
            u"یک راهنمای کوتاه نشان می‌دهد این صفحه چه کار‌هایی می‌کند."_s,
            TypeRole::bodyMedium);
        text->setWordWrap(true);
        return text;
    }

    // Pushes the dialog straight onto the host with its own placement. Sets message and row, which
    // open() and the test rely on.
    OverlaySurface *openDialog()
    {
        message = newMessage();
        auto *holder = new QWidget;
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(message);
        auto *dialog = new AppDialog(u"راهنما"_s, u"explore_outlined"_s, holder, buttons());
        row = dialog->actionRow();
        OverlaySurfaceOptions options;
        options.dismissible = false;
        options.shadowBlur = 24;
        // Runs with the area and the panel passed in, so it captures nothing. The height limit is
        // the height of the area, while the width limit is the dialog's own.
        options.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(),
                                                   AppDialog::windowInset);
        };
        return host->push(dialog, std::move(options));
    }

    OverlaySurface *openSheet()
    {
        // The builder fills message and row through the captured fixture, so both are set only
        // once it has run. The result is kept in a field so that it outlives this function.
        opened = testing::track(BottomSheetContainer::showAny(host, u"راهنما"_s, [this] {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            message = newMessage();
            column->addWidget(message);
            auto *wrapping = new WrappingRow(8);
            for (QWidget *button : buttons())
                wrapping->addWidget(button);
            row = wrapping;
            column->addWidget(wrapping);
            return content;
        }));
        return host->topSurface();
    }

    OverlaySurface *open()
    {
        OverlaySurface *surface = GetParam().panel == SettlePanel::dialog ? openDialog() : openSheet();
        if (surface) {
            counter.watch(surface->panel());
            // The parent is watched too, because a request can travel up from the panel to the
            // widget that holds it.
            counter.watch(surface->panel()->parentWidget());
            counter.watch(row);
        }
        return surface;
    }

    testing::LayoutRequestCounter counter;
    AppText *message = nullptr;
    QWidget *row = nullptr;
    testing::Outcome<std::any> opened;
};

TEST_P(OverlaySettleTest, ShownPanelStopsLayingOutAndStillFollowsItsContent)
{
    resizeWindow(GetParam().windowWidth, 800);
    OverlaySurface *surface = open();
    ASSERT_NE(surface, nullptr);
    turnEventLoop(10);
    const QRect settled = surface->panelGeometry();
    ASSERT_GT(settled.height(), 0);
    EXPECT_LE(settled.right(), host->width());

    // Drops the requests made while opening, which are expected, so that what follows counts idle
    // turns alone.
    counter.count = 0;
    turnEventLoop(20);
    EXPECT_EQ(counter.count, 0) << "the layout keeps asking for itself while nothing changes";
    EXPECT_EQ(surface->panelGeometry(), settled);

    // A message that grows gives the panel a taller place, and it settles there again.
    message->setText(message->text().repeated(6));
    turnEventLoop(10);
    const QRect grown = surface->panelGeometry();
    // Six copies of the text wrap onto more lines, so the panel must be taller and still fit
    // inside the host.
    EXPECT_GT(grown.height(), settled.height());
    EXPECT_TRUE(host->rect().contains(grown));
    counter.count = 0;
    turnEventLoop(20);
    EXPECT_EQ(counter.count, 0);

    // A shorter window moves it again.
    resizeWindow(GetParam().windowWidth, 600);
    turnEventLoop(10);
    EXPECT_LE(surface->panelGeometry().bottom(), host->rect().bottom());
    // At 800 high the grown panel had its place, and at 600 a panel that had ignored the resize
    // would still report that same rectangle.
    EXPECT_NE(surface->panelGeometry(), grown);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, OverlaySettleTest,
                         ::testing::Values(SettleCase{SettlePanel::dialog, 390}, SettleCase{SettlePanel::dialog, 800},
                                           SettleCase{SettlePanel::dialog, 1300}, SettleCase{SettlePanel::sheet, 390},
                                           SettleCase{SettlePanel::sheet, 800}, SettleCase{SettlePanel::sheet, 1300}),
                         [](const ::testing::TestParamInfo<SettleCase> &info) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ, so the panel and the width are joined, as in dialog390.
                             return std::string(info.param.panel == SettlePanel::dialog ? "dialog" : "sheet")
                                    + std::to_string(info.param.windowWidth);
                         });

} // namespace
} // namespace vevuvi
