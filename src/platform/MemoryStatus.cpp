/*
 * Fills a MemoryStatus from sysinfo, the address space limit and /proc/self/statm. A source that
 * fails leaves its default: zero page file figures, the 128 TiB limit, or nothing in use.
 */
#include "platform/MemoryStatus.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <fstream>

namespace {

// The user address space of a 64-bit Linux process when no limit is set (128 TiB).
constexpr std::uint64_t kUserAddressSpace = std::uint64_t(1) << 47;

std::uint64_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

MemoryStatus ReadMemoryStatus() {
    MemoryStatus status;
    struct sysinfo info {};
    if (::sysinfo(&info) == 0) {
        // The counts are in blocks of mem_unit bytes; a unit of 0 is taken as 1.
        const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
        status.totalPageFile = (std::uint64_t(info.totalram) + info.totalswap) * unit;
        status.availablePageFile =
            (std::uint64_t(info.freeram) + info.bufferram + info.freeswap) * unit;
    }
    struct rlimit limit {};
    status.totalVirtual = kUserAddressSpace;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        status.totalVirtual = limit.rlim_cur;
    const std::uint64_t used = AddressSpaceInUse();
    // The values are unsigned, so use above the limit must give 0 instead of wrapping round.
    status.availableVirtual = status.totalVirtual > used ? status.totalVirtual - used : 0;
    return status;
}
