#include "scan_rotations.h"
