/*
 * Turns a beatmap file into a song folder under imported/ and reads such folders back as songs.
 * Import checks the beatmap and its audio in memory, builds the song in a staging folder, moves it
 * by rename to a free name and adds the list line last. ListImported goes by that list, so a
 * folder shows up only once its line is there, and ImportedSongs builds its songs from the folders
 * it returns.
 */
#include "game/catalogue/beatmap_import.h"

#include <unistd.h>

#include "engine/audio/audio_decoder.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/text/text_case.h"
#include "game/chart/async_chart_loader.h"
#include "game/chart/import/beatmap_chart_converter.h"
#include "game/chart/import/chart_json_writer.h"

namespace tapline {

namespace {

using engine::Error;

constexpr int32_t kHitSoundLevel = 100;
constexpr const char* kTitleFile = "title.txt";

// Logs the reason and returns it as the error, so a refusal in Import is a single return.
Error Refuse(const std::string& message) {
  engine::Log::Error("Import beatmap: " + message);
  return Error{message};
}

// A fresh folder for one import's files until they are whole.
engine::Result<std::filesystem::path> StagingFolder(const std::filesystem::path& imported) {
  // mkdtemp replaces the six X in place and creates the folder, so pattern holds the real path
  // afterwards. The folder lies inside imported/ so that the later rename does not have to cross
  // file systems.
  std::string pattern = (imported / ".incoming-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return Error{"cannot create a folder in " + imported.string()};
  return std::filesystem::path(pattern);
}

}  // namespace

std::filesystem::path BeatmapImport::ImportedFolder(const std::filesystem::path& dataFolder) {
  return dataFolder / "imported";
}

std::filesystem::path BeatmapImport::SongListPath(const std::filesystem::path& dataFolder) {
  return ImportedFolder(dataFolder) / "freeplaySonglist.txt";
}

std::string BeatmapImport::SafeStem(const std::string& beatmapPath) {
  std::string stem = engine::Files::FileNameWithoutExtension(beatmapPath);
  for (char& c : stem) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // Replaced byte by byte: "My Song!" gives My_Song_, and a letter of two UTF-8 bytes gives two
    // underscores.
    if (!plain) c = '_';
  }
  return stem.empty() ? "beatmap" : stem;
}

bool BeatmapImport::IsPlainFileName(const std::string& name) {
  // The length 4 is needed because the set contains a zero byte; without it the string would end
  // there and the colon would be lost.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0:", 4)) == std::string::npos;
}

engine::Result<ImportedSong> BeatmapImport::Import(const std::string& beatmapPath,
                                                   const std::filesystem::path& dataFolder,
                                                   const HitSoundMixerSettings& mixer) {
  const std::filesystem::path imported = ImportedFolder(dataFolder);
  // Made absolute so that a bare file name still has a parent folder, where the audio is looked
  // for.
  const std::filesystem::path source = std::filesystem::absolute(beatmapPath);
  // Read once; the output folder is chosen once the input has passed.
  BeatmapChartConverter converter(source.string(), std::string());
  converter.Mixer() = mixer;
  if (!converter.Beatmap()) return Refuse(converter.LoadError());

  const std::string audioName = converter.Beatmap()->SourceBeatmap->AudioFileName;
  if (!IsPlainFileName(audioName)) {
    return Refuse("beatmap " + source.filename().string() + ": the audio file '" + audioName +
                  "' is not a plain file name beside the beatmap");
  }
  auto audio = engine::Files::ReadAllBytes(source.parent_path() / audioName);
  if (!audio) return Refuse("beatmap " + source.filename().string() + ": " + audio.ErrorMessage());
  // Decoded only as a test; the samples are dropped and the original bytes are what gets stored.
  if (auto decoded = engine::DecodeAudio(audio.Value()); !decoded) {
    return Refuse("beatmap " + source.filename().string() + ": the audio file " + audioName +
                  " is not audio: " + decoded.ErrorMessage());
  }

  // Every write is rooted at the data folder: an imported folder planted as a link leads nowhere else.
  engine::Status created = engine::Files::CreateDirectories(dataFolder, engine::Files::FolderOf(dataFolder));
  if (created) created = engine::Files::CreateDirectories(imported, dataFolder);
  if (!created) return Refuse(created.ErrorMessage());
  auto staging = StagingFolder(imported);
  if (!staging) return Refuse(staging.ErrorMessage());
  // From here on each return must run this first, or the staging folder stays behind in imported/.
  auto cleanUp = [&staging] { engine::Files::DeleteDirectory(staging.Value()); };

  converter.SetOutputFolder(staging->string());
  converter.placeInstrumental = [&audio, &dataFolder](const std::string& path) {
    return engine::Files::WriteAllBytes(path, audio.Value(), dataFolder);
  };
  ChartSongOptions options;
  options.useOwnFolder = true;
  std::string title = converter.Beatmap()->Title;
  const std::string fileName = SafeStem(source.string());
  auto result = converter.Convert(title.empty() ? fileName : title, fileName, true, kHitSoundLevel, options);
  if (!result) {
    cleanUp();
    return Refuse(result.ErrorMessage());
  }
  ConvertedChart* converted = &result.Value();
  if (!engine::Files::Exists(converted->chartPath)) {
    cleanUp();
    return Refuse("the chart of " + source.filename().string() + " could not be written");
  }
  ImportedSong song;
  song.songName = converted->chart.songName.value_or("");
  song.voicesMixed = converted->voicesMixed;
  song.mixError = converted->mixError;
  // The chart is already on disk at this point, so changing the flag in memory is not enough and
  // the file is written again.
  if (converted->chart.needsVoices && !converted->voicesMixed) {
    // Without its voices track the song plays its instrumental alone.
    converted->chart.needsVoices = false;
    ChartJsonWriter(converted->chart).WriteChart(converted->chartPath, dataFolder);
  }

  // The chart's writer drops the spaces of its names; the list shows the title as the beatmap has it.
  if (engine::Status titled = engine::Files::WriteAllText(
          std::filesystem::path(converted->folder) / kTitleFile, song.songName, dataFolder);
      !titled) {
    cleanUp();
    return Refuse(titled.ErrorMessage());
  }

  // The song folder takes a name no earlier import holds.
  const std::filesystem::path built = converted->folder;
  std::string folderName = built.filename().string();
  // Numbering starts at 2: if Night and Night_2 exist, the song becomes Night_3.
  for (int i = 2; std::filesystem::exists(imported / folderName); ++i) {
    folderName = built.filename().string() + "_" + std::to_string(i);
  }
  std::error_code ec;
  std::filesystem::rename(built, imported / folderName, ec);
  // Runs for both outcomes of the rename, before the error is looked at, so what is left of the
  // staging folder goes away after a failure too.
  cleanUp();
  if (ec) return Refuse("cannot move the song into " + imported.string() + ": " + ec.message());
  engine::Status listed = BeatmapChartConverter::AppendToSongList(imported.string(), folderName);
  if (!listed) {
    // Without its line the folder would never be listed, so it is removed again and no half-added
    // song remains.
    engine::Files::DeleteDirectory(imported / folderName);
    return Refuse(listed.ErrorMessage());
  }
  song.folderName = folderName;
  // The converter's result still holds paths from before the move, so only the chart's file name
  // is taken from it.
  song.chartPath = imported / folderName / std::filesystem::path(converted->chartPath).filename();
  song.instrumentalPath = imported / folderName / "Inst.ogg";
  engine::Log::Info("Imported beatmap " + source.filename().string() + " as " + folderName +
                    (song.voicesMixed ? " with voices" : ""));
  return song;
}

std::vector<std::string> BeatmapImport::ListImported(const std::filesystem::path& dataFolder) {
  std::vector<std::string> names;
  auto lines = engine::Files::ReadAllLines(SongListPath(dataFolder));
  if (!lines) return names;
  for (const std::string& line : lines.Value()) {
    // The line is joined to a path below, so one with a folder part could lead outside imported/;
    // it is passed over, and the lines after it still count.
    if (!IsPlainFileName(line)) continue;
    const auto folder = ImportedFolder(dataFolder) / line;
    if (!engine::Files::DirectoryExists(folder)) continue;
    if (engine::Files::ListFiles(folder, "*.json").ValueOr({}).empty()) continue;
    names.push_back(line);
  }
  return names;
}

std::string BeatmapImport::SongIdOf(const std::string& folderName) {
  return "imported-" + folderName;
}

std::vector<SongPtr> BeatmapImport::ImportedSongs(const std::filesystem::path& dataFolder) {
  std::vector<SongPtr> songs;
  for (const std::string& folderName : ListImported(dataFolder)) {
    const std::filesystem::path folder = ImportedFolder(dataFolder) / folderName;
    const std::vector<std::string> charts = engine::Files::ListFiles(folder, "*.json").ValueOr({});
    // The folder is read a second time here, and its charts may be gone since ListImported looked.
    if (charts.empty()) continue;
    const std::filesystem::path chart = folder / std::filesystem::path(charts.front()).filename();
    auto song = std::make_shared<Song>();
    song->id = SongIdOf(folderName);
    song->fileId = chart.stem().string();
    song->importedFolder = folderName;
    song->songName = folderName;
    // The name comes from the title file, else from the chart, else it stays the folder name set
    // above. The chart is parsed only when the title file cannot be read or is empty.
    if (auto title = engine::Files::ReadAllText(folder / kTitleFile); title && !title->empty()) {
      song->songName = title.Value();
    } else if (auto text = engine::Files::ReadAllText(chart)) {
      if (auto read = AsyncChartLoader::FromText(std::move(text).Value());
          read && read->songName && !read->songName->empty())
        song->songName = *read->songName;
    }
    song->singer = "Beatmap";
    // Decided by the file on disk, not by the chart's flag.
    song->hasVocal = engine::Files::Exists(folder / "Voices.ogg");
    song->week = 0;
    song->unlockType = SongUnlockType::ALL;
    song->hasNoteUpMode = false;
    song->isFreePlayOnly = true;
    song->gameModesAvailable = {GameMode::FreePlay};
    song->gameType = SongGameType::VANTOR;
    song->RefreshName();
    songs.push_back(std::move(song));
  }
  return songs;
}

}  // namespace tapline
