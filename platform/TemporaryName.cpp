/*
 * Makes random temporary names in an output's folder, and turns a failed final naming into the
 * matching error.
 */
#include "platform/TemporaryName.h"

#include "platform/PlatformError.h"

#include <cstdio>
#include <random>

namespace tavolin {
namespace {

constexpr int kNameTries = 100;

}  // namespace

std::string MakeWithFreshName(const std::string& folder, const std::function<NameTry(const std::string& name)>& make)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        char suffix[16];
        // Eight hex digits. For folder "out/" and the value 42 this gives
        // "out/.tavolin-0000002a.tmp".
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::string name = folder + ".tavolin-" + suffix + ".tmp";
        const NameTry tried = make(name);
        if (tried == NameTry::Made)
            return name;
        // Only Taken tries another name.
        if (tried == NameTry::Failed)
            break;
    }
    // Empty after a failure, or after 100 names that were all taken.
    return std::string();
}

void RefuseName(NameTry tried, const std::string& path)
{
    if (tried == NameTry::Taken)
        throw OutputNameTaken(path);
    throw PlatformError(ErrorKind::Create, path);
}

}  // namespace tavolin
