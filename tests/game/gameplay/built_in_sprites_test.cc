#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/sprite_sheet.h"
#include "engine/formats/xml_document.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/generated_assets.h"

namespace tapline {
namespace {

// The share of a picture's pixels that are drawn (not transparent), 0 when it does not decode.
double Coverage(const std::filesystem::path& path, int& width, int& height) {
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return 0;
  // The review sheet grows with the content, past the cap for pictures from outside the program.
  engine::ImageLimits limits;
  limits.maxHeight = 32768;
  auto image = engine::DecodeImage(bytes.Value(), limits);
  if (!image) return 0;
  width = image.Value().width;
  height = image.Value().height;
  size_t drawn = 0;
  for (size_t i = 3; i < image.Value().pixels.size(); i += 4) drawn += image.Value().pixels[i] > 0;
  return static_cast<double>(drawn) / (static_cast<double>(width) * height);
}

TEST(HudSprites, CountdownJudgementDigitAndHealthBarSpritesAreDrawn) {
  std::vector<std::string> names = {"ready", "set", "go",   "perfect",  "good",
                                    "cool",  "bad", "miss", "game over"};
  for (int digit = 0; digit <= 9; ++digit) names.push_back("num" + std::to_string(digit));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    int width = 0, height = 0;
    const double coverage =
        Coverage(engine::Resources::Root() / "Sprites/Hud" / (name + ".png"), width, height);
    EXPECT_GT(coverage, 0.08) << "the letters are there";
    EXPECT_LT(coverage, 0.9) << "on a transparent ground";
    EXPECT_GE(height, 100);
  }
  int width = 0, height = 0;
  const double rim = Coverage(engine::Resources::Root() / "Sprites/Hud/healthbar.png", width, height);
  EXPECT_GT(rim, 0.1);
  EXPECT_LT(rim, 0.6) << "a frame, clear inside";
}

// The mean colour of a picture's drawn, clearly coloured pixels (outlines, grey and white parts left out).
std::array<double, 3> MeanColour(const std::filesystem::path& path) {
  std::array<double, 3> sum = {0, 0, 0};
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return sum;
  auto image = engine::DecodeImage(bytes.Value());
  if (!image) return sum;
  double weight = 0;
  const std::vector<uint8_t>& pixels = image.Value().pixels;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const uint8_t* p = &pixels[i];
    if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 40) continue;
    const double alpha = p[3] / 255.0;
    for (size_t c = 0; c < 3; ++c) sum[c] += alpha * pixels[i + c] / 255.0;
    weight += alpha;
  }
  for (double& channel : sum) channel /= std::max(weight, 1.0);
  return sum;
}

// Each theme's notes and hold parts show their lane's colour, and the tap area has its three states.
TEST(NoteSkins, EveryThemeHasItsLaneColouredNotesHoldsAndTapAreaStates) {
  const char* colours[] = {"purple", "blue", "green", "red"};
  const char* directions[] = {"left", "down", "up", "right"};
  const std::array<double, 3> lanes[] = {
      {0.86, 0.58, 0.95}, {0.45, 0.84, 1.0}, {0.45, 0.98, 0.45}, {1.0, 0.55, 0.52}};
  for (const char* theme : {"default", "orb", "gem"}) {
    const std::filesystem::path folder = engine::Resources::Root() / "Sprites/Notes" / theme;
    for (int lane = 0; lane < 4; ++lane) {
      for (const std::string& part :
           {std::string(colours[lane]) + "0000", std::string(colours[lane]) + " hold piece0000",
            std::string(colours[lane]) + " hold end0000"}) {
        SCOPED_TRACE(std::string(theme) + "/" + part);
        const std::array<double, 3> mean = MeanColour(folder / (part + ".png"));
        int nearest = 0;
        double best = 1e9;
        for (int other = 0; other < 4; ++other) {
          double distance = 0;
          for (size_t c = 0; c < 3; ++c)
            distance += (mean[c] - lanes[other][c]) * (mean[c] - lanes[other][c]);
          if (distance < best) best = distance, nearest = other;
        }
        EXPECT_EQ(nearest, lane);
      }
      for (const char* state : {" static0000", " press0000", " confirm0000"}) {
        int width = 0, height = 0;
        EXPECT_GT(Coverage(folder / (std::string(directions[lane]) + state + ".png"), width, height), 0.2)
            << theme << " " << directions[lane] << state;
      }
    }
  }
}

