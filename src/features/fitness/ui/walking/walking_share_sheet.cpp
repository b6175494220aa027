/*
 * Lets the user pick language, style and tone for a walk's card, shows a live preview and saves
 * the result as a PNG. Each choice goes through a setter that stores it and calls refresh(), which
 * brings controls and preview in line with the stored state. share() renders the card at full
 * size, encodes it and passes the bytes to the service, which asks for a path and writes the file.
 * While that runs, _sharing blocks further choices and a second save. WalkingShareSheet wraps the
 * composer in a bottom sheet and waits for it.
 */
#include "features/fitness/ui/walking/walking_share_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/security/biometric_lock_service.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

WalkingImageShareService::WalkingImageShareService(SaveDialog dialog, std::shared_ptr<BiometricLockService> lock)
    : _dialog(std::move(dialog)), _lock(std::move(lock))
{
    // A caller can pass its own dialog function; an empty one is replaced by the system's file
    // dialog. Either way an empty optional means the user cancelled, which is why Qt's empty path
    // is converted.
    if (!_dialog) {
        _dialog = [](QWidget *parent, const QString &proposed) -> std::optional<QString> {
            const QString path = QFileDialog::getSaveFileName(parent, u"ذخیره تصویر"_s, proposed, u"PNG (*.png)"_s);
            if (path.isEmpty())
                return std::nullopt;
            return path;
        };
    }
}

QString WalkingImageShareService::proposedPath(QDate day)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder where the platform reports no pictures folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(u"walk-%1.png"_s.arg(day.toString(u"yyyy-MM-dd"_s)));
}

WalkingImageShareService::Outcome WalkingImageShareService::sharePng(const QByteArray &png, bool, QDate day,
                                                                     QWidget *parent)
{
    // Begin and end must stay paired around the dialog. The catch block exists for that: it ends
    // the activity before passing the exception on. The lock is optional, so each call tests it.
    if (_lock)
        _lock->beginTrustedExternalActivity();
    std::optional<QString> path;
    try {
        path = _dialog(parent, proposedPath(day));
    } catch (...) {
        if (_lock)
            _lock->endTrustedExternalActivity();
        throw;
    }
    if (_lock)
        _lock->endTrustedExternalActivity();
    // A path of blanks alone counts as cancelled too. Trimming serves this test; the path itself
    // is used as it was given.
    if (!path || path->trimmed().isEmpty())
        return Outcome::cancelled;
    QString target = *path;
    // The test ignores case: "walk" becomes "walk.png", "walk.PNG" stays, and "walk.jpg" becomes
    // "walk.jpg.png".
    if (!target.endsWith(u".png"_s, Qt::CaseInsensitive))
        target += u".png"_s;
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves an existing picture untouched.
    QSaveFile file(target);
    // The order matters, as each step runs only if the one before succeeded. A short write counts
    // as failure, and without commit() nothing appears under the target name.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        throw std::runtime_error("The walk image could not be written.");
    return Outcome::saved;
}

namespace {

const QString kSaveLabel = u"ذخیره تصویر"_s;

// These ids, and those of toneId(), must equal the segment ids given in the composer's
// constructor, or refresh() would select an id that no segment has.
QString languageId(WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? u"persian"_s : u"english"_s;
}

QString toneId(WalkingShareTone tone)
{
    return tone == WalkingShareTone::dark ? u"dark"_s : u"light"_s;
}

AppText *optionTitle(const QString &text)
{
    return appBoldText(text, TypeRole::titleSmall);
}

} // namespace

