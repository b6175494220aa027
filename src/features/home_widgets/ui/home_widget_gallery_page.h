#pragma once

#include "features/home_widgets/domain/home_widget_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vevuvi {

class HomeWidgetDeviceSettings;
class HomeWidgetGalleryPreferences;

// What the widgets page is made of.
struct HomeWidgetGalleryInputs {
    std::shared_ptr<HomeWidgetGalleryPreferences> preferences;
    std::shared_ptr<HomeWidgetDeviceSettings> settings;
    // The system families whose feature is switched on.
    QList<HomeWidgetFamily> enabled = systemHomeWidgetFamilies();
    // The switched-on feature ids, read when the page opens; `enabled` follows them.
    std::function<QCoro::Task<QStringList>()> enabledFeatures;
    // Asks the widgets for a refresh at once.
    std::function<void()> refreshNow;
};

// The widget gallery of a desktop without a widget host: the starred and all families with
// their previews and search, the no-host notice, the provider program's path and the switches
// of the medications and cycle sections.
class HomeWidgetGalleryPage final : public QWidget {
    Q_OBJECT

public:
    static const QString noHostNotice;
    static const QString previewCaption;
    static const QString replaceTitle;

    explicit HomeWidgetGalleryPage(HomeWidgetGalleryInputs inputs, QWidget *parent = nullptr);
    ~HomeWidgetGalleryPage() override;

    // Families on screen, in order.
    const QList<HomeWidgetFamily> &shownFamilies() const noexcept { return _shown; }
    int columnCount() const noexcept { return _columns; }
    QLineEdit *searchField() const noexcept { return _search; }
    QLineEdit *providerField() const noexcept { return _providerPath; }
    QLabel *messageLabel() const noexcept { return _message; }
    void showRecommendedOnly(bool only);
    // Stars or unstars the family and saves; a ninth star first asks which starred family it
    // replaces, and a cancelled question changes nothing.
    void toggleStar(HomeWidgetFamily family);
    // The starred family that `family` should replace, asked in a dialog over `context`; none
    // when cancelled or dismissed.
    static QCoro::Task<std::optional<HomeWidgetFamily>> askReplacement(QWidget *context, HomeWidgetFamily family,
                                                                       QList<HomeWidgetFamily> starred);
    void saveProviderPath();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildCards();
    QWidget *card(HomeWidgetFamily family);
    void saveStars(QList<HomeWidgetFamily> next);

    HomeWidgetGalleryInputs _inputs;
    QList<HomeWidgetFamily> _starred;
    QList<HomeWidgetFamily> _shown;
    bool _recommendedOnly = true;
    bool _saving = false;
    int _columns = 0;
    QLineEdit *_search = nullptr;
    QLineEdit *_providerPath = nullptr;
    QLabel *_message = nullptr;
    QCheckBox *_medications = nullptr;
    QCheckBox *_cycle = nullptr;
    QPushButton *_recommendedButton = nullptr;
    QPushButton *_allButton = nullptr;
    QGridLayout *_grid = nullptr;
    QWidget *_cards = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace vevuvi