// A week's stage document.
nlohmann::json StageDocument(const std::string& week) {
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / "maps" / (week + ".json"));
  EXPECT_TRUE(text) << week;
  return nlohmann::json::parse(text ? text.Value() : "{}", nullptr, false);
}

// The horizontal stretch the week's stage document gives its sky's gradient strip.
double SkyStretch(const nlohmann::json& stage) {
  for (const nlohmann::json& layer : stage.value("children", nlohmann::json::array()))
    if (layer.value("name", "") == "sky")
      for (const nlohmann::json& part : layer.value("children", nlohmann::json::array()))
        if (part.value("name", "") == "gradient") return part["scale"][0].get<double>();
  ADD_FAILURE() << "no sky gradient";
  return 1;
}

// The fields of the picture of the stage's layer `name`.
nlohmann::json LayerFields(const nlohmann::json& stage, const std::string& name) {
  for (const nlohmann::json& layer : stage.value("children", nlohmann::json::array()))
    if (layer.value("name", "") == name)
      for (const nlohmann::json& component : layer.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "SpriteRenderer")
          return component.value("fields", nlohmann::json{});
  ADD_FAILURE() << "no " << name << " picture";
  return nlohmann::json::object();
}

// Each built-in week's stage, written at the size the stage camera draws it: an opaque sky larger than
// the base screen either way up (a strip of its gradient, each row one colour, that the stage stretches
// over the layers' width), a far layer as wide whose shapes stand on its bottom edge with clear sky above
// them, and a floor layer as wide, clear along its top, its floor line just below and solid under it; the
// floor is symmetric about its middle, so its picture is the left half, drawn again mirrored, and hills or
// waves repeat, so the far picture is one tile of them where the stage draws it in tiles.
TEST(StageBackgrounds, EveryWeekHasASkyAFarLayerAndAFloorAtTheFloorLine) {
  const auto decoded = [](const std::filesystem::path& file) {
    auto bytes = engine::Files::ReadAllBytes(file);
    EXPECT_TRUE(bytes) << file;
    auto image = engine::DecodeImage(bytes ? bytes.Value() : std::vector<uint8_t>{});
    EXPECT_TRUE(image) << file;
    return image ? image.Value() : engine::Image(1, 1);
  };
  for (const char* week : {"tutorial", "week1", "week2", "neon-week", "free"}) {
    SCOPED_TRACE(week);
    const std::filesystem::path folder = engine::Resources::Root() / "Sprites/Stages" / week;
    int stripWidth = 0, height = 0;
    EXPECT_EQ(Coverage(folder / "sky.png", stripWidth, height), 1.0);
    const engine::Image strip = decoded(folder / "sky.png");
    for (int y = 0; y < strip.height; ++y)
      ASSERT_TRUE(std::equal(strip.At(0, y), strip.At(0, y) + 4, strip.At(strip.width - 1, y)))
          << "row " << y;
    const nlohmann::json stage = StageDocument(week);
    const int width = static_cast<int>(std::lround(stripWidth * SkyStretch(stage)));
    EXPECT_GT(width, 960) << "wider than a landscape screen";
    EXPECT_GT(height, 960) << "taller than a portrait screen";
    const engine::Image far = decoded(folder / "far.png"), floor = decoded(folder / "floor.png");
    const int farTiles = LayerFields(stage, "far").value("tiles", 1);
    EXPECT_EQ(far.width * farTiles, width);
    const nlohmann::json floorFields = LayerFields(stage, "floor");
    EXPECT_EQ(floorFields.value("tiles", 1), 2);
    EXPECT_TRUE(floorFields.value("mirrorTiles", false));
    EXPECT_EQ(floor.width * 2, width);
    const int middle = width / 2;
    EXPECT_EQ(far.At(far.width / 2, 0)[3], 0) << "clear above the far shapes";
    EXPECT_EQ(far.At(far.width / 2, far.height - 8)[3], 255) << "the far shapes stand on the bottom edge";
    EXPECT_EQ(floor.At(middle - 1, 0)[3], 0) << "clear above the floor line";
    EXPECT_EQ(floor.At(middle - 1, 8)[3], 255) << "the floor line";
    EXPECT_EQ(floor.At(middle / 8, floor.height - 1)[3], 255) << "solid floor below";
  }
}

