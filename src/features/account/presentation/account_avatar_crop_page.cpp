/*
 * Lets the user move and scale a chosen picture, then hands the cropped result back as a new
 * candidate. The crop view reports its status to onStatus(), and the flags kept there and in
 * crop() decide through refresh() which buttons and layers are active. A crop runs from crop()
 * through onCropped() and finishCrop(), which either shows an error and allows another try or ends
 * in leave(). Cancelling ends there too, with no candidate. The page leaves at most once, by a
 * signal and, where a navigator is found, by a pop.
 */
#include "features/account/presentation/account_avatar_crop_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/account/presentation/avatar_crop_view.h"
#include "features/account/presentation/file_picker_account_avatar_picker.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Paints its background in one colour and rounds its corners.
class FilledBox final : public QWidget {
public:
    FilledBox(QColor fill, double radius, QWidget *parent) : QWidget(parent), _fill(fill), _radius(radius) {}
    void setFill(QColor fill)
    {
        // The new colour shows only after a repaint, which update() schedules.
        _fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill);
        painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }

private:
    QColor _fill;
    double _radius;
};

} // namespace

AccountAvatarCropPage::AccountAvatarCropPage(AccountAvatarCandidate candidate, QWidget *parent)
    : QWidget(parent), _candidate(std::move(candidate))
{
    setObjectName(u"accountAvatarCropPage"_s);
    // Without a focus policy the page could not take the focus it needs to receive Escape.
    setFocusPolicy(Qt::StrongFocus);
    const AppThemeData &theme = AppTheme::of(this);

    _outer = new QHBoxLayout(this);
    _outer->setContentsMargins(20, 12, 20, 20);
    _content = new QWidget(this);
    _content->setMaximumWidth(contentMaxWidth);
    _outer->addStretch();
    // The large stretch factor gives the content the width first, up to its maximum; the two empty
    // stretches share the rest and keep it centred.
    _outer->addWidget(_content, 100);
    _outer->addStretch();

    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *titleRow = new QHBoxLayout;
    auto *title = new AppText(u"تنظیم تصویر پروفایل"_s, TypeRole::titleLarge, _content);
    title->setObjectName(u"cropTitle"_s);
    titleRow->addWidget(title, 1);
    _close = new AppIconButton(
        u"close_rounded"_s, u"بستن"_s, [this] { cancel(); }, _content);
    titleRow->addWidget(_close);
    column->addLayout(titleRow);

    // The crop area with its hint band, the dim layer while cropping, and the failure text.
    auto *area = new QWidget(_content);
    auto *stack = new QStackedLayout(area);
    // Shows all layers at the same time; the default mode would show only the current one.
    stack->setStackingMode(QStackedLayout::StackAll);
    _view = new AvatarCropView(area);
    // The alpha comes out as 147, since 0.58 × 255 is 147.9 and the cast cuts the fraction.
    _view->setMaskColor(QColor(0, 0, 0, int(0.58 * 255)));
    _view->setScaleAllowed([](double scale) { return scale <= maxScale; });
    _view->setOnStatus([this](AvatarCropStatus status) { onStatus(int(status)); });

    auto *hintLayer = new QWidget(area);
    // This layer covers the whole crop view, so mouse input has to pass through it for dragging
    // and zooming to work.
    hintLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *hintColumn = new QVBoxLayout(hintLayer);
    hintColumn->setContentsMargins(0, 0, 0, 0);
    // Pushes the hint band to the bottom edge.
    hintColumn->addStretch();
    auto *band = new FilledBox(QColor(0, 0, 0, 150), 0, hintLayer);
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(12, 8, 12, 8);
    auto *hint = new AppText(
        u"تصویر را جابه‌جا کنید و برای بزرگ‌نمایی از دو انگشت یا چرخ ماوس استفاده کنید."_s,
        TypeRole::bodySmall, band);
    hint->setObjectName(u"cropHint"_s);
    hint->setColor(QColor(Qt::white));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    bandLayout->addWidget(hint);
    hintColumn->addWidget(band);

    _failure = new QWidget(area);
    _failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *failureColumn = new QVBoxLayout(_failure);
    failureColumn->setContentsMargins(24, 24, 24, 24);
    failureColumn->addStretch();
    auto *failureText = new AppText(
        u"این تصویر باز نشد. ممکن است فایل آسیب‌دیده باشد؛ تصویر دیگری انتخاب کنید."_s,
        TypeRole::bodyLarge, _failure);
    failureText->setObjectName(u"cropFailure"_s);
    failureText->setColor(QColor(Qt::white));
    failureText->setWordWrap(true);
    failureText->setAlignment(Qt::AlignHCenter);
    failureColumn->addWidget(failureText);
    failureColumn->addStretch();
    _failure->hide();

    _dim = new FilledBox(QColor(0, 0, 0, 120), 0, area);
    _dim->setObjectName(u"cropDim"_s);
    auto *dimLayout = new QVBoxLayout(_dim);
    auto *ring = new AppProgressRing(40, 3, _dim);
    ring->setColor(QColor(Qt::white));
    dimLayout->addWidget(ring, 0, Qt::AlignCenter);
    _dim->hide();

    // The first widget added becomes the current one, which this layout keeps on top. The other
    // layers therefore need a raise() to be seen above the crop view.
    stack->addWidget(_view);
    stack->addWidget(hintLayer);
    stack->addWidget(_failure);
    stack->addWidget(_dim);
    _hint = hintLayer;
    hintLayer->show();
    hintLayer->raise();
    column->addWidget(area, 1);

    _errorBox = new FilledBox(theme.colorScheme.errorContainer, 12, _content);
    auto *errorLayout = new QVBoxLayout(_errorBox);
    errorLayout->setContentsMargins(12, 10, 12, 10);
    _errorText = new AppText(QString(), TypeRole::bodyMedium, _errorBox);
    _errorText->setObjectName(u"cropError"_s);
    _errorText->setColor(theme.colorScheme.onErrorContainer);
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignHCenter);
    errorLayout->addWidget(_errorText);
    _errorBox->hide();
    column->addWidget(_errorBox);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = new SecondaryButton(
        u"انصراف"_s, [this] { cancel(); }, _content);
    _confirm = new PrimaryButton(
        u"استفاده از تصویر"_s, [this] { crop(); }, _content);
    _confirm->setIconName(u"check_rounded"_s);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_confirm, 2);
    column->addLayout(buttons);

    // Sets the widgets from the flags before loading starts. The picture is set last, so a status
    // reported during that call finds every widget that refresh() touches.
    refresh();
    _view->setPicture(_candidate.bytes);
}

