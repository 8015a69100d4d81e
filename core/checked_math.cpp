#include "checked_math.h"
