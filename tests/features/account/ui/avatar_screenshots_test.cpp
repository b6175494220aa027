// Pictures of the avatar card in each state and of the crop page, in the light and the dark
// theme at the narrow and the wide window, written as PNG files into the build tree.
#include "core/design_system/cards/app_card.h"
#include "core/design_system/theme/app_theme.h"
#include "core/errors/network_exception.h"
#include "features/account/account_fakes.h"
#include "features/account/domain/account_avatar_cache.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/account/ui/account_avatar_card.h"
#include "features/account/ui/account_avatar_crop_page.h"
#include "support/event_pump.h"
#include "support/screenshots.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// QStringLiteral builds its text at compile time, so the macro has to expand to a string literal.
const QString folder = QStringLiteral(VEVUVI_ACCOUNT_PICTURES);

// A landscape photo stand-in: a sky, a hill and a sun, with a head-and-shoulders shape.
QByteArray photo(const char *format, QSize size = QSize(900, 600))
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x7f, 0xb8, 0xe8));
    sky.setColorAt(1, QColor(0xf3, 0xd9, 0xb1));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf5, 0xb0, 0x41));
    // The place of the sun follows the picture's size, but its radius is fixed, so it looks larger
    // in the small pictures.
    painter.drawEllipse(QPointF(size.width() * 0.8, size.height() * 0.22), 60, 60);
    painter.setBrush(QColor(0x4c, 0x8c, 0x5a));
    // The ellipse reaches 200 pixels past both sides and well below the lower edge, so only its
    // top shows, as a hill. At 900 by 600 it begins at y = 420.
    painter.drawEllipse(QRectF(-200, size.height() * 0.7, size.width() + 400, size.height()));
    painter.setBrush(QColor(0x35, 0x4f, 0x6b));
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // The shoulders are drawn before the head so that the head covers their top. In a picture 400
    // high they would end at 520, and the edge cuts them off.
    painter.drawEllipse(QRectF(centre.x() - 150, centre.y() + 60, 300, 260));
    painter.setBrush(QColor(0xe0, 0xac, 0x8b));
    painter.drawEllipse(centre + QPointF(0, -20), 85, 100);
    // Painting has to end before the image is saved below.
    painter.end();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 92);
    return out;
}

// Keeps nothing between scenes, so a picture loaded for one cannot turn up in the next.
class NullCache final : public AccountAvatarCache {
public:
    QCoro::Task<std::optional<QByteArray>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<void> write(QString, QByteArray) override { co_return; }
    QCoro::Task<void> remove(QString) override { co_return; }
};

User avatarUser(bool present)
{
    User user = accountUser();
    user.displayName = u"سارا رضایی"_s;
    user.firstName = u"سارا"_s;
    user.lastName = u"رضایی"_s;
    user.avatarPresent = present;
    return user;
}

// A scene's drive function runs before bind(), so it can only prepare what loading will receive.
// The steps that come after bind() are chosen by how the name ends, so renaming a preview or
// uploading scene changes what it shows as well as its file name.
struct CardScene {
    QString name;
    bool present;
    // Brings the cubit into the scene's state.
    std::function<void(AccountAvatarCubit &, FakeAccountRepository &)> drive;
};

using AvatarScreenshots = ScreenshotTest;

