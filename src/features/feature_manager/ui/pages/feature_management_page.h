#pragma once

#include "features/feature_manager/presentation/feature_manager_state.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QProgressBar;
class QStackedWidget;

namespace vevuvi {

class AppIconButton;
class AppIconView;
class AppSwitch;
class AppText;
class ErrorState;
class FeatureVisibilityTile;
class FeatureManagerBloc;
class FeatureTile;

// The one screen that changes the feature switches: the four category sections with a tile
// per feature (its switch, and when opened its placements), a reset action and a thin bar
// along the top while saving. Renders the shell's feature machine; an error text shows once
// in the feedback pill.
class FeatureManagementPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int twoColumnMinWidth = 980;
    static constexpr int contentMaxWidth = 1240;

    explicit FeatureManagementPage(std::shared_ptr<FeatureManagerBloc> bloc, QWidget *parent = nullptr);
    ~FeatureManagementPage() override;

    // "loading", "failure" or "sections": what the body shows.
    QString shownKey() const;
    FeatureTile *tile(const QString &featureId) const;
    AppIconButton *resetButton() const noexcept { return _reset; }
    QProgressBar *progressBar() const noexcept { return _progress; }
    ErrorState *errorView() const noexcept { return _error; }
    // The section titles in the order shown.
    QStringList sectionTitles() const;
    bool isTwoColumn() const noexcept { return _twoColumns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void buildSections(const QList<AppFeature> &features);
    void arrangeSections();
    void askDisable(const AppFeature &feature);
    void askReset();
    void holdFocus();
    void returnFocus();

    std::shared_ptr<FeatureManagerBloc> _bloc;
    AppIconButton *_reset;
    QProgressBar *_progress;
    QStackedWidget *_body;
    QWidget *_loading;
    QWidget *_loadingBlocks;
    ErrorState *_error;
    QWidget *_sectionsHost;
    QGridLayout *_sectionsGrid = nullptr;
    QList<QWidget *> _sections;
    QStringList _sectionTitles;
    QMap<QString, FeatureTile *> _tiles;
    QStringList _tileIds;
    quint64 _lastMessageNumber = 0;
    bool _twoColumns = false;
    // The switch that had the focus when saving disabled it.
    QPointer<QWidget> _heldFocus;
};

// One feature: icon, title and description with its switch; a tile of a feature that is not
// always enabled opens to show its placement switches.
class FeatureTile final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(bool on)> onToggle;
        std::function<void(const QString &placement, bool on)> onPlacement;
    };

    FeatureTile(const AppFeature &feature, Actions actions, QWidget *parent = nullptr);

    void apply(const AppFeature &feature, bool busy);
    bool isOpen() const noexcept { return _open; }
    void setOpen(bool open);
    bool canOpen() const noexcept { return !_feature.alwaysEnabled; }

    AppSwitch *featureSwitch() const noexcept { return _switch; }
    // "today", "life", "pin" or "quickAdd"; null when the feature lacks it.
    FeatureVisibilityTile *placement(const QString &key) const { return _placements.value(key); }
    QString descriptionText() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AppFeature _feature;
    Actions _actions;
    AppSwitch *_switch;
    AppText *_description;
    AppIconView *_chevron = nullptr;
    QWidget *_details = nullptr;
    QMap<QString, FeatureVisibilityTile *> _placements;
    bool _open = false;
};

} // namespace vevuvi
