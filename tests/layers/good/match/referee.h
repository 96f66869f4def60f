#pragma once
#include "data/roster.h"
#include "hud/board.h"
