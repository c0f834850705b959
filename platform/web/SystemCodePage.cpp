#include "platform/CodePage.h"

namespace tavolin {

// The browser gives every file name as Unicode, passed to the core as UTF-8.
CodePage SystemCodePage() { return CodePage::Utf8; }

}  // namespace tavolin
