#include "scenes/arena.h"
#include "windowed_game.h"
