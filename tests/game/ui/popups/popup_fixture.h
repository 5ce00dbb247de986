#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/text/utf8.h"
#include "game/core/game_config.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

inline std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < text.size();) {
    const engine::Utf8Char c = engine::Utf8::Decode(text, pos);
    out.push_back(c.codePoint);
    pos += c.length;
  }
  return out;
}

// A portrait 720×1280 screen (the popups' reference size), the popup templates registered, English chosen
// and the localisation switch, debug flag and time scale restored after each test. `UseTable` replaces the
// localisation table for the test.
class PopupTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  PopupTest() {
    engine::Screen::Reset();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::SortingLayers::Reset();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    world_->Service<engine::Renderer>();
    RegisterPopupContent();
  }
  ~PopupTest() override {
    world_.reset();
    if (table_) engine::Resources::Unload(table_);
    GameConfig::SETTING_LANGUAGE_ENABLE = savedSwitch_;
    PlayerDataStore::IsDebugMode = savedDebug_;
    engine::Time::SetTimeScale(1);
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  // Must run before the first TextTranslator::Instance() of the test.
  void UseTable(const std::string& json) {
    RegisterResource(TextTranslator::kTablePath,
                     std::make_unique<engine::TextAsset>("TextTranslator",
                                                         std::vector<uint8_t>(json.begin(), json.end())));
    table_ = engine::Resources::Load<engine::TextAsset>(TextTranslator::kTablePath);
  }

  static void Choose(const std::string& code) {
    const auto& codes = GameConfig::LANGUAGES_CODE;
    SettingController::SetCurrentLanguage(
        static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin()));
  }

  // Steps frames until `seconds` of real time have passed.
  void Run(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  engine::Ref<engine::TextAsset> table_;
  int savedSwitch_ = GameConfig::SETTING_LANGUAGE_ENABLE;
  bool savedDebug_ = PlayerDataStore::IsDebugMode;
};

}  // namespace tapline::testing
