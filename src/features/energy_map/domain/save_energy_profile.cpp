/*
 * Builds the next version of a user's energy profile and hands it to the repository. The stored
 * profile decides whether this is a creation or an update, so it is read before the new one is put
 * together.
 */
#include "features/energy_map/domain/save_energy_profile.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/energy_map/domain/repositories/energy_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SaveEnergyProfile::SaveEnergyProfile(std::shared_ptr<EnergyRepository> repository, std::shared_ptr<UuidService> uuid,
                                     std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

void SaveEnergyProfile::validateBaseline(int baselineEnergy)
{
    if (baselineEnergy < 1 || baselineEnergy > 10)
        throw ValidationException(u"انرژی پایه باید بین ۱ تا ۱۰ باشد."_s);
}

QCoro::Task<EnergyProfile> SaveEnergyProfile::call(int baselineEnergy, QList<EnergyTimeBlock> blocks,
                                                   Chronotype chronotype, QString userId)
{
    // Checked first so that bad input ends with the message meant for the user, not with the
    // ArgumentError of the EnergyProfile constructor.
    validateBaseline(baselineEnergy);
    const std::optional<EnergyProfile> current = _repository->getProfile(userId);
    // Read once, so a new profile gets identical creation and update times.
    const DateTime now = _clock->utcNow();
    // An update from revision 3 keeps its id and creation time and becomes revision 4; a first
    // save gets a fresh id and revision 1.
    EnergyProfile profile({
        .id = current ? current->id() : _uuid->generateSortable(),
        .userId = userId,
        .chronotype = chronotype,
        .baselineEnergy = baselineEnergy,
        .timeBlocks = std::move(blocks),
        .createdAt = current ? current->createdAt() : now,
        .updatedAt = now,
        .revision = current ? current->revision() + 1 : 1,
    });
    QCoro::Task<EnergyProfile> saving = _repository->saveProfile(std::move(profile));
    co_return co_await std::move(saving);
}

} // namespace vevuvi
