// Makes a video clip archive from a folder of PNG frames (played in file-name order) and an optional
// Ogg Vorbis track:
//
//   make_video_clip [--fps RATE] [--audio TRACK.ogg] FRAMES_FOLDER OUTPUT
//
// The folder's "audio.ogg", when there is one, is the track unless --audio names another.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/atomic_write.h"
#include "engine/io/files.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "engine/video/video_clip_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: make_video_clip [--fps RATE] [--audio TRACK.ogg] FRAMES_FOLDER OUTPUT\n";

struct Options {
  double frameRate = 30;
  std::filesystem::path audio;
  std::filesystem::path frames;
  std::filesystem::path output;
};

// Flags and folders may come in either order, since words without a leading "--" are gathered
// aside and given their roles only at the end. False means the reason is already on stderr, so
// main just exits with 2.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A flag takes the next word as its value, whatever that word looks like. As the last word it
    // has none, so it falls to the "--" branch below and prints the usage, just like an unknown
    // flag.
    if ((arg == "--fps" || arg == "--audio") && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (arg == "--audio") {
        options.audio = value;
        continue;
      }
      // The invariant culture keeps the decimal point fixed, so "29.97" reads the same under each
      // user's locale.
      const auto rate = engine::NumberParse::TryParseDouble(value, engine::CultureInfo::Invariant());
      if (!rate) {
        std::fprintf(stderr, "make_video_clip: '%s' is not a frame rate\n", std::string(value).c_str());
        return false;
      }
      options.frameRate = *rate;
    } else if (arg.starts_with("--")) {
      std::fputs(kUsage, stderr);
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fputs(kUsage, stderr);
    return false;
  }
  options.frames = positional[0];
  options.output = positional[1];
  return true;
}

// Gives main its exit code for failed work, 1, apart from the 2 of a bad command line.
int Fail(const std::string& message) {
  std::fprintf(stderr, "make_video_clip: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;

  auto names = engine::Files::ListFiles(options.frames, "*.png");
  if (!names) return Fail(names.ErrorMessage());
  engine::VideoClipContents contents;
  contents.frameRate = options.frameRate;
  for (const std::string& name : names.Value()) {  // sorted by name
    auto png = engine::Files::ReadAllBytes(options.frames / name);
    if (!png) return Fail(png.ErrorMessage());
    contents.frames.push_back(std::move(png).Value());
  }
  // A track named by --audio wins and must be readable. The folder's own track is looked for
  // first, so its absence just gives a silent clip.
  if (options.audio.empty() && engine::Files::Exists(options.frames / engine::VideoClipEntries::kAudio))
    options.audio = options.frames / engine::VideoClipEntries::kAudio;
  if (!options.audio.empty()) {
    auto audio = engine::Files::ReadAllBytes(options.audio);
    if (!audio) return Fail(audio.ErrorMessage());
    contents.audio = std::move(audio).Value();
  }

  // The whole archive is built in memory before the output path is touched, so a clip that fails
  // here leaves an earlier output as it was.
  auto clip = engine::WriteVideoClip(contents);
  if (!clip) return Fail(clip.ErrorMessage());
  if (engine::Status written =
          engine::AtomicWrite(options.output, clip.Value(), engine::Files::FolderOf(options.output));
      !written)
    return Fail(written.ErrorMessage());
  std::printf("%s: %zu frames at %g fps%s, %zu bytes\n", options.output.c_str(), contents.frames.size(),
              contents.frameRate, contents.audio.empty() ? "" : " with audio", clip->size());
  return 0;
}
