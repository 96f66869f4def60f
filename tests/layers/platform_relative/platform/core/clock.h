#pragma once
#include "../../data/roster.h"
