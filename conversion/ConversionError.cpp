/*
 * Builds a conversion fault, moving in its paths; both paths default to empty.
 */
#include "conversion/ConversionError.h"

#include <utility>

namespace tavolin {

ConversionError::ConversionError(ConversionErrorKind kind, std::string path, std::string inputPath)
    : kind_(kind), path_(std::move(path)), inputPath_(std::move(inputPath))
{
}

}  // namespace tavolin
