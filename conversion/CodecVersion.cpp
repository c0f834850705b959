#include "conversion/CodecVersion.h"

namespace tavolin {

int VersionIndexOf(const std::string& name)
{
    return name.find("Media Audio 9") != std::string::npos ? 1 : 0;
}

}  // namespace tavolin
