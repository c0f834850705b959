#include "platform/CodePage.h"

namespace tavolin {

// Paths come from the W functions as UTF-16 and are UTF-8 inside, whatever the ANSI code page.
CodePage SystemCodePage() { return CodePage::Utf8; }

}  // namespace tavolin
