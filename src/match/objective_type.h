#pragma once

// The objective kinds are authored in the mission assets, so the enumeration lives with them.
#include "data/objective_type.h"
