/*
 * Shows one trip as a scrolling hub and lays out its figures and tools in a grid whose column
 * count follows its width. The page reads a machine it shares with the screens it opens and
 * switches between a loading, a failure and a trip body. Section widgets start as null pointers
 * and are set when their section is built, so their accessors can return null before that. Buttons
 * inside the sections call back into the public open and tip methods, while Options supplies the
 * clock, the editor, the notes screen and the sheets.
 */
#pragma once

#include "features/travel/domain/travel_readiness.h"
#include "features/travel/presentation/travel_bloc_port.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Only pointers to these types appear below, so a declaration is enough and the full headers are
// left to the source files.
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppAnimatedBar;
class AppAnimatedDouble;
class AppButton;
class AppIconButton;
class AppText;
// A shared_ptr can be held to a type that is only declared, which is how Options stores the clock.
class ClockService;
class WrappingRow;

// Tiles of one width in rows: `wide` columns from 620 of its own width, else `narrow`, 10 apart.
class TravelTileGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideFrom = 620;
    static constexpr int gap = 10;

    TravelTileGrid(int wide, int narrow, QWidget *parent = nullptr);
    void addTile(QWidget *tile);
    // Takes the width as an argument, so a layout can ask about a width the grid does not have
    // yet. The threshold belongs to the wide side: 620 gives `_wide`, 619 gives `_narrow`.
    int columnsFor(int width) const { return width >= wideFrom ? _wide : _narrow; }
    int columns() const { return columnsFor(width()); }
    // This refers to the grid's own list, so it must not be kept beyond the grid's life.
    const QList<QWidget *> &tiles() const noexcept { return _tiles; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // The height depends on the width because fewer columns need more rows: four tiles fill one
    // row at four columns but two rows at two.
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Being const protects the column counts and the list itself, not the tiles: they are reached
    // through pointers and can still be moved.
    int arrange(int width, bool apply) const;

    int _wide;
    int _narrow;
    QList<QWidget *> _tiles;
};

// One trip's hub: the header, four figures, the five tools with live counts, readiness, the
// first packing items, the description, the tip and the edit button. The sub-screens it opens
// share its machine, so what they change shows here when the user comes back.
class TripDetailsPage final : public QWidget {
    Q_OBJECT

public:
    using AddItemSheet = std::function<QCoro::Task<std::optional<TravelChecklistDraft>>(QWidget *)>;
    // The default `{}` leaves the clock null and the std::function members empty. Calling an empty
    // std::function throws std::bad_function_call, so each needs a test before use.
    struct Options {
        std::shared_ptr<ClockService> clock;
        // Opens the trip editor; completes when it closes.
        std::function<QCoro::Task<void>(QString tripId)> edit;
        // Builds the trip's notes screen.
        std::function<QWidget *()> notesPage;
        // The real sheet and dialog unless replaced.
        AddItemSheet addItemSheet;
        travel_screens::Confirm confirm;
    };

    TripDetailsPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options = {},
                    QWidget *parent = nullptr);

    // These four are static, so their results cannot depend on a page's members and can be had
    // without building a widget.
    static QString stats(const Trip &trip, int readinessPercentage, int index);
    static QStringList hubSubtitles(const TravelState &state);
    static QString readinessSentence(double score);
    static QString readinessChip(const TravelReadinessComponent &component);

    enum class Body { loading, failure, trip };
    Body body() const;
    // Null until a failure view has been created.
    QWidget *errorView() const noexcept { return _error; }
    TravelTileGrid *statsGrid() const noexcept { return _stats; }
    TravelTileGrid *hubGrid() const noexcept { return _hub; }
    QStringList statValues() const;
    QStringList hubTexts() const;
    QStringList readinessChips() const;
    AppText *readinessText() const noexcept { return _readinessSentence; }
    AppText *readinessPercent() const noexcept { return _readinessPercent; }
    // This is the whole section, heading and "show all" button included, not just the panel that
    // holds the rows.
    QWidget *previewCard() const noexcept { return _preview; }
    QStringList previewTitles() const;
    QWidget *previewRow(int index) const;
    QWidget *descriptionCard() const noexcept { return _description; }
    AppText *descriptionText() const noexcept { return _descriptionText; }
    AppText *tipTitle() const noexcept { return _tipTitle; }
    AppButton *tipButton() const noexcept { return _tipAction; }
    AppButton *editButton() const noexcept { return _editButton; }
    AppIconButton *heroEditButton() const noexcept { return _heroEdit; }
    AppIconButton *menuButton() const noexcept { return _menu; }
    QWidget *dimLayer() const;
    TravelContextualTip tip() const;

    void openItinerary();
    void openExpenses();
    void openReservations();
    void openChecklist();
    void openNotes();
    // The three coroutines reach the page through a plain `this`, which does not keep it alive.
    // Code that runs after a co_await has to allow for the page having been destroyed meanwhile.
    QCoro::Task<void> edit();
    QCoro::Task<void> addItem();
    QCoro::Task<void> confirmDelete();
    void handleTipAction(TravelTipKind kind);

private:
    void onState();
    void render();
    void build();
    void addHubSection(QVBoxLayout *sections);
    void addReadinessSection(QVBoxLayout *sections);
    void addPackingPreview(QVBoxLayout *sections);
    void addDescriptionSection(QVBoxLayout *sections);
    void addTipSection(QVBoxLayout *sections);
    void fill(const TravelState &state);
    // Takes a builder instead of a finished widget, so the screen need not exist before it is
    // wanted.
    void push(std::function<QWidget *()> builder);

    QString _tripId;
    // Shared ownership keeps the machine alive for as long as the page holds it.
    std::shared_ptr<TravelBlocPort> _travel;
    Options _options;
    travel_screens::StateMessages _errors;
    TravelLastAction _lastAction = TravelLastAction::none;
    bool _closed = false;

    // This pointer, `_loading`, `_errorHolder`, `_content` and `_dim` have no default value,
    // unlike the null section pointers, so the constructor must set them before anything reads
    // them.
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_errorHolder;
    QWidget *_error = nullptr;
    QWidget *_content;
    bool _built = false;
    AppText *_title = nullptr;
    AppText *_destination = nullptr;
    AppText *_dates = nullptr;
    AppIconButton *_heroEdit = nullptr;
    AppIconButton *_menu = nullptr;
    TravelTileGrid *_stats = nullptr;
    QList<AppText *> _statTexts;
    TravelTileGrid *_hub = nullptr;
    QList<AppText *> _hubTexts;
    AppText *_readinessSentence = nullptr;
    AppText *_readinessPercent = nullptr;
    AppAnimatedDouble *_readinessShown = nullptr;
    AppAnimatedBar *_readinessBar = nullptr;
    WrappingRow *_chips = nullptr;
    QWidget *_chipsHolder = nullptr;
    QStringList _chipTexts;
    QWidget *_preview = nullptr;
    // The layout inside the preview panel, which owns it. It is created without rows, and they are
    // added through this pointer.
    QVBoxLayout *_previewRows = nullptr;
    QStringList _previewTitles;
    QWidget *_description = nullptr;
    AppText *_descriptionText = nullptr;
    travel_screens::IconBadge *_tipIcon = nullptr;
    AppText *_tipTitle = nullptr;
    AppText *_tipMessage = nullptr;
    AppButton *_tipAction = nullptr;
    AppButton *_editButton = nullptr;
    travel_screens::DimLayer *_dim;
};

} // namespace vevuvi
