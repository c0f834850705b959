#include "conversion/CodecVersion.h"

namespace tavolin {

CodecVersion VersionIndexOf(const std::string& name)
{
    return name.find("Media Audio 9") != std::string::npos ? CodecVersion::Version9 : CodecVersion::Version8;
}

}  // namespace tavolin
