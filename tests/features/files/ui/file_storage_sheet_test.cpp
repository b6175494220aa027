// The file sheet over the machine and files kept in memory.
#include "features/files/ui/file_storage_sheet.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/overlay/overlay_host.h"
#include "features/files/presentation/file_storage_bloc.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/remote_file_repository_stub.h"
#include "support/wait_for.h"
#include "support/widget_events.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds one stored file. The id doubles as the name, so a test can find the row's button by the
// same word. The status is active unless a test passes "deleted", which is what turns the row's
// action into a restore.
RemoteFile sheetFile(const QString &id, qint64 bytes, QString status = u"active"_s)
{
    RemoteFile file;
    file.fileId = id;
    file.originalName = id;
    file.contentType = u"application/pdf"_s;
    file.sizeBytes = bytes;
    file.status = std::move(status);
    file.createdAt = DateTime::parse(u"2025-06-15T06:30:00Z"_s).toLocal();
    return file;
}

TEST(FileStorageSheetText, NumbersInPersianDigits_IconsFollowTheType)
{
    // Megabytes are binary: 3145728 is 3 × 1024 × 1024 and shows as 3.0, with Persian digits and
    // the Persian decimal separator. One decimal stays even for a round number.
    EXPECT_EQ(FileStorageSheetView::megabytes(3145728), u"۳٫۰"_s);
    EXPECT_EQ(FileStorageSheetView::megabytes(104857600), u"۱۰۰٫۰"_s);
    // 1536 / 1024 = 1.5, so kilobytes are binary too.
    EXPECT_EQ(FileStorageSheetView::kilobytes(1536), u"۱٫۵"_s);
    EXPECT_EQ(FileStorageSheetView::iconFor(u"image/png"_s), u"image_outlined"_s);
    EXPECT_EQ(FileStorageSheetView::iconFor(u"application/pdf"_s), u"picture_as_pdf_rounded"_s);
    EXPECT_EQ(FileStorageSheetView::iconFor(u"text/plain"_s), u"description_outlined"_s);
    EXPECT_EQ(FileStorageSheetView::iconFor(u"text/plain; charset=utf-8"_s), u"insert_drive_file_outlined"_s)
        << "only the exact type is a text document";
}

// The stub, the bloc and the view are shared by the helpers below. The view stays null until
// open() runs, which the test of the opened sheet never calls.
class FileStorageSheetTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The view goes before the bloc it reads is closed. The turns pumped afterwards let work
        // still queued run while the stub is alive.
        view.reset();
        bloc->close();
        testing::pumpTurns(5);
    }
    // Returns without waiting for the load, so a test can still see the loading body. Set up the
    // stub before calling it.
    void open()
    {
        bloc->add(FileStorageStarted{});
        view = std::make_unique<FileStorageSheetView>(bloc);
        view->resize(600, 700);
        view->show();
    }
    // Waits until the bloc is idle: no first load, no refresh and no action running. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil([this] {
            const RemoteFileStorageViewState &s = bloc->state();
            return s.status != FileStorageStatus::loading && !s.refreshing && !s.actionInProgress;
        }));
        // The bloc can be idle before the widgets have caught up, so Qt's queued events are
        // delivered before anything is read from the view.
        QApplication::processEvents();
    }

    // Declared before the bloc, whose initializer uses it.
    std::shared_ptr<testing::RemoteFileRepositoryStub> server = std::make_shared<testing::RemoteFileRepositoryStub>();
    std::shared_ptr<FileStorageBloc> bloc = std::make_shared<FileStorageBloc>(server);
    std::unique_ptr<FileStorageSheetView> view;
};

TEST_F(FileStorageSheetTest, TheQuotaLine_AndTheBodyByState)
{
    // 3145728 of 104857600 bytes is 3 of 100 megabytes, hence a bar fraction of 0.03. No files are
    // stored, so the body is empty although the quota counts three active ones: the body follows
    // the list, not the count.
    server->quota = FileStorageState{3145728, 104857600, 3, 30};
    open();
    EXPECT_EQ(view->bodyStateKey(), u"loading"_s);
    settle();
    EXPECT_EQ(view->bodyStateKey(), u"empty"_s);
    EXPECT_PERSIAN_EQ(view->quotaText(), u"۳٫۰ از ۱۰۰٫۰ مگابایت • ۳ فایل فعال"_s);
    EXPECT_NEAR(view->barFraction(), 0.03, 0.001);
}

TEST_F(FileStorageSheetTest, TheSheetRisesInUnderTheFilesEntrance)
{
    open();
    auto *reveal = view->findChild<AppFirstVisibleReveal *>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->contextKey(), u"feature:files"_s);
    EXPECT_TRUE(reveal->isAncestorOf(view->findChild<AppAsyncStateSwitcher *>())) << "the body rises with the rest";
}

