#include "run_summary.h"
