#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/catalogue/song.h"
#include "game/chart/import/hit_sound_mixer.h"

namespace tapline {

// What one import put in the data folder.
struct ImportedSong {
  // The song's folder name in imported/, also its line of imported/freeplaySonglist.txt.
  std::string folderName;
  std::string songName;
  std::filesystem::path chartPath;
  std::filesystem::path instrumentalPath;
  bool voicesMixed = false;
  // Why the voices track was not mixed; the song then plays its instrumental alone.
  std::string mixError;
};

// A beatmap file from outside becomes a song of the data folder: the chart, its audio as Inst.ogg, a mixed
// voices track when hit-sound samples lie beside it, and a line in the imported song list. Bad input is
// refused before anything is stored; nothing stored before is replaced.
class BeatmapImport {
 public:
  static std::filesystem::path ImportedFolder(const std::filesystem::path& dataFolder);
  static std::filesystem::path SongListPath(const std::filesystem::path& dataFolder);

  static engine::Result<ImportedSong> Import(const std::string& beatmapPath,
                                             const std::filesystem::path& dataFolder,
                                             const HitSoundMixerSettings& mixer = {});
  // The folder names of imported/freeplaySonglist.txt whose chart is still there, in list order.
  static std::vector<std::string> ListImported(const std::filesystem::path& dataFolder);
  // The listed songs as free-play songs: open, free play only, on the default stage, their voices track
  // played when the folder has one.
  static std::vector<SongPtr> ImportedSongs(const std::filesystem::path& dataFolder);
  // The song id of an imported folder.
  static std::string SongIdOf(const std::string& folderName);

  // The file stem with every character but letters, digits, '_' and '-' turned into '_'.
  static std::string SafeStem(const std::string& beatmapPath);
  // A plain file name in the beatmap's folder: no folder part, no "." or "..".
  static bool IsPlainFileName(const std::string& name);
};

}  // namespace tapline
