#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline::testing {

// Runs an asset tool with `arguments` into a scratch folder and expects each of `files` (paths under the
// assets folder) to come out byte for byte as committed. The `kept` files are copied into the scratch
// folder first, as committed: outputs the tool carries parts of over from the last run.
inline void ExpectToolReproduces(const std::string& tool, const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& files,
                                 const std::vector<std::string>& kept = {}) {
  engine::testing::TempFolder scratch;
  for (const std::string& file : kept) {
    auto committed = engine::Files::ReadAllBytes(engine::Resources::Root() / file);
    ASSERT_TRUE(committed) << file;
    ASSERT_TRUE(engine::Files::CreateDirectories((scratch / file).parent_path(), scratch));
    ASSERT_TRUE(engine::Files::WriteAllBytes(scratch / file, committed.Value(), scratch)) << file;
  }
  std::string command = "'" + tool + "' '" + scratch.Path().string() + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    auto made = engine::Files::ReadAllBytes(scratch / file);
    auto committed = engine::Files::ReadAllBytes(engine::Resources::Root() / file);
    ASSERT_TRUE(made && committed);
    EXPECT_TRUE(made.Value() == committed.Value()) << "rerun the tool and commit its output";
  }
}

}  // namespace tapline::testing
