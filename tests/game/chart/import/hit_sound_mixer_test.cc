/*
 * Checks how hit sounds are turned into an audio track by an external mixing program. The pure
 * parts, filter script, argument lists and peak text, are compared literally. The process handling
 * is tested with a shell script that records how it was called: a first run mixes into an
 * intermediate file, and a second run normalizes that file into the output. The last test uses the
 * real program when it is installed and measures loudness around the hits.
 */
#include "game/chart/import/hit_sound_mixer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/text/strings.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/import_fixtures.h"

namespace tapline {
namespace {

// The sample a.wav is used twice, so the tests can see that a repeated sample becomes one input
// with several delays.
const HitSoundList kHits = {{1000, "a.wav"}, {1500, "b.wav"}, {2250, "a.wav"}};

TEST(HitSoundMixer, TheScriptAndBothArgumentLists) {
  std::vector<std::string> inputs;
  // Input 0 is the instrumental, muted by volume=0. Inputs 1 and 2 are the two different samples,
  // and each hit gets its own label, so the third hit delays input 1 again by 2250 ms on both
  // channels. amix=4 counts three hits plus the muted track, and the level of 95 becomes p=0.95.
  EXPECT_EQ(HitSoundMixer::BuildScript(kHits, 95, &inputs),
            "[0]volume=0:precision=fixed[s0];[1]adelay=1000|1000[s1];[2]adelay=1500|1500[s2];"
            "[1]adelay=2250|2250[s3];[s0][s1][s2][s3]amix=4,dynaudnorm=p=0.95:m=100:s=12:g=15");
  EXPECT_EQ(inputs, (std::vector<std::string>{"a.wav", "b.wav"}));
  // Without hits the muted track is mixed alone, and null is accepted when the caller has no use
  // for the input list.
  EXPECT_EQ(HitSoundMixer::BuildScript({}, 100, nullptr),
            "[0]volume=0:precision=fixed[s0];[s0]amix=1,dynaudnorm=p=1.00:m=100:s=12:g=15");
  // Arguments are a list, so names with spaces stay whole without quoting. The first pass writes
  // to the output name with _low.ogg appended, and the second pass below must read exactly that
  // name.
  EXPECT_EQ(
      HitSoundMixer::MixArguments("ffmpeg", "/t/My Inst.ogg", {"a b.wav"}, "/x/f.txt", "/o/Song_Voices.ogg"),
      (std::vector<std::string>{"ffmpeg", "-i", "/t/My Inst.ogg", "-i", "a b.wav", "-filter_complex_script",
                                "/x/f.txt", "-c:v", "-o", "/o/Song_Voices.ogg_low.ogg", "-y"}));
  EXPECT_EQ(HitSoundMixer::NormalizeArguments("ffmpeg", "/o/My Voices.ogg", 150),
            (std::vector<std::string>{"ffmpeg", "-i", "/o/My Voices.ogg_low.ogg", "-af",
                                      "dynaudnorm=p=1.50:m=100:s=12:g=15", "/o/My Voices.ogg", "-y"}));
}

TEST(HitSoundMixer, PeakValuesInAnyLocale) {
  struct Case {
    int level;
    const char* text;
  };
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because the returned pointer may no longer be valid after the next
  // setlocale call.
  const std::string saved = previous ? previous : "C";
  // German number format has a decimal comma, which would split the filter text in the wrong
  // place. If this locale is not installed the call changes nothing and the checks run in the
  // current one.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (Case c : {Case{100, "1.00"}, Case{0, "0.00"}, Case{150, "1.50"}, Case{5, "0.05"}, Case{95, "0.95"}}) {
    EXPECT_EQ(HitSoundMixer::PeakText(c.level), c.text) << c.level;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// A stand-in for the mixing program: records its arguments, its folder and the filter script it is given,
// and writes the file it is told to.
std::string StandIn(const engine::testing::TempFolder& folder, int exitCode, bool writesOutput) {
  const auto path = folder / "stand-in.sh";
  // The run number is the count of argument files already there, taken before the new one is
  // written, so the first call is run0 and the second run1. Arguments are stored one per line,
  // which shows whether a path with spaces arrived in one piece.
  std::string script = "#!/bin/sh\nn=$(ls \"" + (folder / "runs").string() +
                       "\" | grep -c args)\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                       (folder / "runs").string() + "/run$n.args\"\npwd > \"" + (folder / "runs").string() +
                       "/run$n.cwd\"\n";
  // The script is copied when the argument before it was -filter_complex_script, because the
  // original may be deleted once the mix ends.
  script += "prev=; for a in \"$@\"; do [ \"$prev\" = -filter_complex_script ] && cp \"$a\" \"" +
            (folder / "runs").string() + "/script$n.txt\"; prev=$a; done\n";
  // Both argument lists end in the output path followed by -y, so the second to last argument is
  // the file to write.
  if (writesOutput) script += "for a in \"$@\"; do prev2=$prev; prev=$a; done\nprintf 'ogg' > \"$prev2\"\n";
  script += "exit " + std::to_string(exitCode) + "\n";
  EXPECT_TRUE(engine::Files::WriteAllText(path, script, path.parent_path()).Ok());
  // The folder must exist before the first run, since the shell script lists it and writes into
  // it.
  std::filesystem::create_directories(folder / "runs");
  ::chmod(path.c_str(), 0755);
  return path.string();
}

// An unreadable file gives an empty list, so a run that did not happen shows up as a failed
// comparison.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  return engine::Files::ReadAllLines(path).ValueOr({});
}

TEST(HitSoundMixer, RunsTheProgramTwiceWithOneArgumentPerItem) {
  engine::testing::TempFolder folder;
  const auto samples = folder / "sample folder";
  std::filesystem::create_directories(samples);
  for (const char* s : {"a.wav", "b.wav"})
    ASSERT_TRUE(engine::Files::WriteAllText(samples / s, "x", samples).Ok());
  // The second setting is the folder for the filter script. As it is given here, f.txt is still
  // there to be read after the mix.
  HitSoundMixer::Settings settings{StandIn(folder, 0, true), folder.Path().string()};
  const std::string output = (folder / "out dir" / "Song_Voices.ogg").string();
  std::filesystem::create_directories(folder / "out dir");
  engine::Status mixed =
      HitSoundMixer::MixHitSounds("/t/My Inst.ogg", kHits, output, samples.string(), 95, settings);
  ASSERT_TRUE(mixed.Ok()) << mixed.ErrorMessage();
  EXPECT_EQ(Lines(folder / "runs" / "run0.args"),
            (std::vector<std::string>{"-i", "/t/My Inst.ogg", "-i", "a.wav", "-i", "b.wav",
                                      "-filter_complex_script", (folder / "f.txt").string(), "-c:v", "-o",
                                      output + "_low.ogg", "-y"}));
  // The program runs inside the sample folder, which is why the bare names a.wav and b.wav are
  // enough as inputs.
  EXPECT_EQ(Lines(folder / "runs" / "run0.cwd"), (std::vector<std::string>{samples.string()}));
  EXPECT_EQ(Lines(folder / "runs" / "run1.args"),
            (std::vector<std::string>{"-i", output + "_low.ogg", "-af", "dynaudnorm=p=0.95:m=100:s=12:g=15",
                                      output, "-y"}));
  EXPECT_EQ(engine::Files::ReadAllText(folder / "f.txt").Value(),
            HitSoundMixer::BuildScript(kHits, 95, nullptr));
  EXPECT_FALSE(engine::Files::Exists(output + "_low.ogg")) << "the intermediate track is removed";
  EXPECT_TRUE(engine::Files::Exists(output));
}

// Without a folder of its own the script goes to a fresh folder below the data folder (an installed game's
// folder is not writable), which is gone after the mix, whether it worked or not.
TEST(HitSoundMixer, TheScriptOfADefaultMixLivesInAScratchFolderOfTheDataFolderUntilTheMixEnds) {
  engine::testing::TempFolder folder;
  for (const char* s : {"a.wav", "b.wav"})
    ASSERT_TRUE(engine::Files::WriteAllText(folder / s, "x", folder).Ok());
  const std::string output = (folder / "Voices.ogg").string();
  const std::filesystem::path data = engine::DataFolder::Path();
  for (int exitCode : {0, 3}) {
    SCOPED_TRACE(exitCode);
    // Clearing the records restarts the numbering, so the second pass of the loop also finds its
    // first call under run0. StandIn creates the folder again.
    std::filesystem::remove_all(folder / "runs");
    HitSoundMixer::Settings settings{StandIn(folder, exitCode, true), ""};
    const engine::Status mixed =
        HitSoundMixer::MixHitSounds("/t/i.ogg", kHits, output, folder.Path().string(), 95, settings);
    EXPECT_EQ(mixed.Ok(), exitCode == 0) << mixed.ErrorMessage();
    const std::vector<std::string> args = Lines(folder / "runs" / "run0.args");
    const auto given = std::find(args.begin(), args.end(), "-filter_complex_script");
    // The test must stop here when the option is missing, because the next line reads the argument
    // after it.
    ASSERT_NE(given, args.end());
    const std::filesystem::path script = *(given + 1);
    EXPECT_EQ(script.filename(), "f.txt");
    // The script path has the form data folder, scratch folder, f.txt, so two steps up lead to the
    // data folder.
    EXPECT_EQ(script.parent_path().parent_path(), data);
    EXPECT_TRUE(script.parent_path().filename().string().starts_with("hit-sounds-")) << script;
    // The copy is read because the scratch folder is gone by now, after a failed mix as well.
    EXPECT_EQ(engine::Files::ReadAllText(folder / "runs" / "script0.txt").ValueOr(""),
              HitSoundMixer::BuildScript(kHits, 95, nullptr))
        << "the program read the script";
    EXPECT_FALSE(std::filesystem::exists(script.parent_path())) << "removed after the mix";
  }
}

TEST(HitSoundMixer, FailuresAreReported) {
  engine::testing::TempFolder folder;
  for (const char* s : {"a.wav", "b.wav"})
    ASSERT_TRUE(engine::Files::WriteAllText(folder / s, "x", folder).Ok());
  const std::string output = (folder / "Voices.ogg").string();
  // The program writes its file and then ends with 3, so this also shows that the intermediate
  // track is removed after a failure.
  HitSoundMixer::Settings failing{StandIn(folder, 3, true), folder.Path().string()};
  engine::Status status =
      HitSoundMixer::MixHitSounds("/t/i.ogg", kHits, output, folder.Path().string(), 100, failing);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.ErrorMessage(), "hit-sound mix ended with code 3");
  EXPECT_FALSE(engine::Files::Exists(output + "_low.ogg"));

