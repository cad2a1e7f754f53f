// The test programs' entry: each test runs on a host state of its own, made
// before its fixture and dropped after it, so no test sees the devices, open
// descriptors or media another left behind, whatever the order they run in.
#include <gtest/gtest.h>

#include <memory>

#include "launch/connect_layers.h"
#include "platform/host/system/host_state.h"
#include "ui/screen.h"

namespace {

class FreshHostState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { scope_ = std::make_unique<HostStateScope>(); }
  void OnTestEnd(const testing::TestInfo&) override {
    scope_.reset();
    // The graphics context the console kept went with the state.
    screen.gs = nullptr;
  }

  std::unique_ptr<HostStateScope> scope_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  connectLayers();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshHostState);
  return RUN_ALL_TESTS();
}
