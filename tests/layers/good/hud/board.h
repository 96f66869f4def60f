#pragma once
#include "match/referee.h"