AccountAvatarCropPage::~AccountAvatarCropPage() = default;

// Builds the new name from the old one without its extension, plus an extension that fits the
// cropped bytes. For example, "holiday.photo.png" with "image/jpeg" gives
// "holiday.photo-cropped.jpg".
QString AccountAvatarCropPage::croppedFileName(const QString &fileName, const QString &mimeType)
{
    QString base = fileName.trimmed();
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot in first place is not taken as the start of an extension, so ".png" keeps its text
    // instead of becoming empty.
    if (dot > 0)
        base.truncate(dot);
    if (base.isEmpty())
        base = u"profile"_s;
    QString extension = u"img"_s;
    if (mimeType == u"image/jpeg")
        extension = u"jpg"_s;
    else if (mimeType == u"image/png")
        extension = u"png"_s;
    else if (mimeType == u"image/webp")
        extension = u"webp"_s;
    // Keeps the result within the 160 characters of a candidate's name: for "jpg" the base may
    // have 148, and "-cropped." adds 9 and the extension 3.
    base.truncate(151 - extension.size());
    return base + u"-cropped."_s + extension;
}

// Reduces the view's status to two flags; a status that is neither ready nor failed clears both.
// Reports that change neither flag cause no refresh.
void AccountAvatarCropPage::onStatus(int status)
{
    const auto value = AvatarCropStatus(status);
    const bool ready = value == AvatarCropStatus::ready;
    const bool failed = value == AvatarCropStatus::failed;
    if (ready == _ready && failed == _failed)
        return;
    _ready = ready;
    _failed = failed;
    refresh();
}

