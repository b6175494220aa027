#pragma once

#include "features/settings/ui/settings_page_inputs.h"
#include "features/settings/ui/widgets/settings_profile_hero.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QStackedWidget;

namespace vevuvi {

class AppUpdateController;
class SettingsBloc;

// The settings destination of the main shell and the page of "/settings": who is signed in,
// the settings destinations (each reported as its key), the local data reset and sign-out. A
// navigation column beside an overview from 1024 points on, one scrolling list below.
class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    // Empties the local stores for the signed-in user's id (none for a guest).
    using ResetLocalData = std::function<QCoro::Task<void>(std::optional<QString> userId)>;

    SettingsPage(SettingsPageInputs inputs, std::shared_ptr<SettingsBloc> bloc, ResetLocalData reset,
                 std::shared_ptr<AppUpdateController> updates = nullptr, QWidget *parent = nullptr);
    ~SettingsPage() override;

    // Columns of the overview for its available width.
    static int overviewColumns(double width);

    bool isDesktopLayout() const noexcept { return _desktop; }
    // The hero of the layout shown.
    SettingsProfileHero *hero() const;
    // The rows of the layout shown that send `key`.
    QList<QAbstractButton *> destinationButtons(const QString &key) const;
    QAbstractButton *signOutButton() const;
    QAbstractButton *resetButton() const;
    bool isResetting() const noexcept { return _resetting; }
    bool isSigningOut() const noexcept { return _signingOut; }
    int shownOverviewColumns() const noexcept { return _overviewColumns; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildDesktop();
    QWidget *buildCompact();
    void relayout();
    void refreshIdentity();
    void refreshActions();
    void layOutOverview(double width);
    void onState();
    void confirmSignOut();
    void confirmAndReset();
    friend QCoro::Task<void> runSettingsReset(QPointer<SettingsPage> page);
    friend QCoro::Task<void> runSettingsSignOut(QPointer<SettingsPage> page);

    SettingsPageInputs _inputs;
    std::shared_ptr<SettingsBloc> _bloc;
    ResetLocalData _reset;
    std::shared_ptr<AppUpdateController> _updates;
    QStackedWidget *_layouts;
    QWidget *_desktopContent = nullptr;
    QWidget *_compactContent = nullptr;
    SettingsProfileHero *_desktopHero = nullptr;
    SettingsProfileHero *_compactHero = nullptr;
    QWidget *_overview = nullptr;
    QGridLayout *_overviewGrid = nullptr;
    QList<QWidget *> _overviewTiles;
    QList<QAbstractButton *> _signOutRows;
    QList<QAbstractButton *> _resetRows;
    QWidget *_compactBar = nullptr;
    QWidget *_desktopBar = nullptr;
    quint64 _lastMessageNumber = 0;
    bool _desktop = false;
    bool _resetting = false;
    bool _signingOut = false;
    int _overviewColumns = 0;
};

} // namespace vevuvi
