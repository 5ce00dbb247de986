/*
 * Times how long tapline::MainAnimation takes to set itself up from an animation export and to
 * update its timeline. The export is JSON text put together here from string pieces, and Inputs
 * keeps it with the texture and sprites that go with it. Each benchmark runs once with logging
 * muted and once with the lines going to a sink that drops them, so the two figures show what
 * logging costs without any output.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"
#include "game/stage/atlas/main_animation.h"

namespace {

// A 30-degree turn with a shift of (3, 4). A leaf's sprites sit under three nested instances, so
// their turns add up to 90 degrees.
constexpr const char* kMatrix = "[0.8660254, 0.5, 0, 0, -0.5, 0.8660254, 0, 0, 0, 0, 1, 0, 3, 4, 0, 1]";

std::string Instance(const std::string& symbol) {
  return R"({"SI": {"SN": ")" + symbol + R"(", "ST": "G", "LP": "LP", "FF": 1, "M3D": )" + kMatrix +
         R"(, "color": {"M": "CA", "AM": 0.75}}})";
}

std::string Symbol(const std::string& name, const std::string& elements, int duration) {
  return R"({"SN": ")" + name + R"(", "TL": {"L": [{"LN": "L", "FR": [{"I": 0, "DU": )" +
         std::to_string(duration) + R"(, "E": [)" + elements + "]}]}]}}";
}

// A short-key export of 50 symbols three deep (10 on the main timeline, each holding two of 20 in the
// middle, each holding one of 20 leaves with two sprites) over 200 frames.
std::string MakeExport() {
  std::string symbols, tops;
  // Mid i holds Leaf i, and Top i holds Mids 2i and 2i+1, so Top9 takes 18 and 19 and each Mid is
  // used once. A Mid leads to three sprites, a Top to six and the main timeline to 60.
  for (int i = 0; i < 20; ++i) {
    const std::string leaf = "Leaf" + std::to_string(i);
    symbols += Symbol(leaf, R"({"ASI": {"N": "A"}}, {"ASI": {"N": "B"}})", 6) + ",";
    symbols += Symbol("Mid" + std::to_string(i), Instance(leaf) + R"(, {"ASI": {"N": "C"}})", 12) + ",";
  }
  for (int i = 0; i < 10; ++i) {
    const std::string top = "Top" + std::to_string(i);
    // The tops end the symbol list, so the last one goes without a comma, which JSON forbids
    // before a closing bracket.
    symbols +=
        Symbol(top,
               Instance("Mid" + std::to_string(2 * i)) + "," + Instance("Mid" + std::to_string(2 * i + 1)),
               24) +
        (i < 9 ? "," : "");
    tops += Instance(top) + (i < 9 ? "," : "");
  }
  return R"({"AN": {"SN": "Bench", "TL": {"L": [{"LN": "Main", "FR": [{"I": 0, "DU": 200, "E": [)" + tops +
         R"(]}]}]}}, "SD": {"S": [)" + symbols + R"(]}, "MD": {"FRT": 24}})";
}

// Both benchmarks declare this before their World, so it outlives the player made there. cut_ is
// the last member because its sprites are made from texture_ and must be destroyed first.
class Inputs {
 public:
  Inputs()
      : animation_("Animation", Bytes(MakeExport())),
        spriteMap_("spritemap1", Bytes(R"({"ATLAS": {"SPRITES": []}})")),
        texture_(engine::Texture2D::FromImage(engine::Image(4, 4))) {
    // The names the export's sprite elements refer to.
    for (const char* name : {"A", "B", "C"}) {
      cut_.push_back(engine::Sprite::Create(texture_.get()));
      cut_.back()->SetName(name);
    }
  }
  engine::Status InitInto(tapline::MainAnimation& player) {
    std::vector<engine::Ref<engine::Sprite>> refs;
    for (const auto& sprite : cut_) refs.emplace_back(sprite.get());
    return player.Init(&animation_, &spriteMap_, texture_.get(), refs);
  }

 private:
  static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  engine::TextAsset animation_, spriteMap_;
  std::unique_ptr<engine::Texture2D> texture_;
  std::vector<std::unique_ptr<engine::Sprite>> cut_;
};

// Muted (range 0) or every line going to a sink that drops it (range 1).
class LogMode {
 public:
  explicit LogMode(bool unmuted)
      : level_(engine::Log::MinimumLevel()),
        sink_(engine::Log::SetSink([](engine::LogLevel, std::string_view) {})) {
    engine::Log::SetMinimumLevel(unmuted ? engine::LogLevel::kInfo : engine::LogLevel::kNone);
  }
  // Puts back the level and sink saved at construction, so one run's mode does not carry over to
  // the next.
  ~LogMode() {
    engine::Log::SetMinimumLevel(level_);
    engine::Log::SetSink(sink_);
  }

 private:
  engine::LogLevel level_;
  engine::LogSink sink_;
};

// A menu figure is flattened whole when it loads.
void BM_MainAnimationInit(benchmark::State& state) {
  LogMode log(state.range(0) != 0);
  Inputs inputs;
  size_t objects = 0;
  for (auto _ : state) {
    // Made and torn down inside the timed loop, so the world's own cost is part of the figure.
    engine::World world;
    auto* player = engine::GameObject::Create("Figure")->AddComponent<tapline::MainAnimation>();
    if (!inputs.InitInto(*player)) state.SkipWithError("set-up failed");
    objects = player->LayerStateObjDICT.size();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MainAnimationInit)->ArgName("unmuted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of playback over every sprite object.
void BM_MainAnimationUpdateTimeline(benchmark::State& state) {
  LogMode log(state.range(0) != 0);
  Inputs inputs;
  engine::World world;
  auto* player = engine::GameObject::Create("Figure")->AddComponent<tapline::MainAnimation>();
  if (!inputs.InitInto(*player)) state.SkipWithError("set-up failed");
  // The last index of the export's 200 frames, counted from 0.
  player->endFrame = 199;
  for (auto _ : state) player->UpdateTimeline(0);
}
BENCHMARK(BM_MainAnimationUpdateTimeline)->ArgName("unmuted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
