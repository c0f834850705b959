/*
 * Maps a codec name to its version; an empty name gives version 8.
 */
#include "conversion/CodecVersion.h"

namespace tavolin {

CodecVersion CodecVersionOf(const std::string& name)
{
    return name.find("Media Audio 9") != std::string::npos ? CodecVersion::Version9 : CodecVersion::Version8;
}

}  // namespace tavolin
