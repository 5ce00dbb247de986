#pragma once

#include <gtest/gtest.h>

#include "engine/io/data_folder.h"
#include "engine/services/ad_panel.h"
#include "engine/services/services.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

// A World, a data folder of its own, and the services back to their stand-ins afterwards.
class ServicesTest : public WorldTest {
 protected:
  ServicesTest() {
    Services::Reset();
    DataFolder::SetRoot(data_.Path());
  }
  ~ServicesTest() override {
    Services::Reset();
    DataFolder::SetRoot({});
  }

  TempFolder data_;
};

}  // namespace engine::testing
