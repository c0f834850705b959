#pragma once
// The rows of a parameterised suite's table: gtest names each case, and prints a
// failing one, by the row's name instead of dumping its bytes.
#include <cctype>
#include <concepts>
#include <ostream>
#include <string>

namespace tavolin::test {

struct NamedCase {
    const char* name;
};

template <std::derived_from<NamedCase> Case>
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// INSTANTIATE_TEST_SUITE_P's name generator: the row's name, kept to the letters and
// digits a test name may hold (a corpus file's name has dots and dashes).
inline constexpr auto CaseName = [](const auto& info) {
    std::string name = info.param.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
};

}  // namespace tavolin::test
