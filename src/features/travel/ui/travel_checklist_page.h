/*
 * Declares the sheet that collects one packing item and the page that works through a trip's
 * packing items. The sheet hands its result back as an optional TravelChecklistDraft, so "no
 * draft" is an ordinary outcome that callers have to test for. The page takes a trip id, a shared
 * bloc port and an Options bundle, through which a caller can put its own functions in place of
 * the sheet and the confirmation. Adding, editing and removing are coroutines, while toggling is a
 * plain call.
 */
#pragma once

#include "features/travel/presentation/travel_bloc_port.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// Forward declarations are enough because these types appear here only behind pointers, shared_ptr
// included. Code that calls into them has to include their own headers.
class AppAnimatedBar;
class AppAnimatedDouble;
class AppButton;
class AppIconButton;
class AppSelectionChip;
class AppSwitch;
class AppText;
class AppTextField;
class ClockService;
template <typename T, typename Key>
class AppMotionEntityList;

// The packing item sheet: a name, a category and whether the item is required. A blank name
// does nothing; the close button leaves without a draft.
class TravelChecklistItemSheet final : public QWidget {
    Q_OBJECT

public:
    explicit TravelChecklistItemSheet(std::optional<TravelChecklistItem> initialItem = std::nullopt,
                                      QWidget *parent = nullptr);

    bool isEditing() const noexcept { return _editing; }
    AppTextField *nameField() const noexcept { return _name; }
    AppSwitch *requiredSwitch() const noexcept { return _requiredSwitch; }
    AppSelectionChip *chipOf(TravelChecklistCategory category) const;
    AppButton *submitButton() const noexcept { return _submit; }
    AppIconButton *closeButton() const noexcept { return _close; }
    TravelChecklistCategory category() const noexcept { return _category; }
    bool isRequired() const noexcept { return _required; }

    void setCategory(TravelChecklistCategory category);
    void setRequired(bool required);
    std::optional<TravelChecklistDraft> submit();

private:
    // This flag and the widget pointers below have no default, so the constructor must set each of
    // them before an accessor reads it.
    bool _editing;
    TravelChecklistCategory _category = TravelChecklistCategory::essential;
    bool _required = true;
    AppTextField *_name;
    // A list of pairs keeps the chips in the order they were appended.
    QList<QPair<TravelChecklistCategory, AppSelectionChip *>> _chips;
    AppSwitch *_requiredSwitch;
    AppButton *_submit;
    AppIconButton *_close;
};

QCoro::Task<std::optional<TravelChecklistDraft>>
showTravelChecklistItemSheet(QWidget *context, std::optional<TravelChecklistItem> initialItem = std::nullopt);

// The packing list of the hub's trip on its machine: progress, a category filter, and the items
// to tick, edit and delete.
class TravelChecklistPage final : public QWidget {
    Q_OBJECT

public:
    using Sheet =
        std::function<QCoro::Task<std::optional<TravelChecklistDraft>>(QWidget *, std::optional<TravelChecklistItem>)>;
    // With the default `= {}` the clock is null and both functions are empty. Calling an empty
    // std::function throws, so test it first.
    struct Options {
        std::shared_ptr<ClockService> clock;
        Sheet sheet;
        travel_screens::Confirm confirm;
    };

    TravelChecklistPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options = {},
                        QWidget *parent = nullptr);

    static QString progressLine(const TravelState &state);
    // None when no item is required.
    static std::optional<QString> requiredMessage(const QList<TravelChecklistItem> &items);
    static int percentage(const TravelState &state);

    const std::optional<TravelChecklistCategory> &filter() const noexcept { return _filter; }
    void setFilter(std::optional<TravelChecklistCategory> filter);
    // Returned by value, so the result does not change when the bloc moves to a new state.
    QList<TravelChecklistItem> filtered() const;

    AppText *progressText() const noexcept { return _progress; }
    AppText *percentText() const noexcept { return _percent; }
    AppText *requiredText() const noexcept { return _required; }
    AppAnimatedBar *progressBar() const noexcept { return _bar; }
    AppIconButton *headerAddButton() const noexcept { return _headerAdd; }
    AppButton *bottomAddButton() const noexcept { return _bottomAdd; }
    AppSelectionChip *allChip() const noexcept { return _allChip; }
    AppSelectionChip *chipOf(TravelChecklistCategory category) const;
    QWidget *emptyView() const noexcept { return _empty; }
    bool showsEmpty() const;
    QWidget *cardOf(const QString &itemId) const;

    QCoro::Task<void> add();
    // The item is taken by value because a coroutine can outlive its caller's argument: the copy
    // sits in the coroutine frame across each wait.
    QCoro::Task<void> edit(TravelChecklistItem item);
    QCoro::Task<void> remove(TravelChecklistItem item);
    void toggle(const QString &itemId);

protected:
    // Returning true here stops the event from reaching the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void fillEmpty(bool filtered);
    QWidget *buildCard(const TravelChecklistItem &item);

    QString _tripId;
    std::shared_ptr<TravelBlocPort> _travel;
    Options _options;
    travel_screens::StateMessages _messages;
    std::optional<TravelChecklistCategory> _filter;
    AppText *_destination;
    AppText *_progress;
    AppText *_percent;
    AppText *_required;
    AppAnimatedBar *_bar;
    AppAnimatedDouble *_shownPercent;
    AppIconButton *_headerAdd;
    AppButton *_bottomAdd;
    AppSelectionChip *_allChip;
    QList<QPair<TravelChecklistCategory, AppSelectionChip *>> _chips;
    QWidget *_emptyHolder;
    // Null at first, so emptyView() can return null.
    QWidget *_empty = nullptr;
    // Three states: unset, false and true. Unset differs from both values, so a first comparison
    // with either one finds a change.
    std::optional<bool> _emptyFiltered;
    AppMotionEntityList<TravelChecklistItem, QString> *_list;
    travel_screens::DimLayer *_dim;
};

} // namespace vevuvi
