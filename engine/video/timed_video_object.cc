/*
 * Runs a coroutine on activation that starts the player, waits out its preparation and then the
 * clip's length, and finally deactivates the object.
 */
#include "engine/video/timed_video_object.h"

#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "engine/video/video_player.h"

namespace engine {

void TimedVideoObject::Describe(TypeBuilder<TimedVideoObject>& type) {
  type.Field("clip", &TimedVideoObject::clip_);
}

void TimedVideoObject::OnEnable() {
  StartCoroutine(Show());
}

Routine TimedVideoObject::Show() {
  auto* player = GetGameObject()->GetOrAddComponent<VideoPlayer>();
  if (VideoClip* clip = clip_.Get()) player->SetClip(clip);
  player->Play();
  // The player may be destroyed during the waits, so after them it is reached only through a Ref
  // that is checked first.
  const Ref<VideoPlayer> handle(player);
  co_yield Wait::While([handle] { return handle && handle->IsPreparing(); });
  const double length = handle ? handle->ClipLength() : 0;
  // The length is read only after the preparation. A 5 second clip waits 6 seconds; a length of 0
  // waits 1.
  co_yield Wait::Seconds(static_cast<float>(length) + kExtraSeconds);
  if (VideoPlayer* live = handle.Get()) live->Stop();
  GetGameObject()->SetActive(false);
}

}  // namespace engine