  // StandIn rewrites the same path, so from here on the settings in failing would run this new
  // script too.
  HitSoundMixer::Settings silent{StandIn(folder, 0, false), folder.Path().string()};
  status = HitSoundMixer::MixHitSounds("/t/i.ogg", kHits, output, folder.Path().string(), 100, silent);
  ASSERT_FALSE(status.Ok());
  // An exit code of 0 is not enough: the mix also fails when the program leaves no file behind.
  EXPECT_NE(status.ErrorMessage().find("wrote no"), std::string::npos);

  status =
      HitSoundMixer::MixHitSounds("/t/i.ogg", {{5, "gone.wav"}}, output, folder.Path().string(), 100, silent);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.ErrorMessage(), "hit-sound mix: the sample gone.wav is missing");

  HitSoundMixer::Settings absent{(folder / "no-program").string(), folder.Path().string()};
  EXPECT_FALSE(
      HitSoundMixer::MixHitSounds("/t/i.ogg", kHits, output, folder.Path().string(), 100, absent).Ok());
  // The program would work here, but the folder for the filter script does not exist, and that has
  // to fail the mix.
  HitSoundMixer::Settings noScript{StandIn(folder, 0, true), (folder / "none").string()};
  EXPECT_FALSE(
      HitSoundMixer::MixHitSounds("/t/i.ogg", kHits, output, folder.Path().string(), 100, noScript).Ok());
}

