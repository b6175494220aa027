#pragma once

#include "features/fitness/presentation/fitness_routine_bloc.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppButton;
class AppText;
class ClockService;
class CompactPageAppBar;
class EmptyState;
class LazyRowColumn;
class RoutineEditorView;

// "/life/fitness/routines": the user's routines as cards (built as they scroll in), or the
// editor while a draft is open. A started workout replaces the page with the workout screen;
// messages come through the feedback, a deletion's with "بازگردانی".
class FitnessRoutinesPage final : public QWidget {
    Q_OBJECT

public:
    FitnessRoutinesPage(std::shared_ptr<FitnessRoutineBloc> bloc, std::function<void()> onOpenWorkout,
                        std::shared_ptr<ClockService> clock = nullptr, QWidget *parent = nullptr);
    ~FitnessRoutinesPage() override;

    enum class Body { loading, empty, list, editor };
    Body body() const;
    QString titleText() const;
    AppButton *addButton() const noexcept { return _add; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    EmptyState *emptyState() const noexcept { return _empty; }
    LazyRowColumn *list() const noexcept { return _list; }
    RoutineEditorView *editor() const noexcept { return _editor; }
    AppAsyncStateSwitcher *bodySwitcher() const noexcept { return _switcher; }
    // The list and the editor views change over this, with an ease-out cubic in and an ease-in
    // cubic out.
    static constexpr std::chrono::milliseconds viewSwitch{260};
    static QString listViewKey();
    static QString editorViewKey(const QString &draftId);

    // The floating button: asks where the routine comes from, then drafts it.
    QCoro::Task<void> chooseOriginAndCreate();
    QCoro::Task<void> confirmDelete(Routine routine);

private:
    void render(const FitnessRoutineState &state);
    void listen(const FitnessRoutineState &state);
    QWidget *buildList();
    // The loading, empty and list views under one stack, new each time the list comes back.
    QWidget *buildListSide();
    template <typename E>
    void send(E event) const;

    std::shared_ptr<FitnessRoutineBloc> _bloc;
    std::function<void()> _onOpenWorkout;
    std::shared_ptr<ClockService> _clock;
    int _lastToken = 0;
    std::optional<QString> _lastStarted;
    QList<Routine> _rows;
    std::optional<QList<Routine>> _shownRows;

    CompactPageAppBar *_bar;
    AppButton *_cancel;
    AppButton *_add;
    AppAsyncStateSwitcher *_switcher;
    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_emptyView = nullptr;
    EmptyState *_empty = nullptr;
    QWidget *_listView = nullptr;
    LazyRowColumn *_list = nullptr;
    RoutineEditorView *_editor = nullptr;
};

} // namespace vevuvi
