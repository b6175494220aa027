#pragma once

#include "features/weight/presentation/weight_bloc_port.h"

#include <memory>

namespace vevuvi {

class ClockService;
class UuidService;
class WeightReminderPort;
class WeightRepository;

// The weigh-ins' machine, shared by every weight view of the account. Each event starts its
// handler at once; handlers interleave at their awaits and read the state after each one. Only
// a load is guarded (ignored while one runs); a change moves only its entry in the kept list,
// never reading every entry again. Reminders are replanned best effort after loads
// and changes while the feature is on.
class WeightBloc final : public WeightBlocPort {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<WeightRepository> repository;
        std::shared_ptr<WeightReminderPort> reminders;
        std::shared_ptr<UuidService> uuid;
        std::shared_ptr<ClockService> clock;
    };

    explicit WeightBloc(Dependencies dependencies);

    void add(WeightEvent event) override;

    static bool isValidWeight(double kg);
    // The first refusal of the settings, or none when they may be saved.
    static std::optional<QString> validate(const WeightSettings &settings);
    // Trimmed, none when empty, at most 300 UTF-16 code units.
    static std::optional<QString> normalizeNote(const QString &note);

private:
    QCoro::Task<void> start(std::optional<DateTime> date);
    QCoro::Task<void> availability(bool enabled);
    // Stores one entry (or deletes one) and moves only it in the kept entries.
    QCoro::Task<void> write(std::optional<WeightEntry> saving, QString deletingId, bool isNew, QString success,
                            QString failure);
    QCoro::Task<void> changeSettings(WeightSettings settings);
    QCoro::Task<void> syncReminders(QList<WeightEntry> entries, WeightSettings settings);
    void emitMessage(QString message);

    Dependencies _d;
};

} // namespace vevuvi
