/*
 * Loads GIF characters from JSON descriptions over loopback HTTP and checks which GIF they show,
 * when they return to idle and how a health icon is cut. The fixture keeps a map of file names to
 * bytes, which the test thread fills and the server's handler answers from under a mutex. A test
 * serves its files first, then passes a description to the loading helper, which steps the world
 * until the character idles. After that it drives the character by calls and counted frames, at 60
 * frames to the second.
 */
#include "game/stage/character_gif.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "game/catalogue/song.h"
#include "game/scenes/built_in_stages.h"
#include "game/scenes/character_content.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/anim/gif_fixtures.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/stage/stage_screenshot.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class CharacterGifTest : public engine::testing::WorldTest {
 protected:
  CharacterGifTest() {
    // The data folder's root is static state, so it is pointed at the temporary folder before a
    // character loads and cleared again in the destructor.
    engine::DataFolder::SetRoot(data_.Path());
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    server_.Get(R"(/lumi/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a server thread while a test may be calling Serve, so the lookup and
      // the copy into the response both stay under the lock. A name that is not in the map gets a
      // 404, which is how the tests produce a failed download.
      std::lock_guard<std::mutex> hold(filesMutex_);
      auto file = files_.find(request.matches[1]);
      if (file == files_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(std::string(file->second.begin(), file->second.end()), "application/octet-stream");
    });
    EXPECT_TRUE(server_.Start());
    // One pass of 1.2 s (two frames of 60 cs); a sing pose of 0.2 s.
    Serve("idle.gif", engine::testing::MakeGif({2, 2, {{0, 60}, {1, 60}}, 0}));
    Serve("sing.gif", engine::testing::MakeGif({2, 2, {{2, 20}}, 0}));
    // Carries the GIF signature and then only three more bytes, so the download succeeds and it is
    // the decoding that fails.
    Serve("broken.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
    idleState_.states.resize(1);
    idleState_.states[0].name = "Idle";
    idleState_.states[0].clip.name = "Idle";
    idleState_.states[0].clip.length = 1;
  }
  // The body runs before the members are destroyed, so the root is cleared while the temporary
  // folder still exists.
  ~CharacterGifTest() override { engine::DataFolder::SetRoot({}); }

  // Serving a name a second time replaces its bytes for later requests.
  void Serve(const std::string& name, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> hold(filesMutex_);
    files_[name] = std::move(bytes);
  }
  std::string Url(const std::string& name) const { return server_.Url("/lumi/" + name); }

  // A copy of the GIF template shape: the character, its model renderer, foot and focus anchors and an
  // animator with one idle state, loaded to its end.
  CharacterGif* Load(const std::string& json) {
    GameObject* go = GameObject::Create("Lumi");
    // Kept inactive while it is put together, so the animator, foot and description are in place
    // before activation. The loading coroutine starts only after that.
    go->SetActive(false);
    GameObject* sprite = GameObject::Create("sprite");
    sprite->GetTransform()->SetParent(go->GetTransform());
    sprite->AddComponent<engine::SpriteRenderer>();
    GameObject* foot = GameObject::Create("foot");
    foot->GetTransform()->SetParent(go->GetTransform());
    GameObject::Create("focus")->GetTransform()->SetParent(go->GetTransform());
    auto* animator = go->AddComponent<engine::Animator>();
    animator->ChangeController(&idleState_);
    auto* c = go->AddComponent<CharacterGif>();
    c->animator = animator;
    c->footTranform = foot->GetTransform();
    engine::Result<CharacterGifData> data = CharacterGifData::FromJson(json);
    // ASSERT cannot be used in a function that returns a value, so a description that does not
    // parse fails the test here and the character goes on with its default characterData.
    EXPECT_TRUE(data) << data.ErrorMessage();
    if (data) c->characterData = data.Value();
    go->SetActive(true);
    c->StartCoroutine(c->LoadCharacterResource());
    // The number of frames a download takes is not known ahead, so the wait is on two conditions:
    // the load has ended and Idle is the animation on show.
    EXPECT_TRUE(engine::testing::StepUntil(*world_, [c] { return c->isLoaded && c->curAnim == "Idle"; }));
    return c;
  }

  std::string Entry(const std::string& name, const std::string& file) const {
    return R"({"name": ")" + name + R"(", "url": ")" + Url(file) + R"("})";
  }

  // Idle, Sing0 to Sing5, Sing3 missing on the server and Sing4 not a GIF.
  std::string Lumi() const {
    std::string entries = Entry("Idle", "idle.gif");
    for (int i = 0; i <= 5; ++i)
      entries += "," + Entry("Sing" + std::to_string(i), i == 3   ? "gone.gif"
                                                         : i == 4 ? "broken.gif"
                                                                  : "sing.gif");
    return R"({"id": "lumi", "scale": 1.5, "footPosition": [0.5, -1], "camera_position": [1, 2],
               "healthbar_colors": [255, 128, 0], "animations": [)" +
           entries + "]}";
  }

  // Counts the matches instead of stopping at the first, so a copy added twice shows as 2.
  int Count(const CharacterGif& c, const std::string& name) const {
    int n = 0;
    for (const GifAnimation& animation : c.characterData.animations) n += animation.name == name;
    return n;
  }
  GameObject* Child(const CharacterGif& c, const std::string& name) const {
    engine::Transform* child = c.GetTransform()->Find(name);
    return child ? child->GetGameObject() : nullptr;
  }

  engine::testing::TempFolder data_;
  engine::testing::HttpTestServer server_;
  std::mutex filesMutex_;
  std::map<std::string, std::vector<uint8_t>> files_;
  engine::AnimatorController idleState_;
};

