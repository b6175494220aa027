#pragma once

#include "app/root/shell_scope.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

namespace vevuvi {

// The start events the account shell sends the machines it creates. Include this header, not
// shell_scope.h alone, wherever a scope's machines are asked for.

// A task machine of a complete, active account starts loading.
template <>
struct ShellScopeStart<TaskBloc> {
    static void start(TaskBloc &bloc, const ShellScope &scope)
    {
        if (scope.hasActiveAccount())
            bloc.add(TaskStarted{});
    }
};

} // namespace vevuvi
