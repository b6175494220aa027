#pragma once

#include "features/home_widgets/domain/home_widget_catalog.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vevuvi {

class AppIconButton;
class AppSelectionChip;
class AppText;
class FeatureManagerBloc;
class HomeWidgetDeviceSettings;
class HomeWidgetGalleryPreferences;

// What the widgets page is made of.
struct HomeWidgetGalleryInputs {
    std::shared_ptr<HomeWidgetGalleryPreferences> preferences;
    std::shared_ptr<HomeWidgetDeviceSettings> settings;
    // The feature switches the page follows: families of switched-off features are never
    // offered, and nothing is offered until the switches are read. None: every family is.
    std::shared_ptr<FeatureManagerBloc> features;
    // Asks the widgets for a refresh at once.
    std::function<void()> refreshNow;
};

// The widget gallery: the starred and all families with their previews and search, how to add a
// widget, the no-host notice, the provider program's path and the switches of the medications
// and cycle sections.
class HomeWidgetGalleryPage final : public QWidget {
    Q_OBJECT

public:
    static const QString noHostNotice;
    static const QString previewCaption;
    static const QString replaceTitle;
    static const QString featuresFailedText;
    static const QString saveFailedText;
    static constexpr int maxContentWidth = 1120;

    // Columns of a grid that is `width` wide: 3 from 940, 2 from 620, else 1.
    static int columnsFor(int width);

    explicit HomeWidgetGalleryPage(HomeWidgetGalleryInputs inputs, QWidget *parent = nullptr);
    ~HomeWidgetGalleryPage() override;

    // Families on screen, in order.
    const QList<HomeWidgetFamily> &shownFamilies() const noexcept { return _shown; }
    int columnCount() const noexcept { return _columns; }
    int rowCount() const;
    // The cards row by row; the last row is completed with empty cells.
    QGridLayout *gridLayout() const noexcept { return _grid; }
    // The compact window's bar: the widgets glyph and the subtitle under the title.
    QWidget *barGlyph() const noexcept { return _barGlyph; }
    QWidget *barSubtitle() const noexcept { return _barSubtitle; }
    QLineEdit *searchField() const noexcept { return _search; }
    QLineEdit *providerField() const noexcept { return _providerPath; }
    QLabel *messageLabel() const noexcept { return _message; }
    // "loading", "failure", "grid" or "empty".
    QString bodyKey() const;
    QString captionText() const;
    QString emptyText() const;
    bool isSaving() const noexcept { return _saving; }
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
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The constructor's sections, top to bottom, each added to `column` inside `content`.
    void buildBar(QWidget *content, QVBoxLayout *column);
    void buildToolbar(QWidget *content, QVBoxLayout *column);
    void buildProviderSection(QWidget *content, QVBoxLayout *column);
    void buildSwitches(QWidget *content, QVBoxLayout *column);
    void buildBody(QWidget *content, QVBoxLayout *column);
    void rebuildCards();
    QWidget *card(HomeWidgetFamily family);
    // The bar and the side padding of the window's class: 16 and the compact bar, else 24.
    void applyWindowClass();
    void select(HomeWidgetFamily family);
    void saveStars(QList<HomeWidgetFamily> next);
    void setSaving(bool saving);
    int gridWidth() const;
    QList<HomeWidgetFamily> enabledFamilies() const;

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
    QAction *_clearSearch = nullptr;
    AppSelectionChip *_recommendedChip = nullptr;
    AppSelectionChip *_allChip = nullptr;
    QWidget *_contentColumn = nullptr;
    QWidget *_barGlyph = nullptr;
    QWidget *_barSubtitle = nullptr;
    QHBoxLayout *_centring = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_failure = nullptr;
    AppText *_caption = nullptr;
    QWidget *_empty = nullptr;
    AppText *_emptyText = nullptr;
    QGridLayout *_grid = nullptr;
    QWidget *_cards = nullptr;
    QList<AppIconButton *> _stars;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace vevuvi
