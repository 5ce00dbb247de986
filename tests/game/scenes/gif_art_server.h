#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "game/stage/character_gif.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {

// The shipped GIF character's pictures served over local HTTP under /art/, and the description a player
// types to build a character from them.
class GifArtServer {
 public:
  static constexpr const char* kAnimations[] = {"Idle",      "danceLeft", "danceRight", "Sing0",
                                                "MissNote0", "Sing1",     "MissNote1",  "Sing2",
                                                "MissNote2", "Sing3",     "MissNote3"};

  GifArtServer() {
    const std::filesystem::path root = engine::Resources::Root();
    for (const char* name : kAnimations) Keep("Vex_" + std::string(name) + ".gif", root / "Characters/Vex");
    Keep("Vex.png", root / "Sprites/Icons");
    Keep("Vex-losing.png", root / "Sprites/Icons");
    server_.Get(R"(/art/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      const auto file = files_.find(request.matches[1]);
      if (file == files_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(file->second, "application/octet-stream");
    });
    EXPECT_TRUE(server_.Start());
  }

  // The description with the pictures on the server and the JSON's own id `id`; `scale` adds that key.
  std::string Json(const std::string& id = "from-json", bool scale = true) const {
    std::string text = R"({"id": ")" + id + R"(", "health_icon_url": ")" + server_.Url("/art/Vex.png") +
                       R"(", "health_icon_die_url": ")" + server_.Url("/art/Vex-losing.png") +
                       R"(", "healthbar_colors": [230, 120, 40], "footPosition": [0, 0], )" +
                       (scale ? R"("scale": 1, )" : "") + R"("animations": [)";
    for (const char* name : kAnimations)
      text += std::string(text.back() == '[' ? "" : ",") + R"({"name": ")" + name + R"(", "url": ")" +
              server_.Url("/art/Vex_" + std::string(name) + ".gif") + R"(", "yOffset": 1})";
    return text + "]}";
  }

  // Loaded to its end: the GIFs, then the icons, then the idle pose shown.
  static bool Posing(const CharacterGif& character) {
    const engine::GameObject* pose = character.currentAnimationTransform.Get();
    return character.isLoaded && pose && pose->ActiveInHierarchy();
  }

 private:
  void Keep(const std::string& name, const std::filesystem::path& folder) {
    auto bytes = engine::Files::ReadAllBytes(folder / name);
    ASSERT_TRUE(bytes) << name;
    files_[name] = std::string(bytes->begin(), bytes->end());
  }

  engine::testing::HttpTestServer server_;
  std::map<std::string, std::string> files_;
};

}  // namespace tapline::testing
