#pragma once
// Locales made by localedef in a test's own folder, so that a test runs under any
// character set, whichever locales the machine has installed.
#include "tests/support/TestFiles.h"

#include <string>

namespace tavolin::test {

// The locale of source (en_US, ja_JP) in charmap (ISO-8859-1, SHIFT_JIS), made in folder as name.
void MakeLocale(const TempDir& folder, const std::string& name, const std::string& source, const std::string& charmap);

// While it lives, the process's LC_CTYPE is the locale name: one of folder's, or the system's
// (C, POSIX); "C" again afterwards, as a program has it before its setlocale.
class LocaleScope {
public:
    LocaleScope(const TempDir& folder, const std::string& name);
    ~LocaleScope();
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool Set() const { return set_; }

private:
    bool set_;
};

}  // namespace tavolin::test
