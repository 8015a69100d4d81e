#include "rotation_scan.h"
