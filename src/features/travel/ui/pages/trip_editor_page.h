#pragma once

#include "features/travel/presentation/travel_bloc_port.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLayout;
class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class ClockService;
template <typename T>
class AppDropdown;

// Creates a trip, or edits one once the machine has loaded it. Only the destination and the two
// dates are needed; the rest sits in a section of optional details. Closes after a save.
class TripEditorPage final : public QWidget {
    Q_OBJECT

public:
    enum class View { loading, loadFailed, form };

    TripEditorPage(std::shared_ptr<TravelBlocPort> travel, std::optional<QString> tripId,
                   std::shared_ptr<ClockService> clock, std::function<void()> close, QWidget *parent = nullptr);
    ~TripEditorPage() override;

    // The field rules: nullopt when the text passes, else the message under the field.
    static std::optional<QString> validateDestination(const QString &text);
    static std::optional<QString> validateCompanions(const QString &text);
    static std::optional<QString> validateBudget(const QString &text);
    // The budget as the form fills it: two decimals with a fraction, none without.
    static QString budgetText(double budget);
    static QString statusLabel(TripStatus status);

    bool isEditing() const noexcept { return _tripId.has_value(); }
    View view() const;
    bool isSavingShown() const;
    bool isOptionalExpanded() const noexcept { return _optionalExpanded; }

    AppTextField *destinationField() const noexcept { return _destination; }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *companionsField() const noexcept { return _companions; }
    AppTextField *budgetField() const noexcept { return _budget; }
    AppTextField *descriptionField() const noexcept { return _description; }
    AppButton *submitButton() const noexcept { return _submit; }
    const DateTime &startDate() const noexcept { return _startDate; }
    const DateTime &endDate() const noexcept { return _endDate; }
    TripStatus status() const noexcept { return _status; }
    void setStatus(TripStatus status);
    // As the pickers set them: a start after the end pulls the end to it.
    void chooseStartDate(const DateTime &date);
    void chooseEndDate(const DateTime &date);

    // Validates and sends the create or the update; false when nothing was sent.
    bool submit();
    QCoro::Task<void> pickStartDate();
    QCoro::Task<void> pickEndDate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Seen {
        TravelViewStatus status = TravelViewStatus::initial;
        std::optional<QString> tripId;
        std::optional<QString> errorMessage;
        TravelLastAction lastAction = TravelLastAction::none;
    };

    // The constructor's parts, in the order it builds them.
    QWidget *buildLoading();
    QWidget *buildLoadFailed();
    QWidget *buildForm();
    QLayout *buildHeader();
    QWidget *buildEssentialSection();
    QWidget *buildOptionalSection();

    void onState();
    void hydrate(const Trip &trip);
    void render();
    void refreshDates();
    void setOptionalExpanded(bool expanded);
    void relayout();
    void feedback(const QString &text);

    std::shared_ptr<TravelBlocPort> _travel;
    std::optional<QString> _tripId;
    std::shared_ptr<ClockService> _clock;
    std::function<void()> _close;
    DateTime _startDate;
    DateTime _endDate;
    TripStatus _status = TripStatus::planning;
    std::optional<Trip> _trip;
    bool _loaded = false;
    bool _closed = false;
    bool _optionalExpanded = false;
    bool _optionalTouched = false;
    QString _hydratedBudget;
    Seen _seen;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_loadFailed = nullptr;
    AppText *_loadFailedText = nullptr;
    QWidget *_form = nullptr;
    QWidget *_sections = nullptr;
    QWidget *_essential = nullptr;
    QWidget *_optional = nullptr;
    QWidget *_optionalBody = nullptr;
    QWidget *_dates = nullptr;
    QWidget *_numbers = nullptr;
    AppTextField *_destination = nullptr;
    AppTextField *_title = nullptr;
    AppTextField *_companions = nullptr;
    AppTextField *_budget = nullptr;
    AppTextField *_description = nullptr;
    AppDropdown<TripStatus> *_statusChoice = nullptr;
    AppText *_startText = nullptr;
    AppText *_endText = nullptr;
    AppButton *_submit = nullptr;
    QWidget *_savingLayer = nullptr;
};

} // namespace vevuvi
