#include "scan_settings.h"
