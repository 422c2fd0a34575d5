/*
 * Limits a thread to the caller's allowed CPUs minus the current one, changing nothing when these
 * cannot be read.
 */
#include "platform/sdl/SideThread.h"

#include <sched.h>

namespace tilerise::sdl {

void KeepOffCallersCpu(pthread_t thread) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int here = sched_getcpu();
    // Removing the only CPU would leave an empty set.
    if (here < 0 || !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(thread, sizeof allowed, &allowed);
}

}  // namespace tilerise::sdl
