/*
 * Builds a PlatformError from its kind and the path it concerns.
 */
#include "platform/PlatformError.h"

#include <utility>

namespace tavolin {

PlatformError::PlatformError(ErrorKind kind, std::string path) : kind_(kind), path_(std::move(path)) {}

}  // namespace tavolin
