#include "platform/FileIdentity.h"

namespace tavolin {

// The page's outputs are downloads, never files beside the input: no name it
// writes can be the input or an earlier output, so nothing has an identity here.
std::optional<FileIdentity> IdentifyFile(const std::string&) { return std::nullopt; }

std::optional<FileIdentity> IdentifyLinkTarget(const std::string&) { return std::nullopt; }

}  // namespace tavolin