TEST_F(AvatarScreenshots, WritesTheCardInEveryStateAndTheCropPage)
{
    PictureFolder pictures(folder);
    ASSERT_TRUE(pictures.ok());
    const QByteArray picture = photo("png", QSize(400, 400));
    const AccountAvatarCandidate candidate{photo("png", QSize(300, 300)), u"me-cropped.png"_s, u"image/png"_s};
    const auto settle = [](FakeAccountRepository &repository, QByteArray bytes) {
        repository.avatarAnswer = FakeAccountRepository::settled(std::move(bytes));
    };
    const QList<CardScene> cards = {
        {u"avatar_card_absent"_s, false, [](AccountAvatarCubit &, FakeAccountRepository &) {}},
        {u"avatar_card_loading"_s, true,
         [](AccountAvatarCubit &, FakeAccountRepository &repository) {
             // A future that is still open keeps the cubit loading while the picture is taken. It
             // is completed afterwards.
             repository.avatarAnswer = SharedFuture<QByteArray>();
         }},
        {u"avatar_card_ready"_s, true,
         [&](AccountAvatarCubit &, FakeAccountRepository &repository) { settle(repository, picture); }},
        {u"avatar_card_preview"_s, true,
         [&](AccountAvatarCubit &, FakeAccountRepository &repository) { settle(repository, picture); }},
        {u"avatar_card_uploading"_s, true,
         [&](AccountAvatarCubit &, FakeAccountRepository &repository) { settle(repository, picture); }},
        {u"avatar_card_unavailable"_s, true,
         [](AccountAvatarCubit &, FakeAccountRepository &repository) {
             // A failed load of an avatar that the account does have leads to the unavailable
             // state.
             repository.avatarAnswer = FakeAccountRepository::failed<QByteArray>(std::make_exception_ptr(
                 NetworkException(u"خطای سرور"_s, u"server_error"_s, NetworkFailureKind::server, 503)));
         }},
    };
    // Runs once for each pairing of theme and width, and builds the repository, cubit and widgets
    // anew each time, so no state carries over.
    forEachThemeAndWidth({390, 1300}, [&](const AppThemeData &theme, int width) {
        const Brightness brightness = theme.brightness();
        for (const CardScene &scene : cards) {
            auto repository = std::make_shared<FakeAccountRepository>();
            // There is no picker because no scene chooses a file.
            auto cubit = std::make_shared<AccountAvatarCubit>(repository, nullptr, std::make_shared<NullCache>());
            scene.drive(*cubit, *repository);
            // Kept and not awaited here: in the loading scene it cannot finish until the answer is
            // completed after the picture.
            auto binding = cubit->bind(avatarUser(scene.present));
            if (scene.name.endsWith(u"preview") || scene.name.endsWith(u"uploading"))
                cubit->previewCandidate(candidate);
            // Only the uploading scene fills this. The task is kept so that it can be awaited once
            // its answer is there.
            std::optional<QCoro::Task<void>> upload;
            if (scene.name.endsWith(u"uploading")) {
                repository->uploadAnswer = SharedFuture<AccountAvatarUploadResult>();
                upload.emplace(cubit->uploadPending());
                // Comes after uploadPending(), since the progress belongs to the upload which that
                // call began. The card then stands at 40 %.
                repository->uploadProgress(0.4);
            }

            QWidget page;
            page.setAttribute(Qt::WA_DontShowOnScreen);
            page.setAutoFillBackground(true);
            auto *outer = new QHBoxLayout(&page);
            outer->setContentsMargins(16, 24, 16, 24);
            auto *column = new QVBoxLayout;
            auto *card = new AppCard(new AccountAvatarCard(avatarUser(scene.present), cubit));
            card->setPadding(20);
            // At 390 the side margins leave 358 pixels and this limit has no effect. At 1300 the
            // card stops at 640 and the stretches on both sides take the rest.
            card->setMaximumWidth(640);
            column->addWidget(card);
            column->addStretch();
            outer->addStretch();
            outer->addLayout(column, 100);
            outer->addStretch();
            EXPECT_TRUE(pictures.save(renderWindow(page, width, {.height = width == 390 ? 600 : 520}), scene.name,
                                      brightness, width));

            // Nothing stays suspended.
            repository->avatarAnswer.complete(QByteArray());
            // Without these answers the waits below would never end for the loading and uploading
            // scenes. The picture is already saved, so their content does not affect it.
            repository->uploadAnswer.complete(AccountAvatarUploadResult{true, false});
            vevuvi::testing::waitFor(binding);
            if (upload)
                vevuvi::testing::waitFor(*upload);
            // Closed only after both tasks have ended, so that neither finishes on a closed cubit.
            cubit->close();
        }

        // The loading and the ready scene use the same photo and differ only in when the picture
        // is taken. The failed one has a valid PNG signature followed by bytes that cannot be
        // decoded.
        const QList<std::pair<QString, QByteArray>> crops = {
            {u"avatar_crop_loading"_s, photo("jpeg")},
            {u"avatar_crop_ready"_s, photo("jpeg")},
            {u"avatar_crop_failed"_s, QByteArray("\x89PNG\r\n\x1A\n damaged", 16)},
        };
        for (const auto &[name, bytes] : crops) {
            AccountAvatarCropPage page(AccountAvatarCandidate{bytes, u"photo.jpg"_s, u"image/jpeg"_s});
            page.setAttribute(Qt::WA_DontShowOnScreen);
            page.setAutoFillBackground(true);
            page.resize(width, width == 390 ? 844 : 860);
            page.show();
            if (name.endsWith(u"loading")) {
                // Drawn before the decoded picture is delivered.
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Only layout requests have been delivered so far, and grab() draws without
                // running the event loop. The check after it confirms that the page was still
                // waiting.
                const QImage shot = page.grab().toImage();
                EXPECT_FALSE(page.isReady());
                EXPECT_TRUE(pictures.save(shot, name, brightness, width));
                // Lets decoding finish before the page is destroyed at the end of this pass.
                ASSERT_TRUE(pumpUntil([&] { return page.isReady(); }));
                continue;
            }
            // A failure here leaves only the lambda for this theme and width. The count at the end
            // then comes out too low.
            ASSERT_TRUE(pumpUntil([&] { return page.isReady() || page.hasFailed(); }));
            EXPECT_TRUE(pictures.save(renderWindow(page, width, {.height = width == 390 ? 844 : 860}), name, brightness,
                                      width));
        }
    });
    // Two themes at two widths make 4 passes, each with 6 card scenes and 3 crop scenes: 4 * 9 =
    // 36. A new scene raises this number by 4.
    EXPECT_EQ(pictures.written().size(), 36);
    pictures.expectAllOnDisk();
}

} // namespace
} // namespace vevuvi::testing
