/*
 * Publishes the built-in intro list as a resource and builds the hidden intro screen that plays
 * from it. Registration and composition meet only through the resource path, so the list has to be
 * registered before a screen is composed. The composed controller receives the list, the video
 * player, the container and the objects to hide.
 */
#include "game/scenes/game_intro_content.h"

#include <memory>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "engine/video/video_site_stream.h"
#include "game/audio/game_intro_data_config.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/menus/home/game_intro_controller.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

namespace {

// Both the registration and the load use this key; they must stay the same for the controller to
// get its list.
constexpr const char* kConfigPath = "GameIntroDataConfig";
// Drawn by tools/make_videos.sh.
constexpr const char* kIntroClip = "Video/intro.clip";

}  // namespace

void RegisterGameIntroContent() {
  engine::ComponentType::Of<GameIntroController>();
  auto config = std::make_unique<GameIntroDataConfig>();
  // Named inside the assets, not by where they are installed: the name is also the key of "seen".
  config->listGameIntroData.push_back({kIntroClip, 0, 0});
  // A refused registration is logged and start-up goes on.
  if (engine::Status registered = engine::Resources::Register(kConfigPath, std::move(config)); !registered)
    engine::Log::Error("Home intro list: " + registered.ErrorMessage());
}

void ComposeGameIntro(engine::Transform* canvas) {
  // Gathered before the container is made under the same canvas, so the container never lands in
  // its own list of objects to hide.
  std::vector<engine::Ref<engine::GameObject>> covered;
  // Only what shows: an object hidden to begin with must not come up when the intro leaves.
  for (int i = 0; i < canvas->ChildCount(); ++i)
    if (engine::GameObject* child = canvas->GetChild(i)->GetGameObject(); child->ActiveSelf())
      covered.emplace_back(child);

  engine::RectTransform* container =
      MakePanel("GameIntroContainer", canvas, {0, 0}, {1, 1}, engine::Color(0, 0, 0, 1), true);
  auto* picture = MakeRect("Picture", container->GetTransform(), {0, 0}, {1, 1})
                      ->GetGameObject()
                      ->AddComponent<engine::RawImage>();
  // The player draws into this texture and the picture shows it. The player takes the raw pointer
  // first, because moving the texture into the picture leaves `frame` null.
  auto frame = std::make_unique<engine::Texture2D>(2, 2);
  engine::GameObject* video = engine::GameObject::Create("IntroVideo");
  video->GetTransform()->SetParent(container->GetTransform(), false);
  video->AddComponent<engine::VideoSiteStream>();
  auto* screen = video->AddComponent<engine::VideoPlayer>();
  screen->SetPlayOnAwake(false);
  screen->SetRenderMode(engine::VideoRenderMode::RenderTexture);
  screen->SetTargetTexture(frame.get());
  picture->AdoptTexture(std::move(frame));

  // The controller sits on an object of its own, outside the container, so deactivating the
  // container does not deactivate it too.
  auto* intro = engine::GameObject::Create("GameIntroController")->AddComponent<GameIntroController>();
  intro->gameIntroDataConfig = engine::Resources::Load<GameIntroDataConfig>(kConfigPath);
  intro->youtubeVideoPlayer = video->AddComponent<YoutubeVideoPlayer>();
  intro->gameIntroContainer = container->GetGameObject();
  intro->objectsDisableWhenPlay = std::move(covered);
  engine::Button* skip =
      MakeButton("BtnSkipIntro", container->GetTransform(), {0.65f, 0.9f}, {0.95f, 0.96f}, "Skip");
  // The listener finds its method by this text, so renaming the method means changing the string
  // as well.
  skip->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(intro), "SkipGameIntro", engine::Argument()});
  container->GetGameObject()->SetActive(false);
}

}  // namespace tapline
