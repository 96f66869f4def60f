#pragma once
#include <vector>
#include "platform/core/ticks.h"
