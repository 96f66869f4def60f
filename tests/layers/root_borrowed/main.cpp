#include "windowed_game.h"
#include "scenes/arena.h"
