/*
 * Wraps the card consistency check in a gtest assertion, so a failing check prints the image path
 * and the check's report with the failure.
 */
#include "support/mc_check.h"

#include "platform/host/mc/card_check.h"

namespace mctest {

::testing::AssertionResult cardConsistent(const std::string& imagePath) {
  const mcfs::CardCheck check = mcfs::checkCardFile(imagePath);
  if (check.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "card image " << imagePath << " is inconsistent:\n" << check.text();
}

}  // namespace mctest