TEST_F(FileStorageSheetTest, AFailedFirstLoad_ShowsTheRetry_AnEmptyQuotaAnEmptyBar)
{
    server->failLoads = true;
    open();
    settle();
    EXPECT_EQ(view->bodyStateKey(), u"error"_s);
    server->failLoads = false;
    // With a limit of zero there is nothing to divide by, and the bar must read exactly 0.0 even
    // though 5 bytes are used.
    server->quota = FileStorageState{5, 0, 0, 7};
    server->stored = {sheetFile(u"a"_s, 10)};
    bloc->add(FileStorageRefreshRequested{});
    // settle() would not do here: after the failed load the bloc is already idle, so its condition
    // could hold before the refresh has begun.
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == FileStorageStatus::ready; }));
    QApplication::processEvents();
    EXPECT_EQ(view->bodyStateKey(), u"content"_s);
    EXPECT_EQ(view->barFraction(), 0.0);
}

TEST_F(FileStorageSheetTest, ADeletedFileOffersRestoreAtOnce_ActiveOnesAskFirst)
{
    server->quota = FileStorageState{0, 100, 1, 30};
    server->stored = {sheetFile(u"gone"_s, 10, u"deleted"_s), sheetFile(u"kept"_s, 10)};
    open();
    bloc->add(FileStorageIncludeDeletedChanged{true});
    settle();
    ASSERT_NE(view->actionButtonFor(u"gone"_s), nullptr);
    EXPECT_PERSIAN_EQ(view->actionButtonFor(u"gone"_s)->toolTip(), u"بازیابی"_s);
    EXPECT_PERSIAN_EQ(view->actionButtonFor(u"kept"_s)->toolTip(), u"حذف نرم"_s);
    // No confirmation is answered between this click and the check, so the restore has to go out
    // directly.
    view->actionButtonFor(u"gone"_s)->click();
    settle();
    EXPECT_TRUE(server->calls.contains(u"restore:gone"_s));

    // Forgets the loads and the restore, so the empty list below speaks for the delete alone.
    server->calls.clear();
    // The task stays pending while the confirmation is open. The turns pumped next give that
    // surface time to appear.
    auto pending = view->confirmDelete(sheetFile(u"kept"_s, 10));
    testing::pumpTurns(20);
    OverlayHost *host = OverlayHost::of(view.get());
    ASSERT_NE(host->topSurface(), nullptr);
    // The surface hands its answer back as a std::any holding a bool; false is the cancel.
    host->topSurface()->close(std::any(false));
    testing::waitFor(std::move(pending));
    EXPECT_TRUE(server->calls.isEmpty()) << "cancelling sends nothing";
}

// Opened over a window, the sheet closes from its close button and from Escape.
TEST_F(FileStorageSheetTest, TheOpenedSheetClosesByItsButtonAndByEscape)
{
    bloc->add(FileStorageStarted{});
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        QWidget window;
        window.resize(1100, 800);
        // A child of the window, so each round's host goes with its window at the end of the loop
        // body.
        auto *host = new OverlayHost(&window);
        host->setGeometry(0, 0, 1100, 800);
        host->setContent(new QWidget);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoro::Task<void> shown = FileStorageSheet::show(host->content(), bloc);
        testing::pumpTurns(10);
        ASSERT_TRUE(host->hasModal());
        auto *sheet = host->topSurface()->findChild<FileStorageSheetView *>();
        ASSERT_NE(sheet, nullptr);
        if (escape) {
            // Escape goes to whichever widget has the focus, as a real key press would, or to the
            // window if none has it.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            testing::pressKey(target, Qt::Key_Escape);
        } else {
            ASSERT_NE(sheet->closeButton(), nullptr);
            sheet->closeButton()->click();
        }
        testing::pumpTurns(10);
        EXPECT_FALSE(host->hasModal());
        // The task returned by show() has to finish once the sheet is closed. Waiting here also
        // ends it before the window is destroyed.
        testing::waitFor(std::move(shown));
    }
}

TEST_F(FileStorageSheetTest, ConfirmingAfterTheSheetClosed_SendsNothing)
{
    server->stored = {sheetFile(u"kept"_s, 10)};
    open();
    settle();
    server->calls.clear();
    auto pending = view->confirmDelete(sheetFile(u"kept"_s, 10));
    testing::pumpTurns(20);
    OverlayHost *host = OverlayHost::of(view.get());
    ASSERT_NE(host->topSurface(), nullptr);
    // Hiding stands for the closed sheet. The view object stays alive, so the pending confirmation
    // can still resume on it.
    view->hide();
    // The answer is yes this time, so only the hidden sheet can be the reason that nothing is
    // sent.
    host->topSurface()->close(std::any(true));
    testing::waitFor(std::move(pending));
    // A few more turns, so that a delete sent late would still be caught by the check.
    testing::pumpTurns(5);
    EXPECT_TRUE(server->calls.isEmpty());
}

} // namespace
} // namespace vevuvi
