/*
 * Gives the override when one is set and otherwise asks the system on each call.
 */
#include "engine/device/SystemInfo.h"

#include <sys/sysinfo.h>

namespace qm {

int SystemInfo::readSystemMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts blocks of mem_unit bytes; it is widened before the product, which may not
    // fit 32 bits.
    unsigned long long bytes = (unsigned long long)info.totalram * info.mem_unit;
    return int(bytes / (1024ull * 1024ull));
}

int SystemInfo::systemMemorySize() const {
    return memoryOverride_ ? *memoryOverride_ : readSystemMemoryMB();
}

}  // namespace qm
