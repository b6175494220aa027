/*
 * Wraps the repository's getSetup() in a callable object that shares ownership of the repository;
 * the call operator is virtual, so a subclass can replace it.
 */
#pragma once

#include "features/education/domain/education_repository.h"

#include <memory>

namespace vevuvi {

// The account's education setup.
class GetEducationSetup {
public:
    explicit GetEducationSetup(std::shared_ptr<EducationRepository> repository) : _repository(std::move(repository)) {}
    virtual ~GetEducationSetup() = default;

    virtual QCoro::Task<EducationSetup> operator()() { return _repository->getSetup(); }

private:
    std::shared_ptr<EducationRepository> _repository;
};

} // namespace vevuvi
