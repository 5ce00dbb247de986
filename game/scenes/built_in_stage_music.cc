/*
 * Decodes a song's tracks and hands them to the stage's map as plain pointers, while the component
 * keeps the clips alive. Each track passes through a path check, an asset lookup and a decode; the
 * first step to fail ends that track with a logged warning, and the other track is still tried.
 */
#include "game/scenes/built_in_stage_music.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/resources/resources.h"
#include "game/catalogue/song.h"
#include "game/stage/map_data.h"
#include "game/storage/path_guard.h"

namespace tapline {
namespace {

constexpr const char* kMusicFolder = "MusicData";

// The track decoded from the built-in assets; the file id comes from the catalogue, so it passes the path
// guard before it names a file.
engine::Result<std::shared_ptr<engine::AudioClip>> DecodeTrack(const std::string& name) {
  // Only the verdict counts here; the resolved path is dropped, because the lookup below takes a
  // name relative to the assets.
  if (auto safe = PathGuard::Resolve(engine::Resources::Root() / kMusicFolder, name); !safe)
    return engine::Error{safe.ErrorMessage()};
  engine::Result<engine::ResourceFile> file = engine::Resources::Find(std::string(kMusicFolder) + "/" + name);
  if (!file) return engine::Error{file.ErrorMessage()};
  engine::Result<std::unique_ptr<engine::AudioClip>> clip =
      engine::AudioClip::FromBytes(file.Value().name, file.Value().bytes);
  if (!clip) return engine::Error{clip.ErrorMessage()};
  return std::shared_ptr<engine::AudioClip>(std::move(clip).Value());
}

}  // namespace

void BuiltInStageMusic::Load(const Song& song, MapData& map) {
  const auto take = [&song](const std::string& suffix, std::shared_ptr<engine::AudioClip>& slot) {
    engine::Result<std::shared_ptr<engine::AudioClip>> track = DecodeTrack(song.GetFileIdOrId() + suffix);
    if (!track) {
      engine::Log::Warning("Built-in music of " + song.id + " not loaded: " + track.ErrorMessage());
      return;
    }
    // Reached only on success, so a failed track leaves its slot as it was, null on a first load.
    slot = std::move(track).Value();
  };
  take("_Inst", instrumental_);
  if (song.hasVocal) take("_Voices", vocal_);
  // The map does not own the clips, so these pointers hold only while a copy of this component
  // does. A track that is absent is passed on as null.
  map.musicInst = instrumental_.get();
  map.musicVoice = vocal_.get();
}

}  // namespace tapline
