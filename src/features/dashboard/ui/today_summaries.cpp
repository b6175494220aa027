/*
 * Shows three dashboard cards, for nutrition, water and weight, each drawn from the state of a
 * shared state machine. A constructor builds its card, connects a render function to the machine's
 * changed signal and runs it once, so that states pass through a text helper into the labels.
 * Without a machine a card is drawn from a default state. The water card also sends events back:
 * its button requests an add, a temporary listener waits for the outcome, and a snack bar then
 * offers the undo.
 */
#include "features/dashboard/ui/today_summaries.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/dashboard/presentation/today_section_texts.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

// --- Nutrition ---

struct DashboardNutritionSummary::Private {
    std::shared_ptr<NutritionBloc> bloc;
    TodayCompactCard *card = nullptr;
    AppText *amounts = nullptr;
    AppLinearProgress *bar = nullptr;
    AppText *entries = nullptr;
    // Target and entries last drawn. Both are empty until the first render, so that call is never
    // mistaken for a repeat and skipped.
    std::optional<double> shownTarget;
    std::optional<QList<FoodEntry>> shownEntries;
};

DashboardNutritionSummary::DashboardNutritionSummary(std::shared_ptr<NutritionBloc> bloc,
                                                     std::function<void()> onOpenNutrition, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->bloc = std::move(bloc);
    d->card = new TodayCompactCard(u"restaurant_rounded"_s, u"تغذیه"_s, std::move(onOpenNutrition), this);
    d->amounts = d->card->addLine(10, true);
    d->bar = d->card->addProgress(8);
    d->entries = d->card->addLine(7, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->card);

    // Returns early when target and entries both equal what is drawn: with 2000 shown, a new state
    // of 2000 and the same entries changes nothing on the card. A further state field that should
    // cause a redraw has to join this comparison.
    const auto render = [this] {
        const NutritionState state = d->bloc ? d->bloc->state() : NutritionState{};
        // A target that is not a number never equals itself, so it always redraws.
        if (d->shownTarget && *d->shownTarget == state.targetCalories && d->shownEntries == state.entries)
            return;
        d->shownTarget = state.targetCalories;
        d->shownEntries = state.entries;
        const NutritionCardTexts texts = nutritionCardTexts(state);
        d->card->setAlert(texts.overTarget);
        d->amounts->setText(texts.amounts);
        d->bar->setProgress(texts.progress);
        d->entries->setText(texts.entriesLine);
    };
    // Passing this as the context object ends the connection with the widget; the machine is
    // shared and may outlive it.
    if (d->bloc)
        connect(d->bloc.get(), &StateMachineBase::changed, this, render);
    // The signal reports later changes only, so the current state is drawn by hand; without a
    // machine this is the only draw.
    render();
}
DashboardNutritionSummary::~DashboardNutritionSummary() = default;

// --- Water ---

struct DashboardWaterSummary::Private {
    std::shared_ptr<WaterBlocPort> bloc;
    TodayCompactCard *card = nullptr;
    AppText *amounts = nullptr;
    AppLinearProgress *bar = nullptr;
    AppButton *quickAdd = nullptr;
    // Amount one tap adds, in millilitres. The render in the constructor already replaces this
    // initial value with the one from the texts.
    double quickAmountMl = 250;
};

DashboardWaterSummary::DashboardWaterSummary(std::shared_ptr<WaterBlocPort> bloc, std::function<void()> onOpenWater,
                                             QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->bloc = std::move(bloc);
    d->card = new TodayCompactCard(u"water_drop_rounded"_s, u"آب"_s, std::move(onOpenWater), this);
    d->amounts = d->card->addLine(10, true);
    d->bar = d->card->addProgress(8);
    d->quickAdd = new AppButton(AppButtonVariant::secondary, QString());
    d->quickAdd->setFullWidth(false);
    d->quickAdd->setIconName(u"add_rounded"_s);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(d->quickAdd);
    buttonRow->addStretch(1);
    d->card->body()->addSpacing(8);
    d->card->body()->addLayout(buttonRow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->card);

    const auto render = [this] {
        const WaterMachineState state = d->bloc ? d->bloc->state() : WaterMachineState{};
        const WaterCardTexts texts = waterCardTexts(state);
        d->amounts->setText(texts.amounts);
        d->bar->setProgress(texts.progress);
        // Stored in the same pass as the label, so a tap adds the amount that belongs to the text
        // on the button.
        d->quickAmountMl = texts.quickAmountMl;
        d->quickAdd->setLabel(texts.quickAddLabel);
        d->quickAdd->setLoading(texts.saving);
        // The action is empty while a save runs or without a machine, so a tap then starts no
        // second add. The render after the save puts the action back.
        d->quickAdd->setAction(texts.saving || !d->bloc ? std::function<void()>{} : [this] { quickAdd(); });
    };
    if (d->bloc)
        connect(d->bloc.get(), &StateMachineBase::changed, this, render);
    render();
}
DashboardWaterSummary::~DashboardWaterSummary() = default;

