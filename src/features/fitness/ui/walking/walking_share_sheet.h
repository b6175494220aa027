#pragma once

#include "features/fitness/domain/entities/walking_session.h"
#include "features/fitness/ui/walking/walking_share_card.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppSegmentedControl;
class AppSelectionChip;
class BiometricLockService;

// Saves a walk image as a PNG file: asks where through the save dialog (a trusted outside trip
// of the app lock) and writes the file whole or not at all.
class WalkingImageShareService {
public:
    enum class Outcome { saved, cancelled };
    // Answers the chosen path for the proposed one; none when cancelled.
    using SaveDialog = std::function<std::optional<QString>(QWidget *parent, const QString &proposedPath)>;

    // Without a dialog the system's save dialog asks.
    explicit WalkingImageShareService(SaveDialog dialog = {}, std::shared_ptr<BiometricLockService> lock = {});
    virtual ~WalkingImageShareService() = default;

    // Throws when the file cannot be written.
    virtual Outcome sharePng(const QByteArray &png, bool persian, QDate day, QWidget *parent = nullptr);
    // "walk-2025-03-15.png" in the pictures folder.
    static QString proposedPath(QDate day);

private:
    SaveDialog _dialog;
    std::shared_ptr<BiometricLockService> _lock;
};

// Chooses the language, style and tone of a walk image over a live preview, and saves it.
class WalkingShareComposer final : public QWidget {
    Q_OBJECT

public:
    WalkingShareComposer(WalkingSession walk, std::shared_ptr<WalkingImageShareService> service,
                         QWidget *parent = nullptr);
    ~WalkingShareComposer() override;

    WalkingShareLanguage language() const noexcept { return _language; }
    WalkingShareStyle style() const noexcept { return _style; }
    // The chosen tone, else the application theme's.
    WalkingShareTone effectiveTone() const;
    bool isSharing() const noexcept { return _sharing; }
    WalkingShareCard *preview() const noexcept { return _preview; }
    AppButton *shareButton() const noexcept { return _button; }

    void setLanguage(WalkingShareLanguage language);
    void setStyle(WalkingShareStyle style);
    void setTone(WalkingShareTone tone);
    // Renders the image and hands it to the service; feedback tells the outcome.
    void share();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    WalkingSession _walk;
    std::shared_ptr<WalkingImageShareService> _service;
    WalkingShareLanguage _language = WalkingShareLanguage::persian;
    WalkingShareStyle _style = WalkingShareStyle::minimal;
    std::optional<WalkingShareTone> _chosenTone;
    bool _sharing = false;
    AppSegmentedControl *_languages;
    AppSegmentedControl *_tones;
    QList<AppSelectionChip *> _styles;
    QWidget *_previewFrame;
    WalkingShareCard *_preview;
    AppButton *_button;
};

// Opens the composer for a walk in a sheet; completes when it closes.
class WalkingShareSheet {
public:
    static QCoro::Task<void> show(QWidget *context, WalkingSession walk,
                                  std::shared_ptr<WalkingImageShareService> service);
};

} // namespace vevuvi
