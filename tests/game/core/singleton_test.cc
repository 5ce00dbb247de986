/*
 * Checks how the two singleton bases find, create, keep and replace their one instance, and what
 * they log on the way. Three small test types differ in their wake-up step: one keeps the base
 * step, one empties it, and one runs its setup behind the base's check, while static counters
 * record which hooks ran. The fixture zeroes those counters and registers scenes that place none,
 * one or two of the types, so a test can load a scene, step a frame and then read Instance(). The
 * last tests put the toast, audio-session and piano managers through similar checks.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/audio/audio_session_setter.h"
#include "game/audio/piano_sound_controller.h"
#include "game/core/singleton_component.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;

// A manager with the base wake-up step and a creation hook.
class CoreManager : public Singleton<CoreManager> {
 public:
  inline static int hooks = 0;

 protected:
  // Runs when Instance() has to create the manager; one that was placed in a scene and woke there
  // leaves the count at 0.
  void OnInstanceCreated() override {
    Singleton::OnInstanceCreated();
    ++hooks;
  }
};

// A manager that replaces the wake-up step, so only Instance() records it.
class CoreQuietManager : public Singleton<CoreQuietManager> {
 public:
  void Awake() override {}
};

// A component singleton whose own wake-up work must not run in a duplicate.
class CoreService : public SingletonComponent<CoreService> {
 public:
  inline static int setups = 0;
  void Awake() override {
    // False in a duplicate, so this check has to stay ahead of any setup: with a second service in
    // the scene, setups still reads 1.
    if (!AwakeAsInstance()) return;
    ++setups;
  }
};

// Kept means that the object has moved to the world's kept scene, which a scene change leaves
// alone.
bool IsKept(const engine::Component* c) {
  return c->GetGameObject()->GetScene() == &engine::World::Current().KeptScene();
}

// Counts matching lines, not matches: each line adds 0 or 1, so a fragment that occurs twice in
// one line counts once.
size_t Count(const LogCapture& log, std::string_view fragment) {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.message.find(fragment) != std::string::npos;
  return n;
}

class CoreSingleton : public engine::testing::WorldTest {
 protected:
  CoreSingleton() {
    // Static counters outlive the world of a single test, so a count left by an earlier test would
    // break exact checks such as hooks == 1.
    CoreManager::hooks = 0;
    CoreService::setups = 0;
    // Loading this scene brings in nothing new, so a singleton that is still there afterwards was
    // kept from before.
    SceneManager::Register("CoreSingletonEmpty", [] {});
    SceneManager::Register("CoreSingletonOneManager",
                           [] { GameObject::Create("placed manager")->AddComponent<CoreManager>(); });
    SceneManager::Register("CoreSingletonOneQuiet",
                           [] { GameObject::Create("placed quiet")->AddComponent<CoreQuietManager>(); });
    SceneManager::Register("CoreSingletonTwoQuiet", [] {
      GameObject::Create("quiet 1")->AddComponent<CoreQuietManager>();
      GameObject::Create("quiet 2")->AddComponent<CoreQuietManager>();
    });
    SceneManager::Register("CoreSingletonService",
                           [] { GameObject::Create("placed service")->AddComponent<CoreService>(); });
  }
  void Load(const char* scene) {
    SceneManager::LoadScene(scene);
    Step();
  }
};

TEST_F(CoreSingleton, FirstReadCreatesAKeptManagerOnce) {
  LogCapture log;
  CoreManager* manager = CoreManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->ObjectName(), "(singleton) CoreManager");
  EXPECT_EQ(CoreManager::hooks, 1);
  // An exact count instead of Contains, so a second creation message would fail the test too.
  EXPECT_EQ(Count(log,
                  "[Singleton] An instance of CoreManager is needed in the scene, so '(singleton) "
                  "CoreManager (GameObject)' was created with DontDestroyOnLoad."),
            1u);

  log.Clear();
  EXPECT_EQ(CoreManager::Instance(), manager);
  EXPECT_TRUE(log.Lines().empty()) << "the common path logs nothing";

  Load("CoreSingletonEmpty");
  EXPECT_EQ(CoreManager::Instance(), manager) << "survives the scene change";
  EXPECT_EQ(CoreManager::hooks, 1);
}

TEST_F(CoreSingleton, AdoptsTheOneManagerPlacedInTheScene) {
  Load("CoreSingletonOneQuiet");
  // Taken before the first Instance(), so an equal count afterwards shows that the placed manager
  // was adopted and no object was added.
  const size_t objects = world_->ObjectCount();
  LogCapture log;
  CoreQuietManager* manager = CoreQuietManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->ObjectName(), "placed quiet");
  EXPECT_EQ(world_->ObjectCount(), objects);
  EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: placed quiet"));

  Load("CoreSingletonEmpty");
  EXPECT_EQ(CoreQuietManager::Instance(), manager) << "adopting keeps it across scene changes";
}

TEST_F(CoreSingleton, AManagerThatWakesIsTheInstanceWithoutAnyLookup) {
  Load("CoreSingletonOneManager");
  // Capture starts after the load, so an empty log speaks for the read alone: neither the adoption
  // nor the creation message was written.
  LogCapture log;
  CoreManager* manager = CoreManager::Instance();
  EXPECT_EQ(manager->ObjectName(), "placed manager");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(CoreManager::hooks, 0);
}

TEST_F(CoreSingleton, TwoPlacedManagersLogTheErrorAndKeepNeither) {
  Load("CoreSingletonTwoQuiet");
  LogCapture log;
  CoreQuietManager* manager = CoreQuietManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(log.Contains(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
      "scene might fix it.",
      LogLevel::kError));
  // With two candidates neither is moved to the kept scene, though one of them is still recorded
  // and returned.
  for (CoreQuietManager* placed : engine::FindObjectsOfType<CoreQuietManager>()) EXPECT_FALSE(IsKept(placed));
  EXPECT_EQ(CoreQuietManager::Instance(), manager) << "the recorded one is returned while it lives";
}

TEST_F(CoreSingleton, TheNewestManagerToWakeWinsAndTheOldOneStays) {
  // Held as a Ref because it reads false once its object is destroyed; the check below can then
  // tell a replaced manager from a dead one.
  engine::Ref<CoreManager> kept = CoreManager::Instance();
  Load("CoreSingletonOneManager");
  CoreManager* newest = CoreManager::Instance();
  EXPECT_EQ(newest->ObjectName(), "placed manager");
  EXPECT_TRUE(kept);
  EXPECT_NE(newest, kept.Get());
}

TEST_F(CoreSingleton, ADestroyedManagerIsReplacedAndNeverReadsNull) {
  engine::Ref<CoreManager> first = CoreManager::Instance();
  engine::DestroyImmediate(first->GetGameObject());
  CoreManager* second = CoreManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first);
  // One creation for the first read and one for the replacement: 1 + 1 = 2.
  EXPECT_EQ(CoreManager::hooks, 2);

  world_->Quit();
  EXPECT_EQ(CoreManager::Instance(), second) << "quitting tears nothing down";
  engine::DestroyImmediate(second->GetGameObject());
  EXPECT_NE(CoreManager::Instance(), nullptr) << "Instance returns a manager even while quitting";
}

TEST_F(CoreSingleton, ComponentSingletonIsCreatedUnderItsBareTypeNameAndKept) {
  LogCapture log;
  CoreService* service = CoreService::Instance();
  EXPECT_EQ(service->ObjectName(), "CoreService");
  EXPECT_TRUE(log.Lines().empty()) << "the component base writes no log";
  EXPECT_EQ(CoreService::setups, 1);
  Load("CoreSingletonEmpty");
  EXPECT_EQ(CoreService::Instance(), service);
}

TEST_F(CoreSingleton, ASecondComponentSingletonRemovesItselfBeforeItsOwnSetup) {
  // The first service must exist before the load; otherwise the placed one would become the
  // instance, as in the next test.
  CoreService* first = CoreService::Instance();
  Load("CoreSingletonService");
  GameObject* placed = engine::FindObjectByName("placed service");
  ASSERT_NE(placed, nullptr) << "the duplicate's object stays";
  // Only the duplicate component is removed, not the object that carries it.
  EXPECT_EQ(placed->GetComponent<CoreService>(), nullptr);
  EXPECT_EQ(CoreService::setups, 1) << "the duplicate stopped after the base step";
  EXPECT_EQ(CoreService::Instance(), first);
}

TEST_F(CoreSingleton, APlacedComponentSingletonBecomesTheKeptInstance) {
  // No Instance() call comes before this load, so the placed service is the first to wake and
  // takes the role itself.
  Load("CoreSingletonService");
  CoreService* placed = CoreService::Instance();
  EXPECT_EQ(placed->ObjectName(), "placed service");
  EXPECT_TRUE(IsKept(placed));
  Load("CoreSingletonEmpty");
  EXPECT_EQ(CoreService::Instance(), placed);
}

// The toast and audio-session managers replace the base wake-up step: one that wakes later is not recorded.
template <class T>
void ExpectALaterManagerDoesNotTakeOver() {
  // Read first, so that an instance is on record before the later one wakes. With the base wake-up
  // step the newest would win and the second read would return the later one.
  T* recorded = T::Instance();
  GameObject::Create("later")->AddComponent<T>();
  EXPECT_EQ(T::Instance(), recorded);
}

TEST_F(CoreSingleton, ToastAndAudioSessionManagersAreRecordedOnlyByInstance) {
  ExpectALaterManagerDoesNotTakeOver<ToastManager>();
  ExpectALaterManagerDoesNotTakeOver<AudioSessionSetter>();
}

TEST_F(CoreSingleton, ThePianoControllerIsAComponentSingletonThatPreparesItsPoolWhenItWakes) {
  PianoSoundController* piano = PianoSoundController::Instance();
  EXPECT_EQ(piano->ObjectName(), "PianoSoundController");
  EXPECT_EQ(piano->SoundPool().FreeList().size(), 1u) << "the prewarm makes one sound object at once";
  GameObject* later = GameObject::Create("later piano");
  later->AddComponent<PianoSoundController>();
  // One sound object exists at wake-up, so kPreparedSources - 1 further frames fill the pool; the
  // spare frame shows that the number then stops growing.
  Step(PianoSoundController::kPreparedSources);
  EXPECT_EQ(piano->SoundPool().FreeList().size(), static_cast<size_t>(PianoSoundController::kPreparedSources))
      << "and one more each frame";
  const engine::GameObject* sound = piano->SoundPool().FreeList().front().Get();
  // A sound waiting in the free list is an inactive object without a parent, with its audio source
  // already attached.
  EXPECT_EQ(sound->GetTransform()->Parent(), nullptr);
  EXPECT_FALSE(sound->ActiveSelf());
  EXPECT_NE(sound->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(later->GetComponent<PianoSoundController>(), nullptr) << "the duplicate removes itself";
  EXPECT_EQ(PianoSoundController::Instance(), piano);
}

}  // namespace
}  // namespace tapline
