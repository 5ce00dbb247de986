#include "game/stage/built_in_stage_music.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song.h"
#include "game/core/path_guard.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

constexpr const char* kMusicFolder = "MusicData";
constexpr const char* kChartFolder = "Level";

// The track read from the built-in assets (a long one streams from its file as it plays); the id comes from
// the catalogue, so it passes the path guard before it names a file.
engine::Result<std::shared_ptr<engine::AudioClip>> DecodeTrack(const std::string& name) {
  if (auto safe = PathGuard::Resolve(engine::Resources::Root() / kMusicFolder, name); !safe)
    return engine::Error{safe.ErrorMessage()};
  engine::Result<engine::ResourceFile> file = engine::Resources::Find(
      std::string(kMusicFolder) + "/" + name, engine::AudioDecodeLimits{}.maxInputBytes);
  if (!file) return engine::Error{file.ErrorMessage()};
  engine::Result<std::unique_ptr<engine::AudioClip>> clip =
      engine::AudioClip::FromBytesOfFile(file.Value().name, file.Value().bytes, file.Value().fullPath);
  if (!clip) return engine::Error{clip.ErrorMessage()};
  return std::shared_ptr<engine::AudioClip>(std::move(clip).Value());
}

// A track of an imported song, "Inst.ogg" or "Voices.ogg" in its folder of the data folder.
engine::Result<std::shared_ptr<engine::AudioClip>> DecodeImportedTrack(const Song& song,
                                                                       const std::string& name) {
  auto path = PathGuard::Resolve(engine::DataFolder::Path(),
                                 std::string(Song::kImportedFolder) + "/" + song.importedFolder + "/" + name);
  if (!path) return engine::Error{path.ErrorMessage()};
  auto bytes = engine::Files::ReadAllBytes(path.Value());
  if (!bytes) return engine::Error{bytes.ErrorMessage()};
  engine::Result<std::unique_ptr<engine::AudioClip>> clip =
      engine::AudioClip::FromBytesOfFile(name, bytes.Value(), path.Value());
  if (!clip) return engine::Error{clip.ErrorMessage()};
  return std::shared_ptr<engine::AudioClip>(std::move(clip).Value());
}

}  // namespace

void BuiltInStageMusic::Load(const Song& song, MapData& map) {
  const std::string trackId = song.GetFileIdOrId();
  const auto take = [&](const std::string& suffix) -> std::shared_ptr<engine::AudioClip> {
    engine::Result<std::shared_ptr<engine::AudioClip>> track =
        song.IsImported()
            ? DecodeImportedTrack(song, (suffix == "_Inst" ? "Inst" : "Voices") + std::string(".ogg"))
            : DecodeTrack(trackId + suffix);
    if (track) return std::move(track).Value();
    engine::Log::Warning("Built-in music " + trackId + suffix + " not loaded: " + track.ErrorMessage());
    return nullptr;
  };
  const std::shared_ptr<engine::AudioClip> instrumental = take("_Inst");
  const std::shared_ptr<engine::AudioClip> vocal = song.hasVocal ? take("_Voices") : nullptr;
  map.musicInst = instrumental.get();
  map.musicVoice = vocal.get();
  map.ownedClips.clear();
  for (const std::shared_ptr<engine::AudioClip>& clip : {instrumental, vocal})
    if (clip) map.ownedClips.push_back(clip);
  // A week's stage serves all its songs, so the voice chart comes with the song, as the music does.
  if (song.IsImported()) {
    map.voiceData = {};
    return;
  }
  map.voiceData =
      engine::Resources::Load<engine::TextAsset>(std::string(kChartFolder) + "/" + trackId + "-voice");
}

}  // namespace tapline
