// Every test writes into a data folder of its own, made before it starts and removed after it ends, and
// the whole run into a scratch folder outside them: no test reaches the player's real data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/io/data_folder.h"
#include "tests/engine/io/temp_folder.h"

namespace {

constexpr const char* kVariable = "TAPLINE_DATA_DIR";

// The environment's choice is the one a test that clears its own root goes back to.
void UseFolder(const std::filesystem::path& folder) {
  ::setenv(kVariable, folder.c_str(), 1);
  engine::DataFolder::SetRoot({});
}

class TestDataFolders : public ::testing::EmptyTestEventListener {
 public:
  TestDataFolders() : run_(std::make_unique<engine::testing::TempFolder>()) { UseFolder(run_->Path()); }

  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    test_ = std::make_unique<engine::testing::TempFolder>();
    UseFolder(test_->Path());
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    UseFolder(run_->Path());
    test_.reset();
  }
  // The variable stays: a write at exit lands in the scratch folder again, never in the real one.
  void OnTestProgramEnd(const ::testing::UnitTest& /*run*/) override { run_.reset(); }

 private:
  std::unique_ptr<engine::testing::TempFolder> run_;
  std::unique_ptr<engine::testing::TempFolder> test_;
};

// Appended before the run starts; the listener list owns it.
[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestDataFolders());
  return true;
}();

}  // namespace
