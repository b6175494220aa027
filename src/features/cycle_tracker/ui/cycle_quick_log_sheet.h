#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class QScrollArea;

namespace vevuvi {

class AppButton;
class AppDropdownBase;
class AppIconButton;
class AppMotionPresence;
class AppTextField;

// The edits of one day in the quick log, prefilled from the day's log. Nothing is kept after
// the sheet closes.
struct CycleQuickLogDraft {
    static const QString temperatureError;

    BleedingIntensity bleeding = BleedingIntensity::none;
    QList<CyclePainLocation> painLocations;
    CycleIntensity painIntensity = CycleIntensity::mild;
    QList<CycleSymptomType> symptoms;
    CycleIntensity symptomIntensity = CycleIntensity::mild;
    bool showAdvancedSymptoms = false;
    QList<CycleMoodTag> moods;
    CervicalDischarge discharge = CervicalDischarge::notTracked;
    CycleLibidoLevel libido = CycleLibidoLevel::notTracked;
    CycleTestResult ovulationTest = CycleTestResult::notTracked;
    CycleTestResult pregnancyTest = CycleTestResult::notTracked;
    std::optional<CycleEmergencyContraceptionType> emergencyContraception;
    std::optional<bool> sexualActivity;
    QString temperature;
    QSet<QString> selectedMedicationIds;
    QString medications;
    QString note;

    static CycleQuickLogDraft prefill(const std::optional<CycleDayLog> &log,
                                      const QList<CycleMedicationOption> &options);
    // The input to submit, or the temperature's error with every edit kept.
    std::variant<CycleDayInput, QString> save(const QList<CycleMedicationOption> &options) const;

    static bool isAdvancedSymptom(CycleSymptomType type);
    // The strongest of the intensities; mild when none is above none.
    static CycleIntensity strongest(const QList<CycleIntensity> &intensities);
    // Trimmed, lower case, Arabic yeh and kaf as Persian, runs of blanks as one.
    static QString medicationKey(const QString &name);
    // The first spelling of each medication, in order.
    static QStringList dedupeMedicationNames(const QStringList &names);
};

// The form of one day's observations: the title row with its close button, the scrolling
// sections of the tracked fields prefilled from the day's log, and the save button fixed
// below them that hands the input to `onSubmit` once.
class CycleQuickLogSheet final : public QWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString saveLabel;
    // Shares of the window's height: opened at, and dragged between.
    static constexpr double openHeightFactor = 0.86;
    static constexpr double minHeightFactor = 0.55;
    static constexpr double maxHeightFactor = 0.95;

    CycleQuickLogSheet(const CycleSettings &settings, const std::optional<CycleDayLog> &dayLog,
                       QList<CycleMedicationOption> medicationOptions, std::function<void(CycleDayInput)> onSubmit,
                       QWidget *parent = nullptr);

    const CycleQuickLogDraft &draft() const noexcept { return _draft; }
    CycleQuickLogDraft &draft() noexcept { return _draft; }
    // Reads the text fields, then saves; true when the input was handed on.
    bool save();
    AppTextField *temperatureField() const noexcept { return _temperature; }
    AppTextField *medicationsField() const noexcept { return _medications; }
    AppTextField *noteField() const noexcept { return _note; }
    AppIconButton *closeButton() const noexcept { return _close; }
    AppButton *saveButton() const noexcept { return _save; }
    // The scrolling list of the sections; the save button stays outside it.
    QScrollArea *sectionList() const noexcept { return _list; }
    // Null while the field is not tracked.
    AppDropdownBase *emergencyContraceptionMenu() const noexcept { return _emergency; }
    AppMotionPresence *painIntensitySelector() const noexcept { return _painIntensity; }
    AppMotionPresence *symptomIntensitySelector() const noexcept { return _symptomIntensity; }
    // The titles of the shown sections, top to bottom.
    QStringList sectionTitles() const { return _titles; }

    // The sheet's height as a share of the window's, kept between the two bounds.
    double heightFactor() const noexcept { return _heightFactor; }
    void setHeightFactor(double factor);
    // The height of the window the sheet sits in; zero while it sits in none.
    int windowHeight() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget *context, CycleSettings settings, std::optional<CycleDayLog> dayLog,
                                  QList<CycleMedicationOption> medicationOptions,
                                  std::function<void(CycleDayInput)> onSubmit);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildSections(const CycleSettings &settings);
    QWidget *buildFooter();
    QWidget *painControls();
    QWidget *symptomControls();
    QWidget *temperatureControls();
    QWidget *emergencyControls();
    QWidget *medicationControls();

    CycleQuickLogDraft _draft;
    QList<CycleMedicationOption> _options;
    std::function<void(CycleDayInput)> _onSubmit;
    AppTextField *_temperature = nullptr;
    AppTextField *_medications = nullptr;
    AppTextField *_note = nullptr;
    AppIconButton *_close = nullptr;
    AppButton *_save = nullptr;
    QScrollArea *_list = nullptr;
    AppDropdownBase *_emergency = nullptr;
    AppMotionPresence *_painIntensity = nullptr;
    AppMotionPresence *_symptomIntensity = nullptr;
    QWidget *_handle = nullptr;
    QStringList _titles;
    double _heightFactor = openHeightFactor;
    bool _submitted = false;
};

} // namespace vevuvi
