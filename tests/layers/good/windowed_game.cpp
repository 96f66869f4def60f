#include "windowed_game.h"
#include "scenes/lobby.h"