TEST_F(CharacterGifTest, LoadingAddsLongNoteCopiesOnceAndAppliesTheDescription) {
  CharacterGif* c = Load(Lumi());
  // Sing0 to Sing4 each gain one SingLongStart entry, including 3, whose download fails, and 4,
  // whose bytes do not decode. Sing5 is in the description too but gains none, so the copying
  // stops at index 4.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(Count(*c, "SingLongStart" + std::to_string(i)), 1) << i;
  EXPECT_EQ(Count(*c, "SingLongStart5"), 0);
  EXPECT_EQ(c->characterSelectionScale, 1.5f);
  EXPECT_EQ(c->footTranform->LocalPosition(), (engine::Vector3{0.5f, -1, 0}));
  ASSERT_NE(c->GetFocusTransform(), nullptr);
  EXPECT_EQ(c->GetFocusTransform()->LocalPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_TRUE(c->isCustomHealthBarColor);
  // Channels from 0 to 255 become 0 to 1: 128 turns into 128 / 255, about 0.502, and the missing
  // alpha becomes 1.
  EXPECT_EQ(c->healthBarColor, (engine::Color{1, 128.0f / 255, 0, 1}));

  EXPECT_NE(Child(*c, "lumi_Sing0"), nullptr);
  EXPECT_EQ(Child(*c, "lumi_Sing3"), nullptr) << "a failed fetch gets no child";
  EXPECT_EQ(engine::World::Current().Service<engine::GifPlayer>().Get("lumi_Sing4"), nullptr) << "broken";
  c->Sing(0);
  EXPECT_EQ(c->curAnim, "Sing0") << "the others still work";

  // characterData already holds the copies from the first load, so a reload that added them
  // without looking would count 2. Sing0 is on show here, which keeps the wait from being met by
  // the first load's Idle.
  c->RefreshGif();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [c] { return c->isLoaded && c->curAnim == "Idle"; }));
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(Count(*c, "SingLongStart" + std::to_string(i)), 1) << "again " << i;
}

TEST_F(CharacterGifTest, ADescriptionWithoutAScaleStandsAtItsNaturalSize) {
  CharacterGif* c = Load(R"({"id": "lumi", "animations": [)" + Entry("Idle", "idle.gif") + "]}");
  EXPECT_EQ(c->characterSelectionScale, 1);
  c->ResetScale(false);
  EXPECT_EQ(c->GetTransform()->LocalScale().x, 1) << "the stage scales it by its selection scale";
}