// Derives the state of all widgets from the flags and the error, so code that changes one of them
// calls this afterwards instead of touching widgets itself.
void AccountAvatarCropPage::refresh()
{
    _confirm->setEnabled(_ready && !_cropping);
    _cancel->setEnabled(!_cropping);
    _close->setEnabled(!_cropping);
    _dim->setVisible(_cropping);
    _failure->setVisible(_failed);
    _hint->setVisible(!_failed);
    // The order of the two raises matters: the dim layer comes last and so covers the failure text
    // as well.
    if (_failed)
        _failure->raise();
    if (_cropping)
        _dim->raise();
    _errorBox->setVisible(_error.has_value());
    _errorText->setText(_error.value_or(QString()));
}

// Replaces the message under the crop area; an empty optional hides the box.
void AccountAvatarCropPage::showError(std::optional<QString> message)
{
    _error = std::move(message);
    refresh();
}

void AccountAvatarCropPage::crop()
{
    // Rejects a second start while one is running, a picture that is not ready, and a page that
    // has already left.
    if (_cropping || !_ready || _left)
        return;
    _cropping = true;
    _error.reset();
    refresh();
    // The result may come after the page is destroyed. QPointer is null by then, and the callback
    // does nothing.
    QPointer<AccountAvatarCropPage> self(this);
    _view->crop([self](std::optional<QByteArray> bytes) {
        if (self)
            self->onCropped(std::move(bytes));
    });
}

void AccountAvatarCropPage::onCropped(std::optional<QByteArray> bytes)
{
    if (_left)
        return;
    // No bytes means that the crop failed. The flag is cleared before showError(), whose refresh
    // then enables the buttons for another try.
    if (!bytes) {
        _cropping = false;
        showError(u"برش تصویر انجام نشد. موقعیت تصویر را کمی تغییر دهید و دوباره تلاش کنید."_s);
        return;
    }
    finishCrop(*bytes);
}

// Checks the output as a picked file would be checked: not empty, not above the size limit, and of
// a known type. The first failed check shows its message and keeps the page open.
void AccountAvatarCropPage::finishCrop(const QByteArray &bytes)
{
    const auto stop = [this](const QString &message) {
        _cropping = false;
        showError(message);
    };
    if (bytes.isEmpty())
        return stop(u"خروجی تصویر خالی است. تصویر دیگری انتخاب کنید."_s);
    // A result of exactly maxBytes still passes.
    if (bytes.size() > FilePickerAccountAvatarPicker::maxBytes)
        return stop(u"حجم تصویر برش‌خورده بیشتر از ۱۰ مگابایت است."_s);
    // The type is read from the cropped bytes, since it can differ from the type of the source
    // picture.
    const std::optional<QString> mimeType = FilePickerAccountAvatarPicker::detectMimeType(bytes);
    if (!mimeType)
        return stop(u"فرمت خروجی تصویر قابل تشخیص نیست. تصویر دیگری انتخاب کنید."_s);
    // The cropping flag stays set while the page closes.
    leave(AccountAvatarCandidate{QByteArray(bytes.constData(), bytes.size()),
                                 croppedFileName(_candidate.fileName, *mimeType), *mimeType});
}

// Shared by both buttons and the Escape key. It does nothing during a crop, whose result then
// decides how the page goes on.
void AccountAvatarCropPage::cancel()
{
    if (_cropping)
        return;
    leave(std::nullopt);
}

void AccountAvatarCropPage::leave(std::optional<AccountAvatarCandidate> candidate)
{
    if (_left)
        return;
    // Set before the signal, so a receiver that calls back into the page can't make it leave
    // twice.
    _left = true;
    Q_EMIT left(candidate);
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this)) {
        // A pop removes the top page, so it is done only while this page is on top.
        if (navigator->isCurrent(this))
            navigator->pop(candidate ? std::any(*candidate) : std::any());
    }
}

void AccountAvatarCropPage::keyPressEvent(QKeyEvent *event)
{
    // Escape is accepted even when cancel() ignores it during a crop, which keeps the key from
    // reaching parent widgets.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccountAvatarCropPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below narrowWidth the margins shrink, for example from 20 to 12 at the sides.
    const bool narrow = width() < narrowWidth;
    _outer->setContentsMargins(narrow ? 12 : 20, narrow ? 8 : 12, narrow ? 12 : 20, narrow ? 12 : 20);
}

} // namespace vevuvi
