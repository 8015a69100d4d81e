#include "decimal_value.h"