void DashboardWaterSummary::quickAdd()
{
    if (!d->bloc)
        return;
    // The listener below holds its own shared pointer, which keeps the machine alive until the
    // outcome has been handled.
    const std::shared_ptr<WaterBlocPort> bloc = d->bloc;
    // Read before the add is sent, so that waterAddSettled can judge later states against the
    // undoable entry from before this tap.
    const std::optional<QString> noted = bloc->state().undoableWaterEntryId;
    // Copied because a render may change the quick amount before the add settles, and the message
    // must name what was really added.
    const double amount = d->quickAmountMl;
    // Waits, however long, for this add's own outcome; the connection ends with the card.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(bloc.get(), &StateMachineBase::changed, this, [this, bloc, noted, amount, connection] {
        // Runs on each state change and ignores those that do not settle the add. The connection
        // handle sits in shared memory because it is assigned only after the lambda has captured
        // it.
        const WaterMachineState &state = bloc->state();
        if (!waterAddSettled(state, noted))
            return;
        // One outcome per tap: without this, later changes would bring up the message again, and
        // the lambda would go on holding the machine.
        disconnect(*connection);
        const std::optional<QString> message = waterAddedMessage(state, amount);
        if (!message)
            return;
        AppFeedback::dismiss();
        // The snack bar can outlast the machine, so its undo holds a weak pointer and does nothing
        // once the machine is gone or closed.
        const std::weak_ptr<WaterBlocPort> undoTarget = bloc;
        AppFeedbackMessenger::of(this).showSnackBar(SnackBarRequest{
            .text = *message,
            .duration = std::chrono::milliseconds(2200),
            .actionLabel = u"بازگردانی"_s,
            .onAction =
                [undoTarget] {
                    if (const std::shared_ptr<WaterBlocPort> target = undoTarget.lock(); target && !target->isClosed())
                        target->add(WaterIntakeUndoRequested{});
                },
        });
    });
    // Sent only after the listener is connected, so an outcome reported during this call is not
    // missed.
    bloc->add(WaterIntakeAdded{.amountMl = amount, .consumedAt = std::nullopt, .source = HealthRecordSource::manual});
}

// --- Weight ---

struct DashboardWeightSummary::Private {
    std::shared_ptr<WeightBlocPort> bloc;
    TodayCompactCard *card = nullptr;
    AppText *value = nullptr;
    AppText *detail = nullptr;
};

DashboardWeightSummary::DashboardWeightSummary(std::shared_ptr<WeightBlocPort> bloc, std::function<void()> onOpenWeight,
                                               QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->bloc = std::move(bloc);
    d->card = new TodayCompactCard(u"monitor_weight_rounded"_s, u"وزن"_s, std::move(onOpenWeight), this);
    d->value = d->card->addLine(10, true);
    d->detail = d->card->addLine(6, false, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->card);

    const auto render = [this] {
        // Redraws on every change, as nothing is compared with the values already shown.
        const WeightCardTexts texts = weightCardTexts(d->bloc ? d->bloc->state() : WeightMachineState{});
        d->value->setText(texts.value);
        d->detail->setText(texts.detail);
    };
    if (d->bloc)
        connect(d->bloc.get(), &StateMachineBase::changed, this, render);
    render();
}
DashboardWeightSummary::~DashboardWeightSummary() = default;

} // namespace vevuvi
