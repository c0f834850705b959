#pragma once
// Checks that an action fails with a platform error of exactly the given text.
#include "texts/Messages.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tavolin::test {

inline void ExpectError(const std::function<void()>& action, const std::string& text)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const PlatformError& e) {
        EXPECT_EQ(ErrorText(e), text);
    }
}

}  // namespace tavolin::test
