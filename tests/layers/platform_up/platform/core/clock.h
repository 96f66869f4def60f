#pragma once
#include <vector>
#include "match/referee.h"