// The menu kit: every icon and control drawn, and the 9-slice panel and buttons round-cornered around a solid
// middle.
TEST(UiSprites, IconsPanelsButtonsSpinnerAndLogoAreDrawn) {
  const std::filesystem::path folder = engine::Resources::Root() / "Sprites/Ui";
  for (const char* icon :
       {"coin", "star", "lock", "play", "pause", "back", "settings", "trophy", "gift", "logo", "tab",
        "tab selected", "toggle off", "toggle on", "slider track", "slider knob"}) {
    int width = 0, height = 0;
    EXPECT_GT(Coverage(folder / (std::string(icon) + ".png"), width, height), 0.08) << icon;
  }
  // The spinner turns: each of its frames is drawn and differs from the one before.
  std::vector<uint8_t> previous;
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step);
    const std::filesystem::path frame = folder / ("spinner000" + std::to_string(step) + ".png");
    int width = 0, height = 0;
    EXPECT_GT(Coverage(frame, width, height), 0.08);
    auto bytes = engine::Files::ReadAllBytes(frame);
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes.Value(), previous);
    previous = bytes.Value();
  }
  for (const char* slice : {"panel", "button", "button pressed", "button disabled"}) {
    SCOPED_TRACE(slice);
    auto bytes = engine::Files::ReadAllBytes(folder / (std::string(slice) + ".png"));
    ASSERT_TRUE(bytes);
    auto image = engine::DecodeImage(bytes.Value());
    ASSERT_TRUE(image);
    EXPECT_EQ(image.Value().At(0, 0)[3], 0) << "a round corner";
    EXPECT_EQ(image.Value().At(48, 60)[3], 255) << "a solid middle";
  }
}

