#pragma once

#include "features/education/domain/education_repository.h"
#include "features/education/domain/education_study_session.h"

#include <memory>

namespace vevuvi {

// The setup use case over the repository: the account's education aggregate as stored.
class EducationSetupFromRepository final : public GetEducationSetup {
public:
    explicit EducationSetupFromRepository(std::shared_ptr<EducationRepository> repository)
        : _repository(std::move(repository))
    {
    }
    QCoro::Task<EducationSetup> operator()() override
    {
        QCoro::Task<EducationSetup> loaded = _repository->getSetup();
        EducationSetup setup = co_await loaded;
        co_return setup;
    }

private:
    std::shared_ptr<EducationRepository> _repository;
};

} // namespace vevuvi