WalkingShareComposer::WalkingShareComposer(WalkingSession walk, std::shared_ptr<WalkingImageShareService> service,
                                           QWidget *parent)
    : QWidget(parent), _walk(std::move(walk)), _service(std::move(service))
{
    setObjectName(u"walkingShareComposer"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(10);
    column->addWidget(appBoldText(u"اشتراک‌گذاری پیاده‌روی"_s, TypeRole::titleLarge));
    auto *hint = appWrappedText(
        u"زبان، استایل و حالت روشن یا تیره را انتخاب کن؛ تصویر نهایی با مسیر و آمار آماده می‌شود."_s,
        TypeRole::bodySmall);
    column->addWidget(hint);

    // The callbacks hold this guarded pointer instead of `this`, so one that fires after the
    // composer is destroyed does nothing.
    const QPointer<WalkingShareComposer> self(this);
    column->addWidget(optionTitle(u"زبان تصویر"_s));
    _languages = new AppSegmentedControl(
        {{u"persian"_s, u"فارسی"_s, std::nullopt}, {u"english"_s, u"English"_s, std::nullopt}}, u"persian"_s,
        [self](const QString &id) {
            if (self)
                self->setLanguage(id == u"english"_s ? WalkingShareLanguage::english : WalkingShareLanguage::persian);
        });
    _languages->setObjectName(u"walkingShareLanguage"_s);
    column->addWidget(_languages);

    column->addWidget(optionTitle(u"استایل"_s));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The entries must follow the order of WalkingShareStyle, since refresh() turns a chip's index
    // back into a style.
    const struct {
        WalkingShareStyle style;
        QString label;
        QString icon;
    } styles[] = {{WalkingShareStyle::minimal, u"مینیمال"_s, u"add_a_photo_rounded"_s},
                  {WalkingShareStyle::mapFocus, u"نقشه"_s, u"route_rounded"_s},
                  {WalkingShareStyle::poster, u"پوستر"_s, u"auto_awesome_rounded"_s}};
    for (const auto &entry : styles) {
        const WalkingShareStyle style = entry.style;
        // The chip's own on or off value is ignored. Tapping the selected chip sets the same style
        // again, and refresh() then marks it as selected, so one style is always active.
        auto *chip = new AppSelectionChip(entry.label, style == _style, [self, style](bool) {
            if (self)
                self->setStyle(style);
        });
        chip->setIconName(entry.icon);
        _styles.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    column->addWidget(optionTitle(u"ظاهر تصویر"_s));
    _tones = new AppSegmentedControl(
        {{u"light"_s, u"روشن"_s, u"wb_sunny_rounded"_s}, {u"dark"_s, u"تیره"_s, u"bedtime_rounded"_s}},
        toneId(effectiveTone()), [self](const QString &id) {
            if (self)
                self->setTone(id == u"dark"_s ? WalkingShareTone::dark : WalkingShareTone::light);
        });
    _tones->setObjectName(u"walkingShareTone"_s);
    column->addWidget(_tones);

    _previewFrame = new QWidget;
    _previewFrame->setMinimumHeight(200);
    // The card is placed in the frame without a layout, because resizeEvent() has to keep its
    // proportions and centre it.
    _preview = new WalkingShareCard(_walk, _language, _style, effectiveTone(), _previewFrame);
    column->addWidget(_previewFrame, 1);

    _button = new PrimaryButton(kSaveLabel, [self] {
        if (self)
            self->share();
    });
    _button->setObjectName(u"walkingShareSave"_s);
    _button->setIconName(u"save_rounded"_s);
    column->addWidget(_button);

    // Until a tone is chosen the preview follows the application theme.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] { refresh(); });
    // Needs the controls, the button and the preview, so it comes after they are all created.
    refresh();
}

WalkingShareComposer::~WalkingShareComposer() = default;

// An explicit choice wins; otherwise the tone is read from the current theme at each call, so it
// is not stored.
WalkingShareTone WalkingShareComposer::effectiveTone() const
{
    if (_chosenTone)
        return *_chosenTone;
    return AppTheme::of(this).brightness() == Brightness::dark ? WalkingShareTone::dark : WalkingShareTone::light;
}

// Like the other two setters, does nothing during a save, so the choices cannot change under a
// running export.
void WalkingShareComposer::setLanguage(WalkingShareLanguage language)
{
    if (_sharing)
        return;
    _language = language;
    refresh();
}

void WalkingShareComposer::setStyle(WalkingShareStyle style)
{
    if (_sharing)
        return;
    _style = style;
    refresh();
}

void WalkingShareComposer::setTone(WalkingShareTone tone)
{
    if (_sharing)
        return;
    // Once this is set, a later theme change no longer alters the card's tone.
    _chosenTone = tone;
    refresh();
}

// The one place that carries state into the widgets. Code that changes a choice or _sharing has to
// call it afterwards, or the controls and preview show old values.
void WalkingShareComposer::refresh()
{
    _languages->setSelectedId(languageId(_language));
    _tones->setSelectedId(toneId(effectiveTone()));
    for (int i = 0; i < _styles.size(); ++i)
        _styles[i]->setSelected(WalkingShareStyle(i) == _style);
    _languages->setEnabled(!_sharing);
    _tones->setEnabled(!_sharing);
    for (AppSelectionChip *chip : std::as_const(_styles))
        chip->setEnabled(!_sharing);
    _button->setLoading(_sharing);
    _button->setEnabled(!_sharing);
    _button->setLabel(_sharing ? u"در حال ساخت تصویر…"_s : kSaveLabel);
    _preview->setOptions(_language, _style, effectiveTone());
    // Places the preview again without a real event; resizeEvent() does not use its argument, so
    // null is fine.
    resizeEvent(nullptr);
}

void WalkingShareComposer::resizeEvent(QResizeEvent *)
{
    // The card keeps its own 360 × 640 layout, scaled down to fit and centred.
    const QSize room = _previewFrame->size();
    // The limit of 1.0 keeps the card from growing past its own size. A frame of 300 × 400 allows
    // 0.83 and 0.625, so the card becomes 225 × 400 and starts at x 37.
    const double scale = std::min({1.0, room.width() / double(WalkingShareCard::logicalWidth),
                                   room.height() / double(WalkingShareCard::logicalHeight)});
    // At least one pixel remains even while the frame has no size yet.
    const int w = std::max(1, int(WalkingShareCard::logicalWidth * scale));
    const int h = std::max(1, int(WalkingShareCard::logicalHeight * scale));
    _preview->setFixedSize(w, h);
    _preview->move((room.width() - w) / 2, (room.height() - h) / 2);
}

void WalkingShareComposer::share()
{
    if (_sharing)
        return;
    // Set before refresh(), which reads it to disable the controls and show the button as loading.
    _sharing = true;
    refresh();
    // The file dialog can run its own event loop, in which this composer may be destroyed. The
    // pointer is tested after the call, before members are touched again.
    const QPointer<WalkingShareComposer> self(this);
    // Still empty after the try block means failure. Cancelling is a real outcome and shows no
    // message.
    std::optional<WalkingImageShareService::Outcome> outcome;
    try {
        // Renders a fresh image at three times the card's size; the scaled preview is not
        // captured.
        const QImage image = WalkingShareCard::render(_walk, _language, _style, effectiveTone());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG") || png.isEmpty())
            throw std::runtime_error("PNG encoding failed.");
        if (!_service)
            throw std::runtime_error("No image saving here.");
        outcome =
            _service->sharePng(png, _language == WalkingShareLanguage::persian,
                               QDate(_walk.startedAt.year(), _walk.startedAt.month(), _walk.startedAt.day()), window());
    } catch (...) {
        // Rendering, encoding and writing errors all end here and lead to the same message for the
        // user.
        outcome.reset();
    }
    if (!self)
        return;
    if (!outcome) {
        // Clears earlier feedback first so that the new message is not shown behind an old one.
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar(
            {.text = u"ساخت تصویر انجام نشد. دوباره تلاش کن."_s, .duration = 4000ms});
    } else if (*outcome == WalkingImageShareService::Outcome::saved) {
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = u"تصویر ذخیره شد."_s, .duration = 3000ms});
    }
    // Reached after success, failure and cancelling alike, so the controls become usable again.
    _sharing = false;
    refresh();
}

QCoro::Task<void> WalkingShareSheet::show(QWidget *context, WalkingSession walk,
                                          std::shared_ptr<WalkingImageShareService> service)
{
    // The builder owns its copies of the walk and the service pointer, so it does not depend on
    // this function's parameters when the sheet calls it.
    std::function<QWidget *()> builder = [walk = std::move(walk), service = std::move(service)]() -> QWidget * {
        auto *composer = new WalkingShareComposer(walk, service);
        composer->setMinimumHeight(720);
        return composer;
    };
    // The task finishes when the sheet's own task does. The sheet's result is dropped, as the
    // composer reports the outcome to the user itself.
    QCoro::Task<std::any> showing = BottomSheetContainer::showAny(context, QString(), std::move(builder), true, true);
    (void)co_await std::move(showing);
}

} // namespace vevuvi