TEST_F(CharacterGifTest, TriggersSwitchTheShownGifAndReturnToIdleOnce) {
  CharacterGif* c = Load(Lumi());
  engine::GifPlayback* idle = c->currentPlayer.Get();
  ASSERT_NE(idle, nullptr);
  // Moves the idle GIF to a time above 0, so a restart by the trigger below would show as a
  // changed Time().
  Step(6);
  const float shownFor = idle->Time();
  EXPECT_GT(shownFor, 0);
  c->SetTrigger("Idle");
  EXPECT_EQ(idle->Time(), shownFor) << "the Idle being shown is not restarted";

  c->Sing(1);
  EXPECT_EQ(c->curAnim, "Sing1");
  EXPECT_FALSE(Child(*c, "lumi_Idle")->ActiveInHierarchy());
  EXPECT_TRUE(Child(*c, "lumi_Sing1")->ActiveInHierarchy());
  Step(6);  // 0.1 s
  c->Sing(1);
  // The second Sing came 6 frames after the first. 0.66 * 60 = 39.6 is cut to 39, and less 3 gives
  // 36 frames: that is 42 after the first call, whose return would be due by then, but still short
  // of the second's. Six more frames pass that one as well.
  const float singTime = c->SingTime();  // 0.66 s outside a game
  Step(static_cast<int>(singTime * 60) - 3);
  EXPECT_EQ(c->curAnim, "Sing1") << "the first return was replaced by the second";
  EXPECT_TRUE(c->IsReturnToIdlePending());
  Step(6);
  EXPECT_EQ(c->curAnim, "Idle");
  EXPECT_FALSE(c->IsReturnToIdlePending());
  EXPECT_LT(c->currentPlayer->Time(), 0.2f) << "restarted after the sing";

  c->Sing(0);
  // Sing(0) has just left a return to idle pending, so this shows that starting a hold cancels it.
  // Ending the hold schedules a new one.
  c->SingLongStart(0);
  EXPECT_FALSE(c->IsReturnToIdlePending()) << "a held note stays in its pose";
  EXPECT_EQ(c->curAnim, "SingLongStart0");
  c->SingLongEnd(0);
  EXPECT_TRUE(c->IsReturnToIdlePending());

  // The capture has to exist before the miss, which logs during the call. The debug flag is
  // static, so it is put back at once for the tests that follow in the same process.
  engine::LogCapture log;
  PlayerDataStore::IsDebugMode = true;
  c->MissNote(2);
  PlayerDataStore::IsDebugMode = false;
  EXPECT_TRUE(log.Contains("Character lumi does not have animation MissNote2"));
  EXPECT_EQ(c->curAnim, "Sing2") << "a miss without its own animation shows the sing pose";
  Step(static_cast<int>(singTime * 60) + 3);
  EXPECT_EQ(c->curAnim, "Idle");
}

