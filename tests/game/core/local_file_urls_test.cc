/*
 * Checks how a path is turned into a file address, using a table of inputs and exact results.
 */
#include "game/core/local_file_urls.h"

#include <gtest/gtest.h>

#include <string>

namespace tapline {
namespace {

TEST(CoreLocalFileUrls, APlainPathBecomesAFileAddressAndAnAddressStaysAsItIs) {
  struct Case {
    std::string path, url;
  };
  for (const Case& c : {
           Case{"/data/a.bundle", "file:///data/a.bundle"},
           Case{"maps/dawn.bundle", "file://maps/dawn.bundle"},
           Case{"file:///data/a.bundle", "file:///data/a.bundle"},
           Case{"jar:file:///app.apk!/assets/maps/dawn.bundle",
                "jar:file:///app.apk!/assets/maps/dawn.bundle"},
           Case{"https://cdn.tapline.example/a.bundle", "file://https://cdn.tapline.example/a.bundle"},
       }) {
    EXPECT_EQ(LocalFileUrls::EnsureFileUrl(c.path), c.url) << c.path;
  }
}

}  // namespace
}  // namespace tapline