bool HaveFfmpeg() {
  // The command prints nothing, and a result of 0 means that the shell found the program and it
  // ran.
  return std::system("ffmpeg -version > /dev/null 2>&1") == 0;
}

// The loudest sample within +-40 ms of a time.
float PeakNear(const engine::AudioBuffer& audio, int ms) {
  float peak = 0;
  // The window is turned into frames and clamped to the track. At 48000 Hz a time of 1050 gives
  // frames 48480 up to 52320. The 64-bit factor keeps the product from overflowing, and a window
  // past the end gives a peak of 0.
  const int64_t from = std::max<int64_t>(0, (ms - 40) * int64_t{audio.frequency} / 1000);
  const int64_t to = std::min<int64_t>(audio.Frames(), (ms + 40) * int64_t{audio.frequency} / 1000);
  for (int64_t f = from; f < to; ++f) {
    // Samples are interleaved, so frame f starts at f times the channel count. The absolute value
    // is taken because a wave swings both ways.
    for (int c = 0; c < audio.channels; ++c)
      peak = std::max(peak, std::fabs(audio.samples[f * audio.channels + c]));
  }
  return peak;
}

TEST(HitSoundMixer, ARealMixIsLoudOnlyAtItsHits) {
  // The test depends on an installed program, so it is skipped where that is absent.
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  engine::testing::TempFolder folder;
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "a.wav", testing::BlipWav(), folder).Ok());
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "b.wav", testing::BlipWav(), folder).Ok());
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "inst.wav", testing::SilentWav(3000), folder).Ok());
  const std::string output = (folder / "Voices.ogg").string();
  HitSoundMixer::Settings settings{"ffmpeg", folder.Path().string()};
  engine::Status mixed = HitSoundMixer::MixHitSounds((folder / "inst.wav").string(), kHits, output,
                                                     folder.Path().string(), 100, settings);
  ASSERT_TRUE(mixed.Ok()) << mixed.ErrorMessage();
  auto bytes = engine::Files::ReadAllBytes(output);
  ASSERT_TRUE(bytes.Ok());
  // The format is detected from the bytes, so the .ogg name alone would not pass.
  EXPECT_EQ(engine::DetectAudioFormat(bytes.Value()), engine::AudioFileFormat::Ogg);
  auto audio = engine::DecodeAudio(bytes.Value());
  ASSERT_TRUE(audio.Ok()) << audio.ErrorMessage();
  // The loudness pass still ramps up over the first hit; around the hits the track is silent.
  for (int hit : {1000, 1500, 2250}) EXPECT_GT(PeakNear(audio.Value(), hit + 50), 0.002f) << hit;
  // The quiet times lie at least 250 ms from a hit, well outside the 40 ms window. The limit is
  // above zero because lossy encoding can leave faint noise in silence.
  for (int quiet : {300, 700, 1250, 1900, 2700}) EXPECT_LT(PeakNear(audio.Value(), quiet), 0.0005f) << quiet;
  EXPECT_FALSE(engine::Files::Exists(output + "_low.ogg"));

  // No c.wav was written to the folder, so the mix has to fail with the real program as well.
  engine::Status missing = HitSoundMixer::MixHitSounds((folder / "inst.wav").string(), {{100, "c.wav"}},
                                                       output, folder.Path().string(), 100, settings);
  EXPECT_FALSE(missing.Ok());
}

}  // namespace
}  // namespace tapline
