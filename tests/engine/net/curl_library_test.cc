#include "engine/net/curl_library.h"

#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/world.h"
#include "engine/net/network_system.h"
#include "engine/net/url.h"

namespace engine {
namespace {

// Whether a loaded shared object's path holds `name`.
bool IsMapped(const char* name) {
  return dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void* wanted) {
               return std::string_view(info->dlpi_name).find(static_cast<const char*>(wanted)) !=
                              std::string_view::npos
                          ? 1
                          : 0;
             },
             const_cast<char*>(name)) != 0;
}

// In a fresh process (the death test re-runs the binary): a World and its network system do not map
// libcurl; the first URL does.
TEST(CurlLibraryTest, IsOpenedByTheFirstUrlNotByTheStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        World world;
        world.Service<NetworkSystem>();
        if (IsMapped("libcurl.so")) std::exit(1);
        if (!Url::Parse("https://songs.tapline.example/list?page=2").Ok() || !net_detail::Curl())
          std::exit(2);
        std::exit(IsMapped("libcurl.so") ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
