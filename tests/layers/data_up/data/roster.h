#pragma once
#include "platform/core/clock.h"
#  include <hud/board.h>
