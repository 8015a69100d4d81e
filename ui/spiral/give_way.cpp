// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/give_way.h"

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace wendulix {

void GiveWayToTheWindow() {
#ifdef __linux__
  // On Linux a thread's niceness is its own and passes to the threads it starts.
  constexpr int kNiceness = 10;
  setpriority(PRIO_PROCESS, 0, kNiceness);  // 0: the calling thread alone, on Linux
#endif
}

}  // namespace wendulix