// Each stage character's animator reaches every pose the stage asks for by its trigger, and its sheet holds
// the frames: idle and both dances in two or more, each sing direction in two or more with a held pose, and a
// miss pose per direction. Its two health icons are drawn and differ.
TEST(StageCharacters, EverySheetCarriesEveryPoseAndBothHealthIcons) {
  for (const char* name : {"Mira", "Orin", "Lumi"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = engine::Resources::Root() / "Characters";
    auto animator = engine::Files::ReadAllText(folder / (std::string(name) + "Animator.json"));
    auto xml = engine::Files::ReadAllText(folder / (std::string(name) + ".xml"));
    ASSERT_TRUE(animator && xml);
    const nlohmann::json controller = nlohmann::json::parse(animator.Value());
    std::set<std::string> triggers;
    std::map<std::string, std::string> prefixOfState;
    for (const nlohmann::json& state : controller["states"]) {
      prefixOfState[state["name"]] = state["clip"]["prefix"];
      for (const nlohmann::json& transition : state["transitions"])
        if (transition.contains("trigger")) triggers.insert(transition["trigger"].get<std::string>());
    }
    for (const nlohmann::json& transition : controller["anyStateTransitions"])
      triggers.insert(transition["trigger"].get<std::string>());
    const auto frames = [&](const std::string& state) {
      const std::string prefix = "name=\"" + prefixOfState[state];
      int count = 0;
      for (size_t at = xml.Value().find(prefix); at != std::string::npos;
           at = xml.Value().find(prefix, at + 1))
        count += std::isdigit(static_cast<unsigned char>(xml.Value()[at + prefix.size()])) != 0;
      return count;
    };
    for (const char* trigger : {"Idle", "danceLeft", "danceRight"})
      EXPECT_TRUE(triggers.count(trigger)) << trigger;
    for (const char* state : {"Idle", "danceLeft", "danceRight"}) EXPECT_GE(frames(state), 2) << state;
    std::set<std::string> missPoses;
    for (int lane = 0; lane < 4; ++lane) {
      const std::string i = std::to_string(lane);
      for (const std::string& trigger : {"Sing" + i, "SingLongStart" + i, "SingLongEnd" + i, "MissNote" + i})
        EXPECT_TRUE(triggers.count(trigger)) << trigger;
      EXPECT_GE(frames("Sing" + i), 2);
      EXPECT_GE(frames("SingLong" + i), 1);
      EXPECT_NE(prefixOfState["SingLong" + i], prefixOfState["Sing" + i]) << "a held pose of its own";
      EXPECT_GE(frames("Miss" + i), 1);
      missPoses.insert(prefixOfState["Miss" + i]);
    }
    EXPECT_EQ(missPoses.size(), 4u);
    const std::filesystem::path icons = engine::Resources::Root() / "Sprites/Icons";
    int width = 0, height = 0;
    EXPECT_GT(Coverage(icons / (std::string(name) + ".png"), width, height), 0.3);
    EXPECT_EQ(width, 200);
    EXPECT_GT(Coverage(icons / (std::string(name) + "-losing.png"), width, height), 0.3);
    EXPECT_NE(engine::Files::ReadAllBytes(icons / (std::string(name) + ".png")).Value(),
              engine::Files::ReadAllBytes(icons / (std::string(name) + "-losing.png")).Value());
  }
}

// Every touch-effect flip-book, the game's own and the shop's, is drawn in whites and greys (so the lane
// colour it is tinted with shows true) on every frame, the last too; the game's own opens out over its
// frames.
TEST(HudSprites, EveryHitSplashShowsInGreysToItsLastFrame) {
  for (const char* flipBook : {"Effects/splash", "Effects/items/star-sparks", "Effects/items/petal-burst"}) {
    int lastReach = 0;
    for (int frame = 0; frame < 6; ++frame) {
      SCOPED_TRACE(std::string(flipBook) + std::to_string(frame));
      auto bytes =
          engine::Files::ReadAllBytes(engine::Resources::Root() / "Sprites" /
                                      (std::string(flipBook) + "000" + std::to_string(frame) + ".png"));
      ASSERT_TRUE(bytes);
      auto image = engine::DecodeImage(bytes.Value());
      ASSERT_TRUE(image);
      const engine::Image& picture = image.Value();
      EXPECT_EQ(picture.width, 144) << "about the size the lanes draw it at";
      int drawn = 0, coloured = 0;
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          const uint8_t* p = picture.At(x, y);
          if (p[3] < 40) continue;
          ++drawn;
          coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 8 ? 1 : 0;
        }
      EXPECT_GT(drawn, 100) << "the frame shows";
      EXPECT_EQ(coloured, 0);
      if (std::string(flipBook) != "Effects/splash") continue;
      // How far from the centre along the middle row something is drawn.
      int reach = 0;
      for (int x = 0; x < picture.width; ++x)
        if (picture.At(x, picture.height / 2)[3] >= 40)
          reach = std::max(reach, std::abs(x - picture.width / 2));
      EXPECT_GE(reach, lastReach) << "the splash opens out";
      lastReach = reach;
    }
    if (std::string(flipBook) == "Effects/splash") {
      EXPECT_GT(lastReach, 48) << "the ring opens over most of it";
    }
  }
}

