#pragma once
#include "match/referee.h"
#include "scenes/lobby.h"
