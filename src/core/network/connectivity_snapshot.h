#pragma once

// The snapshot lives with the other connectivity values, below the server client.
#include "core/connectivity/connectivity_snapshot.h"