// The stage characters' and the stage show's sheets hold their frames without overlap, cut to what they
// paint (no painted pixel lost: the cut keeps a clear rim inside its frame). Through the sheet reader
// every character frame keeps its whole frame's bounds, which the stage camera and the focus on a singer
// follow, so they do not move from pose to pose.
TEST(StageCharacters, PackedSheetsKeepEveryFrameWholeAndInPlace) {
  const struct {
    const char* sheet;
    bool standing;  // a character's, of 160x200 frames at 100 pixels a unit, pivot in the middle
  } sheets[] = {{"Characters/Mira", true},
                {"Characters/Orin", true},
                {"Characters/Lumi", true},
                {"Characters/Kesh", true},
                {"Sprites/Stages/show/speaker", false},
                {"Sprites/Stages/show/cheer", false},
                {"Sprites/Stages/show/rain", false}};
  for (const auto& [sheet, standing] : sheets) {
    SCOPED_TRACE(sheet);
    const std::filesystem::path base = engine::Resources::Root() / sheet;
    auto bytes = engine::Files::ReadAllBytes(base.string() + ".png");
    auto xml = engine::Files::ReadAllText(base.string() + ".xml");
    ASSERT_TRUE(bytes && xml);
    auto image = engine::DecodeImage(bytes.Value());
    auto document = engine::XmlDocument::Parse(xml.Value());
    ASSERT_TRUE(image && document);
    const engine::Image& picture = image.Value();
    std::vector<int> owner(static_cast<size_t>(picture.width) * picture.height, -1);
    const std::vector<engine::XmlElement> entries = document.Value().Descendants("SubTexture");
    for (size_t i = 0; i < entries.size(); ++i) {
      const engine::XmlElement& e = entries[i];
      SCOPED_TRACE(std::string(e.Attribute("name")));
      const int x = e.AttributeInt("x"), y = e.AttributeInt("y"), w = e.AttributeInt("width"),
                h = e.AttributeInt("height");
      const int left = -e.AttributeInt("frameX"), top = -e.AttributeInt("frameY");
      const int frameWidth = e.AttributeInt("frameWidth", w), frameHeight = e.AttributeInt("frameHeight", h);
      ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= picture.width && y + h <= picture.height);
      ASSERT_TRUE(left >= 0 && top >= 0 && left + w <= frameWidth && top + h <= frameHeight);
      int painted = 0;
      for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
          int& taken = owner[static_cast<size_t>(y + dy) * picture.width + x + dx];
          ASSERT_EQ(taken, -1) << "overlaps " << entries[taken].Attribute("name");
          taken = static_cast<int>(i);
          if (picture.At(x + dx, y + dy)[3] == 0) continue;
          ++painted;
          // A painted pixel on the cut's edge is the frame's own edge, or the cut lost its neighbours.
          EXPECT_TRUE((dx > 0 || left == 0) && (dy > 0 || top == 0) &&
                      (dx < w - 1 || left + w == frameWidth) && (dy < h - 1 || top + h == frameHeight))
              << "painted at the cut's edge (" << dx << ", " << dy << ")";
        }
      EXPECT_GT(painted, w * h / 10);
    }
    if (!standing) continue;
    auto texture = engine::Texture2D::FromImage(picture);
    auto frames =
        engine::SpriteSheet::FromXml(document.Value(), engine::Ref<engine::Texture2D>(texture.get()));
    ASSERT_TRUE(frames);
    for (const engine::SpriteSheet::Entry& entry : frames.Value()->Entries()) {
      SCOPED_TRACE(entry.name);
      const engine::Bounds bounds = entry.sprite->FrameBounds();
      EXPECT_FLOAT_EQ(bounds.Min().x, -0.8f);
      EXPECT_FLOAT_EQ(bounds.Max().x, 0.8f);
      EXPECT_FLOAT_EQ(bounds.Min().y, -1.0f);
      EXPECT_FLOAT_EQ(bounds.Max().y, 1.0f);
    }
  }
}

