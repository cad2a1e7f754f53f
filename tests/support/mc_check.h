// The card consistency check as a test assertion: every test that writes a card
// image (a slot's card or a virtual card file) ends with
//   EXPECT_TRUE(mctest::cardConsistent(path));
// and the faults found, if any, are printed with the failure.
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace mctest {

::testing::AssertionResult cardConsistent(const std::string& imagePath);

}  // namespace mctest
