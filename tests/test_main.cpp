// The test programs' entry: each test runs on a host state and a console
// program state of its own, made before its fixture and dropped after it, so
// no test sees the devices, open descriptors, media, settings, mounts or
// clipboard another left behind, whatever the order they run in.
#include <gtest/gtest.h>

#include <memory>

#include "launch/connect_layers.h"
#include "launch/console_state.h"
#include "platform/host/system/host_state.h"

namespace {

class FreshHostState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    scope_ = std::make_unique<HostStateScope>();
    console_ = std::make_unique<ConsoleStateScope>();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    // The console's state goes first: its screen points into the host's.
    console_.reset();
    scope_.reset();
  }

  std::unique_ptr<HostStateScope> scope_;
  std::unique_ptr<ConsoleStateScope> console_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  connectLayers();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshHostState);
  return RUN_ALL_TESTS();
}