// Every character's game-over figure: larger than a stage frame, drawn in the character's own colours (no
// two alike) with clear corners.
TEST(StageCharacters, EveryCharacterHasItsOwnGameOverFigure) {
  std::set<std::vector<uint8_t>> figures;
  for (const char* name : {"Mira", "Orin", "Lumi", "Kesh", "Vex"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file =
        engine::Resources::Root() / "Sprites/GameOver" / (std::string(name) + ".png");
    int width = 0, height = 0;
    const double coverage = Coverage(file, width, height);
    EXPECT_GT(coverage, 0.25);
    EXPECT_LT(coverage, 0.8) << "on a clear ground";
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 400);
    figures.insert(engine::Files::ReadAllBytes(file).Value());
  }
  EXPECT_EQ(figures.size(), 5u);
}

TEST(HudSprites, TheToolReproducesTheCommittedFilesAndDrawsTheReviewSheet) {
  testing::ExpectToolReproduces(
      TAPLINE_MAKE_ART_BINARY,
      {"Hud/go", "Hud/num7", "Hud/game over", "Effects/splash0003", "Notes/orb/red hold end0000",
       "Effects/items/petal-burst0005", "Icons/Orin-losing", "Icons/default-sk", "GameOver/Vex",
       "Characters/Lumi", "maps/week1", "notes/prism-gems", "Stages/effects/fill-picture", "Stages/show"},
      {"Sprites/Hud/go.png", "Sprites/Hud/num7.png", "Sprites/Hud/game over.png",
       "Sprites/Effects/splash0003.png", "Sprites/Notes/orb/red hold end0000.png",
       "Sprites/Effects/items/petal-burst0005.png", "Sprites/Icons/Orin-losing.png",
       "Sprites/Icons/default-sk.png", "Sprites/GameOver/Vex.png", "Characters/Lumi.png",
       "Characters/Lumi.xml", "Characters/LumiAnimator.json", "maps/week1.json", "notes/prism-gems.json",
       "Sprites/Stages/effects/fill-picture.png", "Sprites/Stages/show/speaker.png",
       "Sprites/Stages/show/speaker.xml", "Sprites/Stages/show/SpeakerAnimator.json"});
  // The guest's sheet, a board picture, the neon week's sky pictures, the free-play figure's export and the
  // skeletal bassist with the stage it plays on; the neon week's stage keeps the sign colours recorded into
  // it.
  testing::ExpectToolReproduces(
      TAPLINE_MAKE_ART_BINARY,
      {"Characters/Kesh", "Stages/show/board star", "maps/neon-week", "Stages/neon-week/sky",
       "Stages/neon-week/stars", "Stages/neon-week/sun", "Figures/Lumi/sing-up0000",
       "Sprites/Figures/Lumi/Animation", "Sprites/Figures/Lumi/spritemap1", "Characters/Tarn", "maps/week2"},
      {"Characters/Kesh.png", "Characters/KeshAnimator.json", "Sprites/Stages/show/board star.png",
       "maps/neon-week.json", "Sprites/Stages/neon-week/sky.png", "Sprites/Stages/neon-week/stars.png",
       "Sprites/Stages/neon-week/sun.png", "Sprites/Figures/Lumi/sing-up0000.png",
       "Sprites/Figures/Lumi/Animation.json", "Sprites/Figures/Lumi/spritemap1.json",
       "Characters/TarnSkeleton.png", "Characters/TarnSkeleton.json", "Characters/TarnAnimator.json",
       "maps/week2.json"},
      {"maps/neon-week.json"});
  engine::testing::TempFolder scratch;
  const std::filesystem::path sheet = scratch / "sheet.png";
  const std::string command =
      std::string("'") + TAPLINE_MAKE_ART_BINARY + "' --sheet '" + sheet.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int width = 0, height = 0;
  EXPECT_EQ(Coverage(sheet, width, height), 1.0) << "an opaque board";
  EXPECT_EQ(width, 2560);
  EXPECT_GT(height, 2000) << "room for the HUD and the three note skins";
}

}  // namespace
}  // namespace tapline
