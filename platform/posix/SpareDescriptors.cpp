#include "platform/SpareDescriptors.h"

#include <dirent.h>
#include <sys/resource.h>

namespace tavolin {
namespace {

constexpr std::size_t kOpenWhenUncounted = 64;  // where /proc cannot be listed

// The descriptors open now, the listing's own left out.
std::size_t OpenDescriptors()
{
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr)
        return kOpenWhenUncounted;
    std::size_t open = 0;
    while (const dirent* entry = ::readdir(fds))
        if (entry->d_name[0] != '.')
            ++open;
    ::closedir(fds);
    return open > 0 ? open - 1 : 0;
}

}  // namespace

std::size_t SpareDescriptors()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return static_cast<std::size_t>(-1);
    const std::size_t open = OpenDescriptors();
    return limit.rlim_cur > open ? static_cast<std::size_t>(limit.rlim_cur) - open : 0;
}

}  // namespace tavolin
