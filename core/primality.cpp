#include "primality.h"
