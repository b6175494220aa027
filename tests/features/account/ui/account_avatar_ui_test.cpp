/*
 * Follows a profile picture from the chosen file to the account card: picking and checking,
 * decoding and cropping, drawing as an avatar, then preview or deletion. An AccountAvatarCandidate
 * carries the bytes, name and MIME type between the stages: the picker yields one, the crop page
 * takes it and reports a new one or nothing through left, and the card passes the result to the
 * cubit. Scripted objects stand in for the dialogs, and waitFor or pumpUntil runs the asynchronous
 * work to its end, so a scripted answer must be set before the call that reads it.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "features/account/account_fakes.h"
#include "features/account/domain/account_avatar_cache.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/account/ui/account_avatar_card.h"
#include "features/account/ui/account_avatar_crop_page.h"
#include "features/account/ui/avatar_crop_view.h"
#include "features/account/ui/file_picker_account_avatar_picker.h"
#include "features/account/ui/vevuvi_user_avatar.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The buffer writes straight into the returned array. A quality of -1 leaves the choice to the
// format's own default. A failed write marks the test as failed but still returns whatever was
// written.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return out;
}

// The right and lower parts take the remainder of the halving, so an odd size leaves no gap: a
// width of 5 splits into 2 and 3. This matters because a new QImage starts with uninitialised
// pixels.
QImage quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return image;
}

// Notes the filter and the lock's depth before it answers or throws, so both can be checked after
// a failure too. A depth of -1 means that no lock was set or the dialog was never opened.
class ScriptedDialog final : public AvatarFileDialog {
public:
    std::optional<QString> path;
    bool fail = false;
    QString filter;
    int depthWhileOpen = -1;
    BiometricLockService *lock = nullptr;
    std::optional<QString> chooseFile(const QString &asked) override
    {
        filter = asked;
        depthWhileOpen = lock ? lock->trustedActivityDepth() : -1;
        if (fail)
            throw StateError(u"dialog failed"_s);
        return path;
    }
};

class AvatarPickerTest : public ::testing::Test {
protected:
    // The local QFile closes on return, so the bytes are on disk before the caller can hand the
    // path to the picker.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(temp.path()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // Runs the picker's coroutine to its end. An exception thrown inside it comes out of this
    // call, which the refusal tests rely on.
    std::optional<AccountAvatarCandidate> pickFile(const std::optional<QString> &path)
    {
        dialog->path = path;
        return vevuvi::testing::waitFor(picker.pick());
    }

    QTemporaryDir temp;
    std::shared_ptr<BiometricLockService> lock =
        std::make_shared<BiometricLockService>(nullptr, nullptr, std::make_shared<SystemClockService>());
    // The initialiser reads lock, and the picker below takes both, so these three members must
    // stay in this order.
    std::shared_ptr<ScriptedDialog> dialog = [this] {
        auto made = std::make_shared<ScriptedDialog>();
        made->lock = lock.get();
        return made;
    }();
    FilePickerAccountAvatarPicker picker{lock, dialog};
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8);
};

TEST_F(AvatarPickerTest, DetectsTheTypeFromTheFirstBytesOnly)
{
    // The lengths are given because a plain literal ends at its first zero byte: the RIFF cases
    // would shrink to 5 bytes. Each accepted signature has a neighbour that just misses it, such
    // as 7 of the 8 PNG bytes, or 11 bytes where a WebP header needs 12 to complete its second
    // marker.
    const QList<std::pair<QByteArray, std::optional<QString>>> cases = {
        {QByteArray("\xFF\xD8", 2), std::nullopt},
        {QByteArray("\xFF\xD8\xFF", 3), u"image/jpeg"_s},
        {QByteArray("\x89PNG\r\n\x1A", 7), std::nullopt},
        {QByteArray("\x89PNG\r\n\x1A\n", 8), u"image/png"_s},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), u"image/webp"_s},
        {QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
        {QByteArray("RIFF\x10\0\0\0WEB", 11), std::nullopt},
        {QByteArray("GIF89a"), std::nullopt},
        {QByteArray("BM\x36\0\0\0", 6), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const auto &[bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(FilePickerAccountAvatarPicker::detectMimeType(bytes), expected);
    }
}

TEST_F(AvatarPickerTest, GivesACandidateNamedByTheFileButTypedByItsBytes)
{
    // The name says JPEG and the bytes say PNG. The bytes decide the type, and the name is passed
    // on unchanged. The tail after the signature is no real image data, so picking does not depend
    // on decoding.
    const std::optional<AccountAvatarCandidate> picked = pickFile(file(u"photo.jpg"_s, png + "rest"));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->mimeType, u"image/png"_s);
    EXPECT_EQ(picked->fileName, u"photo.jpg"_s);
    EXPECT_EQ(picked->bytes, png + "rest");
    EXPECT_EQ(dialog->filter, u"*.jpg *.jpeg *.png *.webp"_s);
    // The dialog ran inside a trusted trip, which has ended.
    EXPECT_EQ(dialog->depthWhileOpen, 1);
    EXPECT_EQ(lock->trustedActivityDepth(), 0);

    EXPECT_FALSE(pickFile(std::nullopt));
    EXPECT_EQ(lock->trustedActivityDepth(), 0);
    // The trusted trip must end on an exception as well as on a choice or a cancel, or the depth
    // would stay at 1. The flag stays set from here on, so this check has to be the last one.
    dialog->fail = true;
    EXPECT_THROW(pickFile(u"x"_s), StateError);
    EXPECT_EQ(lock->trustedActivityDepth(), 0);
}

TEST_F(AvatarPickerTest, RefusesFilesItCannotUse)
{
    // 157 letters and the 4 characters of the extension make 161, one more than is accepted.
    const QString tooLong = QString(157, u'n') + u".png"_s;
    struct Case {
        const char *name;
        QString path;
        std::optional<QString> message;
        QString code;
    };
    // Starts with the PNG signature so that the type check passes and the size alone decides. The
    // zeros fill it up to exactly maxBytes, and one more byte tips it over.
    const QByteArray limit = png + QByteArray(FilePickerAccountAvatarPicker::maxBytes - png.size(), '\0');
    // The files are written while this list is built, so they all exist before the loop starts.
    // The missing one is only a path. The bitmap carries a PNG name to show that the extension
    // does not help it through.
    const QList<Case> cases = {
        {"exactly 10 MiB", file(u"big.png"_s, limit), std::nullopt, {}},
        {"one byte more", file(u"bigger.png"_s, limit + 'x'), u"حجم تصویر باید حداکثر ۱۰ مگابایت باشد."_s,
         u"avatar_file_too_large"_s},
        {"160 characters", file(QString(156, u'n') + u".png"_s, png), std::nullopt, {}},
        {"161 characters", file(tooLong, png), u"نام فایل تصویر معتبر نیست یا بیش از حد طولانی است."_s,
         u"avatar_file_name_invalid"_s},
        {"only spaces", file(u"   "_s, png), u"نام فایل تصویر معتبر نیست یا بیش از حد طولانی است."_s,
         u"avatar_file_name_invalid"_s},
        {"empty", file(u"empty.png"_s, {}),
         u"خواندن تصویر انتخاب‌شده ممکن نشد. تصویر دیگری انتخاب کنید."_s,
         u"avatar_file_unreadable"_s},
        {"missing", QDir(temp.path()).filePath(u"gone.png"_s),
         u"خواندن تصویر انتخاب‌شده ممکن نشد. تصویر دیگری انتخاب کنید."_s,
         u"avatar_file_unreadable"_s},
        {"gif", file(u"anim.gif"_s, "GIF89a-----"), u"فقط تصویر معتبر JPEG، PNG یا WebP قابل استفاده است."_s,
         u"avatar_file_type_invalid"_s},
        {"bmp", file(u"bitmap.png"_s, QByteArray("BM\x36\0\0\0\0\0", 8)),
         u"فقط تصویر معتبر JPEG، PNG یا WebP قابل استفاده است."_s, u"avatar_file_type_invalid"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a message is one that must be accepted.
        if (!c.message) {
            EXPECT_TRUE(pickFile(c.path));
            continue;
        }
        // Reaching ADD_FAILURE means that the file was taken. An exception of another type is not
        // caught here and fails the test by itself.
        try {
            pickFile(c.path);
            ADD_FAILURE() << "accepted";
        } catch (const ValidationException &refused) {
            EXPECT_PERSIAN_EQ(refused.message(), *c.message);
            EXPECT_EQ(refused.code(), c.code);
        }
        EXPECT_EQ(lock->trustedActivityDepth(), 0);
    }
}

TEST(AvatarCropNames, CroppedFileNamesKeepTheBaseAndFollowTheNewType)
{
    const QString longName(200, u'a');
    // The cases cover the rules for the base name: only the last extension goes, a leading dot
    // does not start one, and a blank name becomes "profile". The new extension comes from the
    // MIME type, with "img" for an unknown one. The long name is cut to 147 because
    // "-cropped.webp" takes 13 characters and 147 + 13 = 160, the longest name the picker accepts.
    const QList<std::tuple<QString, QString, QString>> cases = {
        {u"image.png"_s, u"image/png"_s, u"image-cropped.png"_s},
        {u"Holiday photo.JPEG"_s, u"image/jpeg"_s, u"Holiday photo-cropped.jpg"_s},
        {u"   "_s, u"image/png"_s, u"profile-cropped.png"_s},
        {u".hidden"_s, u"image/png"_s, u".hidden-cropped.png"_s},
        {u"a.b.webp"_s, u"image/webp"_s, u"a.b-cropped.webp"_s},
        {u"x.png"_s, u"image/gif"_s, u"x-cropped.img"_s},
        {longName, u"image/webp"_s, QString(147, u'a') + u"-cropped.webp"_s},
    };
    for (const auto &[name, mime, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(AccountAvatarCropPage::croppedFileName(name, mime), expected);
    }
    EXPECT_EQ(AccountAvatarCropPage::croppedFileName(longName, u"image/webp"_s).size(), 160);
}

TEST(AvatarCropEncoding, HonoursTheOrientationTagAndDropsMetadata)
{
    // A wide JPEG whose tag says to turn it a quarter: the user sees it tall.
    QByteArray jpeg;
    {
        // The inner scope closes the writer and the buffer before the finished bytes are decoded.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QImage image = quarters(80, 40);
        image.setText(u"Description"_s, u"secret-location"_s);
        ASSERT_TRUE(writer.write(image));
    }
    const DecodedAvatarPicture decoded = decodeAvatarPicture(jpeg);
    ASSERT_FALSE(decoded.image.isNull());
    EXPECT_TRUE(decoded.jpegSource);
    EXPECT_EQ(decoded.image.size(), QSize(40, 80));
    // The rectangle counts in the upright picture of 40 by 80, not in the stored 80 by 40. The
    // last argument asks for JPEG output, in line with jpegSource above.
    const QByteArray cropped = encodeAvatarCrop(decoded.image, QRect(0, 0, 40, 40), true);
    EXPECT_EQ(FilePickerAccountAvatarPicker::detectMimeType(cropped), u"image/jpeg"_s);
    EXPECT_FALSE(cropped.contains("secret-location"));
    EXPECT_FALSE(cropped.contains("Exif"));
    EXPECT_EQ(QImage::fromData(cropped).size(), QSize(40, 40));

    // PNG text blocks do not survive either.
    QImage tagged = quarters(30, 30);
    tagged.setText(u"Location"_s, u"secret-location"_s);
    const DecodedAvatarPicture png = decodeAvatarPicture(encoded(tagged, "png"));
    // The tag has to be present after decoding. Otherwise the next check would pass without
    // showing that the encoder drops it.
    ASSERT_FALSE(png.image.text(u"Location"_s).isEmpty());
    EXPECT_FALSE(encodeAvatarCrop(png.image, QRect(0, 0, 20, 20), false).contains("secret-location"));

    // Damaged or unknown bytes decode to nothing.
    EXPECT_TRUE(decodeAvatarPicture(QByteArray("\xFF\xD8\xFF\xE0garbage", 11)).image.isNull());
    EXPECT_TRUE(decodeAvatarPicture(QByteArray("RIFF\x10\0\0\0WEBPVP8 junk", 20)).image.isNull());
}

class AvatarCropPageTest : public ::testing::Test {
protected:
    // The layout direction belongs to the whole application, so the teardown sets it back for
    // suites that run later in the same process.
    static void SetUpTestSuite() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    static void TearDownTestSuite() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // Shows the page without a window on the screen and returns once decoding has succeeded or
    // failed. The signal is connected before any events are pumped, so an early result is not
    // lost. The wait uses EXPECT because ASSERT cannot return from a function with a value, so
    // callers check isReady() or hasFailed() themselves. The candidate says WebP whatever the
    // bytes are, and PNG bytes still load.
    std::unique_ptr<AccountAvatarCropPage> open(const QByteArray &bytes, const QString &name = u"pic.webp"_s)
    {
        auto page = std::make_unique<AccountAvatarCropPage>(AccountAvatarCandidate{bytes, name, u"image/webp"_s});
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(390, 700);
        page->show();
        QObject::connect(page.get(), &AccountAvatarCropPage::left,
                         [this](std::optional<AccountAvatarCandidate> c) { results.push_back(std::move(c)); });
        EXPECT_TRUE(pumpUntil([&] { return page->isReady() || page->hasFailed(); }));
        return page;
    }
    // One entry for each time a page reports that it is left. An empty entry means it was left
    // without a picture.
    std::vector<std::optional<AccountAvatarCandidate>> results;
};

TEST_F(AvatarCropPageTest, AWebPPictureIsCroppedOnceToAPngCandidate)
{
    if (!QImageReader::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "no WebP image plugin";
    auto page = open(encoded(quarters(200, 100), "webp", 100), u"Holiday.webp"_s);
    ASSERT_TRUE(page->isReady());
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    // The frame: centred, 82 % of the short side of the picture as shown.
    const QRect crop = page->cropView()->cropRect();
    // For a picture of 200 by 100 the short side is 100, which gives a square of 82 with its
    // middle at x = 100. The tolerance of 1 allows for rounding to whole pixels.
    EXPECT_EQ(crop.width(), crop.height());
    EXPECT_NEAR(crop.width(), 82, 1);
    EXPECT_NEAR(crop.center().x(), 100, 1);

    // Two clicks and a direct call ask for the same crop three times. Only the first may start
    // work, and cancel() below must not add an empty result while that work runs.
    page->confirmButton()->click();
    page->confirmButton()->click();
    page->crop();
    EXPECT_TRUE(page->isCropping());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_FALSE(page->cancelButton()->isEnabled());
    page->cancel();
    ASSERT_TRUE(pumpUntil([&] { return !results.empty(); }));
    // The extra turns give a second result time to arrive; without them the count of one could be
    // read too early.
    pumpTurns(50);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->mimeType, u"image/png"_s);
    EXPECT_EQ(results[0]->fileName, u"Holiday-cropped.png"_s);
    // The output has the size of the frame in source pixels, so the crop is not scaled.
    EXPECT_EQ(QImage::fromData(results[0]->bytes).size(), crop.size());
}

TEST_F(AvatarCropPageTest, ZoomStopsAtEightTimesAndComesBack)
{
    auto page = open(encoded(quarters(120, 120), "png"), u"a.png"_s);
    ASSERT_TRUE(page->isReady());
    AvatarCropView *view = page->cropView();
    int accepted = 0;
    // The bound of 1000 ends the loop if zoomBy() never refuses a step.
    while (view->zoomBy(AvatarCropView::wheelStep) && accepted < 1000)
        ++accepted;
    EXPECT_NEAR(view->scale(), 8.0, 1e-6);
    // Zooming adds a fixed step instead of multiplying: from 1 to 8 in 140 steps is 0.05 each,
    // which is why one step back gives 7.95. The exact count also fails if rounding refuses the
    // last step or lets one more through.
    EXPECT_EQ(accepted, 140);
    EXPECT_FALSE(view->zoomBy(AvatarCropView::wheelStep));
    EXPECT_TRUE(view->zoomBy(-AvatarCropView::wheelStep));
    EXPECT_NEAR(view->scale(), 7.95, 1e-6);
    // Zoomed in, the frame holds fewer source pixels; the crop stays inside the picture.
    const QRect crop = view->cropRect();
    // The frame covers 82 % of 120, about 98 pixels, at scale 1. At scale 8 it holds an eighth of
    // that, about 12.
    EXPECT_LT(crop.width(), 20);
    // A drag far beyond the picture has to be held at its edge, since a crop that reached outside
    // would have no source pixels there.
    view->panBy(QPointF(5000, 5000));
    EXPECT_TRUE(QRect(0, 0, 120, 120).contains(view->cropRect()));
}

TEST_F(AvatarCropPageTest, ADamagedPictureEndsInTheFailureStateAndCanOnlyBeLeft)
{
    // The PNG signature is intact and the rest is not, so the failure comes from decoding and not
    // from an unknown type.
    auto page = open(QByteArray("\x89PNG\r\n\x1A\n broken", 15), u"broken.png"_s);
    EXPECT_TRUE(page->hasFailed());
    EXPECT_FALSE(page->isReady());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // Calls the method directly, because the disabled button alone would not show that crop()
    // itself refuses to start.
    page->crop();
    EXPECT_FALSE(page->isCropping());
    page->closeButton()->click();
    ASSERT_EQ(results.size(), 1u);
    // The page does report that it was left, but with no candidate.
    EXPECT_FALSE(results[0]);
}

TEST(VevuviUserAvatarMetricsTest, SizesFollowTheDiameter)
{
    struct Case {
        double size, ring, stroke, badge, busy;
    };
    // Ring and stroke change in one step at 72, so 71.9 still gets the thin ones. The badge is 31
    // % of the diameter, held between 16 and 26, and the busy ring 34 %, held between 20 and 34.
    // At 72 that is 22.32 and 24.48. At 40 the shares would be 12.4 and 13.6, so the lower limits
    // apply, and at 120 they would be 37.2 and 40.8, so the upper ones do.
    for (const Case &c : {Case{72, 2, 3, 22.32, 24.48}, Case{71.9, 1.5, 2.4, 22.289, 24.446},
                          Case{40, 1.5, 2.4, 16, 20}, Case{120, 2, 3, 26, 34}}) {
        SCOPED_TRACE(c.size);
        const VevuviUserAvatarMetrics m = VevuviUserAvatarMetrics::of(c.size);
        EXPECT_DOUBLE_EQ(m.ringWidth, c.ring);
        EXPECT_DOUBLE_EQ(m.busyStroke, c.stroke);
        EXPECT_NEAR(m.badgeDiameter, c.badge, 1e-3);
        EXPECT_NEAR(m.busyDiameter, c.busy, 1e-3);
    }
}

TEST(VevuviUserAvatarTest, ShowsInitialsAPersonOrThePictureWithTheBadgeOnTheReadingEnd)
{
    VevuviUserAvatar avatar(88);
    avatar.setInitials(u" سر "_s);
    EXPECT_EQ(avatar.shownInitials(), u"سر"_s);
    // A lone question mark counts as having no initials, so the text shown is empty.
    avatar.setInitials(u"?"_s);
    EXPECT_EQ(avatar.shownInitials(), QString());
    // Bytes that cannot be decoded leave the avatar without a picture instead of with an empty
    // one.
    avatar.setImageBytes(QByteArray("not a picture"));
    EXPECT_FALSE(avatar.showsPicture());
    avatar.setImageBytes(encoded(quarters(10, 10), "png"));
    EXPECT_TRUE(avatar.showsPicture());

    avatar.setShowEditBadge(true);
    avatar.setLayoutDirection(Qt::RightToLeft);
    // The badge sits at the end of the reading direction: the left edge for right-to-left and the
    // right edge for left-to-right.
    EXPECT_DOUBLE_EQ(avatar.badgeRect().left(), 0);
    avatar.setLayoutDirection(Qt::LeftToRight);
    EXPECT_DOUBLE_EQ(avatar.badgeRect().right(), avatar.sizeHint().width());
    EXPECT_DOUBLE_EQ(avatar.badgeRect().bottom(), avatar.sizeHint().height());
    // Being busy hides the badge although it is still switched on.
    avatar.setBusy(true, 0.5);
    EXPECT_FALSE(avatar.showsBadge());
}

User cardUser(const QString &displayName)
{
    User user = accountUser();
    user.displayName = displayName;
    user.avatarPresent = true;
    return user;
}

// Finds nothing on each read, so a picture the cubit shows has come from the repository.
class NullCache final : public AccountAvatarCache {
public:
    QCoro::Task<std::optional<QByteArray>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> write(QString, QByteArray) override { co_return; }
    QCoro::Task<void> remove(QString) override { co_return; }
};

class ScriptedPicker final : public AccountAvatarPicker {
public:
    // Stays in place after a pick, so the same answer serves several picks in a row. Left empty,
    // it stands for a cancelled dialog.
    std::optional<AccountAvatarCandidate> answer;
    QCoro::Task<std::optional<AccountAvatarCandidate>> pick() override
    {
        std::optional<AccountAvatarCandidate> copy = answer;
        co_return copy;
    }
};

TEST(AccountAvatarCardViewTest, StatusLinesActionsAndProgressFollowTheState)
{
    AccountAvatarState state;
    const User spaces = cardUser(u"   "_s);
    EXPECT_PERSIAN_EQ(AccountAvatarCardView::of(state, spaces).title, u"پروفایل شما"_s);
    // The user says that an avatar is present and the fresh state does not. The line follows the
    // state.
    EXPECT_PERSIAN_EQ(AccountAvatarCardView::of(state, spaces).statusLine, u"هنوز تصویری اضافه نشده است"_s);
    EXPECT_EQ(AccountAvatarCardView::of(state, cardUser(u"سارا"_s)).title, u"سارا"_s);

    // The share is rounded to the nearest whole percent: 0.426 gives 43, while 0.006 gives 1 and
    // 0.004 gives 0.
    for (const auto &[progress, text] : QList<std::pair<double, QString>>{{0.006, u"۱٪ بارگذاری شده"_s},
                                                                          {0.004, u"۰٪ بارگذاری شده"_s},
                                                                          {1.0, u"۱۰۰٪ بارگذاری شده"_s},
                                                                          {0.426, u"۴۳٪ بارگذاری شده"_s}}) {
        EXPECT_EQ(AccountAvatarCardView::uploadLine(progress), text);
    }

    state.accountId = u"user-1"_s;
    state.accountAvatarPresent = true;
    state.imageBytes = QByteArray("PIC-old");
    // The state now holds both an old and a new picture. The pending one takes precedence in what
    // is shown.
    state.pendingCandidate = AccountAvatarCandidate{"PIC-new", u"n.png"_s, u"image/png"_s};
    state.status = AccountAvatarStatus::uploading;
    state.uploadProgress = 0.4;
    AccountAvatarCardView view = AccountAvatarCardView::of(state, spaces);
    EXPECT_PERSIAN_EQ(view.statusLine, u"در حال ثبت تصویر جدید"_s);
    EXPECT_EQ(view.shownBytes, QByteArray("PIC-new"));
    EXPECT_TRUE(view.busy);
    EXPECT_EQ(view.progress, 0.4);
    EXPECT_FALSE(view.editBadge);
    EXPECT_FALSE(view.changeEnabled);
    EXPECT_FALSE(view.deleteEnabled);
    // During an upload the delete action is disabled but keeps its place.
    EXPECT_TRUE(view.deleteVisible);

    state.status = AccountAvatarStatus::preview;
    view = AccountAvatarCardView::of(state, spaces);
    EXPECT_PERSIAN_EQ(view.statusLine, u"پیش‌نمایش تصویر برش‌خورده"_s);
    EXPECT_TRUE(view.previewActions);
    EXPECT_TRUE(view.editBadge);
    EXPECT_FALSE(view.busy);
    // The state still carries 0.4 from the upload. The view gives a progress only where the status
    // calls for one, so the old value does not show.
    EXPECT_FALSE(view.progress);

    state.pendingCandidate.reset();
    state.imageBytes.reset();
    // No picture could be had, but the account still has one. That is why the label offers to
    // change it and deletion stays possible.
    state.status = AccountAvatarStatus::unavailable;
    view = AccountAvatarCardView::of(state, spaces);
    EXPECT_TRUE(view.retryNotice);
    EXPECT_PERSIAN_EQ(view.statusLine, u"تصویر پروفایل خصوصی"_s);
    EXPECT_PERSIAN_EQ(view.changeLabel, u"تغییر تصویر"_s);
    EXPECT_TRUE(view.deleteEnabled);

    state.status = AccountAvatarStatus::loading;
    view = AccountAvatarCardView::of(state, spaces);
    EXPECT_TRUE(view.busy);
    // Busy without a progress value: loading has no known share to report.
    EXPECT_FALSE(view.progress);
    EXPECT_FALSE(view.changeEnabled);
}

class AvatarCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before bind(), which loads the picture. After the wait the cubit is ready
        // with an image, and each test starts from there.
        repository->avatarAnswer = FakeAccountRepository::settled(encoded(quarters(8, 8), "png"));
        vevuvi::testing::waitFor(cubit->bind(cardUser(u"سارا"_s)));
    }
    void TearDown() override { cubit->close(); }

    std::shared_ptr<FakeAccountRepository> repository = std::make_shared<FakeAccountRepository>();
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    std::shared_ptr<AccountAvatarCubit> cubit =
        std::make_shared<AccountAvatarCubit>(repository, picker, std::make_shared<NullCache>());
};

TEST_F(AvatarCardTest, ACropThatGivesNothingLeavesTheStateAndAGivenOnePreviews)
{
    AccountAvatarCard card(cardUser(u"سارا"_s), cubit);
    int opened = 0;
    std::optional<AccountAvatarCandidate> cropResult;
    // The opener reads cropResult when it is called, so changing that variable later changes the
    // next crop without setting a new opener.
    card.setCropOpener([&](AccountAvatarCandidate) -> QCoro::Task<std::optional<AccountAvatarCandidate>> {
        ++opened;
        std::optional<AccountAvatarCandidate> copy = cropResult;
        co_return copy;
    });
    // Cancelled dialog: the crop page never opens.
    vevuvi::testing::waitFor(card.pickAndCrop());
    EXPECT_EQ(opened, 0);
    picker->answer = AccountAvatarCandidate{"PIC", u"p.png"_s, u"image/png"_s};
    vevuvi::testing::waitFor(card.pickAndCrop());
    EXPECT_EQ(opened, 1);
    // The crop page was opened and gave nothing, so the state stays as bind() left it.
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::ready);
    cropResult = AccountAvatarCandidate{"PIC-cropped", u"p-cropped.png"_s, u"image/png"_s};
    vevuvi::testing::waitFor(card.pickAndCrop());
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::preview);
    // The card itself is never shown here, so isVisible() would be false for both buttons.
    // isVisibleTo() asks whether they would appear along with the card.
    EXPECT_TRUE(card.confirmButton()->isVisibleTo(&card));
    EXPECT_FALSE(card.changeButton()->isVisibleTo(&card));
}

TEST_F(AvatarCardTest, DeletionRunsOnlyOnYesWhileTheCardIsShown)
{
    auto card = std::make_unique<AccountAvatarCard>(cardUser(u"سارا"_s), cubit);
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->show();
    bool answer = false;
    card->setDeleteConfirmer([&](QWidget *) -> QCoro::Task<bool> { co_return answer; });
    vevuvi::testing::waitFor(card->confirmDelete());
    EXPECT_FALSE(repository->calls.contains(u"removeAvatar"_s));

    // The card leaves the screen while the dialog is open.
    answer = true;
    // Holds the confirmation open, so that the card can be destroyed between the question and the
    // answer.
    SharedFuture<bool> later;
    card->setDeleteConfirmer([&](QWidget *) -> QCoro::Task<bool> { co_return co_await later; });
    // The coroutine starts at once and stops at the open question. Its task is kept so that it can
    // be awaited after the card has gone.
    auto pending = card->confirmDelete();
    card.reset();
    // The answer is yes but arrives after the card's end, so confirmDelete() has to notice that
    // before it asks the cubit to delete.
    later.complete(true);
    vevuvi::testing::waitFor(pending);
    EXPECT_FALSE(repository->calls.contains(u"removeAvatar"_s));

    // A new card on the same cubit, whose picture is still there because neither attempt above
    // deleted anything.
    AccountAvatarCard shown(cardUser(u"سارا"_s), cubit);
    shown.setAttribute(Qt::WA_DontShowOnScreen);
    shown.show();
    shown.setDeleteConfirmer([&](QWidget *) -> QCoro::Task<bool> { co_return true; });
    repository->removeAnswer = FakeAccountRepository::settled(AccountAvatarDeleteResult{false});
    vevuvi::testing::waitFor(shown.confirmDelete());
    EXPECT_TRUE(repository->calls.contains(u"removeAvatar"_s));
    EXPECT_EQ(cubit->state().status, AccountAvatarStatus::absent);
    EXPECT_PERSIAN_EQ(shown.changeButton()->label(), u"افزودن تصویر"_s);
    // With no avatar left the delete button is hidden, not just disabled, and the other button now
    // offers to add a picture.
    EXPECT_FALSE(shown.deleteButton()->isVisibleTo(&shown));
}

} // namespace
} // namespace vevuvi::testing
