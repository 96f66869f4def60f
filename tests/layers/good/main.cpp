#include "scenes/arena.h"