TEST_F(CharacterGifTest, IdleFollowsOnlyIdleOrDanceAndFitsTheIdleGifToTheTempo) {
  CharacterGif* c = Load(Lumi());
  engine::GifPlayback* idle = engine::World::Current().Service<engine::GifPlayer>().Get("lumi_Idle");
  ASSERT_NE(idle, nullptr);
  ASSERT_FLOAT_EQ(idle->TimeLength(), 1.2f);
  // One pass of the idle GIF is fitted to two beats. At 100 BPM two beats take 1.2 s, the same as
  // the GIF, so the speed is 1; at 120 BPM they take 1 s, so it is 1.2.
  c->Idle(100, 0);
  EXPECT_FLOAT_EQ(idle->Speed(), 1.0f);
  c->Idle(120, 0);
  EXPECT_FLOAT_EQ(idle->Speed(), 1.2f);
  // Neither tempo below would give a speed of 3, so it lasts only if Idle leaves the speed alone.
  // Working it out again at 90 BPM would give 0.9.
  idle->SetSpeed(3);
  c->Idle(120, 0);
  EXPECT_EQ(idle->Speed(), 3) << "the same tempo changes nothing";
  c->Sing(1);
  c->Idle(90, 0);
  EXPECT_EQ(c->curAnim, "Sing1");
  EXPECT_EQ(idle->Speed(), 3) << "no idle while a sing shows";

  c->PlayAnimationByName("Idle", 0.3f);
  EXPECT_TRUE(c->IsPlayingNamedAnimation());
  // Game time stands still while 20 frames, 0.33 s, outlast the 0.3 s asked for. The scale is
  // global, so it goes back to 1 right after.
  engine::Time::SetTimeScale(0);
  Step(20);
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(c->IsPlayingNamedAnimation()) << "its end runs on real time";
  EXPECT_EQ(c->curAnim, "Idle");

  c->SetSortingOrder(5);
  for (engine::Transform* child : c->GetTransform()->Children()) {
    // The foot and focus anchors have no renderer and are passed over; the template sprite and the
    // GIF children must all take the order.
    if (auto* renderer = child->GetGameObject()->GetComponent<engine::SpriteRenderer>()) {
      EXPECT_EQ(renderer->SortingOrder(), 5) << child->GetGameObject()->Name();
    }
  }
  // The colour reaches Sing1 although it is not on show, and passes over the Idle child.
  c->SetColor(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(Child(*c, "lumi_Sing1")->GetComponent<engine::SpriteRenderer>()->GetColor(),
            (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(Child(*c, "lumi_Idle")->GetComponent<engine::SpriteRenderer>()->GetColor(),
            engine::Color::White());
}

TEST_F(CharacterGifTest, TheHealthIconIsCutByItsProportions) {
  struct Row {
    int width;
    std::vector<float> xs;  // icon, die, full
    float frame;
  };
  // The width measured against the height of 100 decides the number of frames, and integer
  // division gives their width. 300 and 301 hold three frames of 100. 299 falls just short and
  // holds two of 299 / 2 = 149, with the full icon sharing the first. 150 is a single frame, and
  // -1 marks that no die icon is expected.
  const Row rows[] = {
      {300, {0, 100, 200}, 100}, {299, {0, 149, 0}, 149}, {150, {0, -1, 0}, 150}, {301, {0, 100, 200}, 100}};
  for (const Row& row : rows) {
    // With the width in the name, each row has an address of its own and cannot be answered with
    // an earlier row's image.
    const std::string file = "icon" + std::to_string(row.width) + ".png";
    Serve(file, engine::EncodePng(engine::Image(row.width, 100)).Value());
    CharacterGif* c = Load(R"({"id": "icons", "animations": [)" + Entry("Idle", "idle.gif") +
                           R"(], "health_icon_url": ")" + Url(file) + R"("})");
    ASSERT_NE(c->icon.Get(), nullptr) << row.width;
    EXPECT_EQ(c->icon->TextureRect().x, row.xs[0]) << row.width;
    EXPECT_EQ(c->icon->TextureRect().width, row.frame) << row.width;
    EXPECT_EQ(c->iconFull->TextureRect().x, row.xs[2]) << row.width;
    if (row.xs[1] < 0) {
      EXPECT_EQ(c->iconDie.Get(), nullptr) << "kept as it was";
    } else {
      ASSERT_NE(c->iconDie.Get(), nullptr);
      EXPECT_EQ(c->iconDie->TextureRect().x, row.xs[1]) << row.width;
    }
    EXPECT_EQ(c->iconAnimated.size(), 1u) << "refilled from the single icons";
  }
  // No test serves this name, so the icon request gets a 404. The load still has to reach Idle.
  CharacterGif* missing = Load(R"({"id": "gone", "animations": [)" + Entry("Idle", "idle.gif") +
                               R"(], "health_icon_url": ")" + Url("nothing.png") + R"("})");
  EXPECT_EQ(missing->icon.Get(), nullptr) << "a failed fetch leaves the icons";
}

// The stage as drawn: the player in a sing pose, the opponent tinted by a miss, and a GIF character.
TEST_F(CharacterGifTest, TheStageDrawsSingingMissingAndGifCharacters) {
  RegisterCharacterContent();
  testing::StageScreenshot screen(*world_, {0, -5, 0}, 2.5f);
  RegisterBuiltInStages();
  Song tutorial;
  tutorial.id = "tutorial";
  MapData* map = PlaceBuiltInStage(tutorial, nullptr);
  ASSERT_NE(map, nullptr);
  // Each frame lasts 0.5 s and just two steps follow the load, so the first one is still on show
  // in the picture.
  Serve("big.gif", engine::testing::MakeGif({64, 64, {{0, 50}, {3, 50}}, 0}));
  CharacterGif* gif = Load(R"({"id": "lumi", "animations": [)" + Entry("Idle", "big.gif") + "]}");
  gif->GetTransform()->SetPosition({3.4f, -5.5f, 0});  // clear of the stage's three characters
  gif->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});

  Character* mira = map->myPlayer.Get();
  Character* orin = map->opPlayer.Get();
  // Called after Load, whose wait steps the whole world for an unknown number of frames and could
  // outlast the poses. The two steps below let the animators act on the triggers.
  mira->Sing(2);
  orin->MissNote(0);
  Step(2);
  EXPECT_TRUE(mira->animator->GetCurrentAnimatorStateInfo().IsName("Sing2"));
  EXPECT_TRUE(orin->animator->GetCurrentAnimatorStateInfo().IsName("Miss0"));
  screen.Capture("stage_characters.png");

  // Torsos above the feet: the player's own pink, the opponent's orange turned purple, the GIF's red first
  // frame.
  const uint8_t* player = screen.Pixel(mira->GetFootPosition() + engine::Vector3{0, 1.25f, 0});
  EXPECT_GT(player[0], 180);
  EXPECT_GT(player[0], player[2]);
  const uint8_t* opponent = screen.Pixel(orin->GetFootPosition() + engine::Vector3{0, 0.9f, 0});
  // Index 0 is red, 1 green and 2 blue. Blue is the weakest channel of orange, so finding it on
  // top shows the tint.
  EXPECT_GT(opponent[2], opponent[0]) << "the miss material tints it purple";
  EXPECT_GT(opponent[2], opponent[1]);
  const uint8_t* shown = screen.Pixel(gif->GetTransform()->Position());
  EXPECT_GT(shown[0], 200);
  EXPECT_LT(shown[1], 60);
}

// The built-in GIF character drawn by make_art: its description reads, every pose the stage asks for has a
// GIF that decodes, and served from where its addresses point, it loads, sings and takes its health icons.
TEST_F(CharacterGifTest, TheBuiltInGifCharacterLoadsEveryPoseAndItsIcons) {
  const std::filesystem::path assets = engine::Resources::Root();
  auto text = engine::Files::ReadAllText(assets / "Characters/Vex/Vex.json");
  ASSERT_TRUE(text);
  engine::Result<CharacterGifData> description = CharacterGifData::FromJson(text.Value());
  ASSERT_TRUE(description) << description.ErrorMessage();
  CharacterGifData data = description.Value();
  EXPECT_FALSE(data.isSKOnly());
  std::vector<std::string> names = {"Idle", "danceLeft", "danceRight"};
  for (int lane = 0; lane < 4; ++lane)
    for (const char* pose : {"Sing", "MissNote"}) names.push_back(pose + std::to_string(lane));
  for (const std::string& name : names) ASSERT_NE(data.FindAnimation(name), nullptr) << name;
  // Each address is a path under the assets: serve the file there and point the address at the server.
  const auto serve = [&](std::string& url) {
    auto bytes = engine::Files::ReadAllBytes(assets / url);
    // ASSERT leaves only this lambda: a missing file fails the test, its address stays as it was
    // and the next one is still tried.
    ASSERT_TRUE(bytes) << url;
    // The server's map is keyed by the bare file name, so two addresses ending in the same name
    // would share the bytes served last.
    const std::string file = std::filesystem::path(url).filename().string();
    Serve(file, bytes.Value());
    url = Url(file);
  };
  for (GifAnimation& animation : data.animations) serve(animation.url);
  serve(data.health_icon_url);
  serve(data.health_icon_die_url);
  // The changed description goes out through ToJson and back through FromJson, so a field lost on
  // the way would be missing from the character.
  CharacterGif* vex = Load(data.ToJson());
  for (const std::string& name : names) EXPECT_NE(Child(*vex, "Vex_" + name), nullptr) << name;
  EXPECT_NE(vex->icon.Get(), nullptr);
  EXPECT_NE(vex->iconDie.Get(), nullptr);
  vex->Sing(2);
  EXPECT_EQ(vex->curAnim, "Sing2");
  // Vex has MissNote entries of its own, so the miss keeps its name here instead of falling back
  // to a sing pose.
  vex->MissNote(1);
  EXPECT_EQ(vex->curAnim, "MissNote1");
}

}  // namespace
}  // namespace tapline
