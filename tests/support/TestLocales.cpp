#include "tests/support/TestLocales.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace tavolin::test {

void MakeLocale(const TempDir& folder, const std::string& name, const std::string& source, const std::string& charmap)
{
    // -c: Shift-JIS, whose 0x5C is the yen sign, is made although it is not ASCII's superset.
    const std::string command = "localedef -c --no-warnings=ascii -i " + source + " -f " + charmap + " '" +
                                folder.File(name) + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("localedef cannot make " + name);
}

LocaleScope::LocaleScope(const TempDir& folder, const std::string& name)
{
    ::setenv("LOCPATH", folder.Path().c_str(), 1);
    set_ = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
}

LocaleScope::~LocaleScope()
{
    std::setlocale(LC_CTYPE, "C");
    ::unsetenv("LOCPATH");
}

}  // namespace tavolin::test
