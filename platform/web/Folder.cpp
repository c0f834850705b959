#include "platform/Folder.h"

namespace tavolin {

// The page reads Files the user chose and offers downloads: there is no folder to hold.
struct Folder::System {};

Folder::Folder(const std::string&) : system_(std::make_unique<System>()) {}

Folder::~Folder() = default;

}  // namespace tavolin
