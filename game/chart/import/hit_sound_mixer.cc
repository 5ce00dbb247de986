/*
 * Builds an ffmpeg filter script from a list of timed hits and runs ffmpeg twice, first to mix and
 * then to normalise. MixHitSounds drives the sequence: script text, sample check, script file,
 * mix, loudness pass, clean-up. BuildScript numbers the samples and MixArguments passes them as
 * inputs, so both must keep the same order. The two runs are linked by the intermediate track,
 * whose name LowPath derives from the output path.
 */
#include "game/chart/import/hit_sound_mixer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/services/child_process.h"

namespace tapline {

namespace {

// A folder of the data folder's own for the filter script, as an installed game's folder is not writable:
// made by mkdtemp (a fresh name only this user may enter), removed with what is in it when the mix ends.
class ScratchFolder {
 public:
  static engine::Result<ScratchFolder> Make() {
    const std::filesystem::path& data = engine::DataFolder::Path();
    if (engine::Status made = engine::Files::CreateDirectories(data, engine::Files::FolderOf(data)); !made)
      return engine::Error{made.ErrorMessage()};
    // mkdtemp replaces the six X characters in place, so the name has to be a mutable string and
    // holds the real path afterwards.
    std::string name = (data / "hit-sounds-XXXXXX").string();
    if (!::mkdtemp(name.data()))
      return engine::Error{"no scratch folder in " + data.string() + ": " + std::strerror(errno)};
    return ScratchFolder(name);
  }
  // Emptying the source's path hands over the duty to delete: the moved-from object's destructor
  // sees an empty path and leaves the folder alone.
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ~ScratchFolder() {
    if (!path_.empty()) engine::Files::DeleteDirectory(path_);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

std::string LowPath(const std::string& output) {
  return output + "_low.ogg";
}

// Starts the program, sends its stderr lines to the log and blocks until it exits. `what` opens
// the error text, so a caller can tell which of the runs failed.
engine::Status Run(std::vector<std::string> argv, const std::string& workingDirectory, const char* what) {
  engine::ChildProcessOptions options;
  options.argv = std::move(argv);
  options.workingDirectory = workingDirectory;
  options.onStderrLine = [](const std::string& line) { engine::Log::Info(line); };
  auto process = engine::ChildProcess::Start(std::move(options));
  if (!process) return engine::Error{std::string(what) + ": " + process.ErrorMessage()};
  const int code = process.Value()->Wait();
  if (code != 0) return engine::Error{std::string(what) + " ended with code " + std::to_string(code)};
  return engine::OkStatus();
}

}  // namespace

std::string HitSoundMixer::PeakText(int32_t level) {
  char buffer[64];
  // to_chars ignores the locale, so the decimal mark stays a point; a comma would separate filters
  // in the script. The longest int32 value needs far fewer than 64 characters.
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(static_cast<float>(level) / 100.0f),
                    std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buffer, end) : std::string("1.00");
}

// Input 0 is the timing track, so samples count from 1, and a sample used again reuses its input.
// Hits (500, a), (750, b), (900, a) give inputs a, b and the statements [1]adelay=500|500[s1];
// [2]adelay=750|750[s2]; [1]adelay=900|900[s3]; followed by amix=4, the three hits plus the
// silenced track.
std::string HitSoundMixer::BuildScript(const HitSoundList& hits, int32_t level,
                                       std::vector<std::string>* inputs) {
  std::vector<std::string> samples;
  std::string statements = "[0]volume=0:precision=fixed[s0];";
  std::string labels = "[s0]";
  int k = 0;
  for (const auto& [time, sample] : hits) {
    ++k;
    auto found = std::find(samples.begin(), samples.end(), sample);
    // Taken before push_back, which may invalidate `found`. For a new sample the distance to the
    // end plus one is the number it is about to get.
    size_t input = found - samples.begin() + 1;
    if (found == samples.end()) samples.push_back(sample);
    const std::string ms = std::to_string(time);
    statements += "[" + std::to_string(input) + "]adelay=" + ms + "|" + ms + "[s" + std::to_string(k) + "];";
    labels += "[s" + std::to_string(k) + "]";
  }
  if (inputs) *inputs = samples;
  return statements + labels + "amix=" + std::to_string(hits.size() + 1) +
         ",dynaudnorm=p=" + PeakText(level) + ":m=100:s=12:g=15";
}

std::vector<std::string> HitSoundMixer::MixArguments(const std::string& program,
                                                     const std::string& timingTrack,
                                                     const std::vector<std::string>& inputs,
                                                     const std::string& scriptPath,
                                                     const std::string& output) {
  // The timing track must come first and the samples in script order, because the script refers to
  // inputs by position.
  std::vector<std::string> argv = {program, "-i", timingTrack};
  for (const std::string& input : inputs) {
    argv.push_back("-i");
    argv.push_back(input);
  }
  argv.push_back("-filter_complex_script");
  argv.push_back(scriptPath);
  argv.push_back("-c:v");
  argv.push_back("-o");
  argv.push_back(LowPath(output));
  argv.push_back("-y");
  return argv;
}

std::vector<std::string> HitSoundMixer::NormalizeArguments(const std::string& program,
                                                           const std::string& output, int32_t level) {
  return {program, "-i", LowPath(output), "-af", "dynaudnorm=p=" + PeakText(level) + ":m=100:s=12:g=15",
          output,  "-y"};
}

engine::Status HitSoundMixer::MixHitSounds(const std::string& timingTrack, const HitSoundList& hits,
                                           const std::string& output, const std::string& workingDirectory,
                                           int32_t level, const Settings& settings) {
  std::vector<std::string> inputs;
  const std::string script = BuildScript(hits, level, &inputs);
  // Checked before a folder is made or a process started. A relative sample is resolved against
  // the working directory that the mix run also gets; an absolute one replaces it in the path
  // join.
  for (const std::string& input : inputs) {
    if (!engine::Files::Exists(std::filesystem::path(workingDirectory) / input)) {
      return engine::Error{"hit-sound mix: the sample " + input + " is missing"};
    }
  }
  std::filesystem::path folder = settings.scriptFolder;
  // Declared at function level so that the folder outlives the ffmpeg run that reads the script;
  // its destructor then removes it on each return path.
  std::optional<ScratchFolder> scratch;
  if (folder.empty()) {
    engine::Result<ScratchFolder> made = ScratchFolder::Make();
    if (!made) return engine::Error{"hit-sound mix: " + made.ErrorMessage()};
    scratch.emplace(std::move(made).Value());
    folder = scratch->Path();
  }
  const std::string scriptPath = (folder / "f.txt").string();
  // The last argument is the root for the write: the data folder for a scratch script, the
  // configured folder itself otherwise.
  engine::Status written =
      engine::Files::WriteAllText(scriptPath, script, scratch ? engine::DataFolder::Path() : folder);
  if (!written) return engine::Error{"hit-sound mix: " + written.ErrorMessage()};
  engine::Status mixed = Run(MixArguments(settings.program, timingTrack, inputs, scriptPath, output),
                             workingDirectory, "hit-sound mix");
  // An exit code of zero is not taken as proof of a result; the intermediate track must exist
  // before the second run reads it.
  if (mixed && !engine::Files::Exists(LowPath(output))) {
    mixed = engine::Error{"hit-sound mix wrote no " + LowPath(output)};
  }
  // Skipped after a failed mix, so the first error is the one returned. The status of the deletion
  // that follows is dropped and cannot replace it.
  if (mixed) mixed = NormalizeLoudness(output, level, settings);
  (void)engine::Files::Delete(LowPath(output), engine::Files::FolderOf(output));
  return mixed;
}

engine::Status HitSoundMixer::NormalizeLoudness(const std::string& output, int32_t level,
                                                const Settings& settings) {
  // Reads the intermediate track, not `output`, so it has to run after a mix and before that track
  // is deleted.
  engine::Status run = Run(NormalizeArguments(settings.program, output, level), {}, "loudness pass");
  if (run && !engine::Files::Exists(output)) return engine::Error{"loudness pass wrote no " + output};
  return run;
}

}  // namespace tapline
