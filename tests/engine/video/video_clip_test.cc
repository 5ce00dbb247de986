/*
 * Covers a clip from writing to decoding: WriteVideoClip packs PNG frames and an optional Ogg
 * track into a zip, and VideoClip opens such bytes, a file or a named resource. Opening checks the
 * archive, its clip.json and the presence of the frames, while pictures and audio are decoded on
 * request. The tests therefore look for some failures at opening and for others at Frame or
 * AudioTrack. Tables pair each bad input with a fragment of the message, which shows that it was
 * refused for the intended reason.
 */
#include "engine/video/video_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/video/video_clip_writer.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace engine {
namespace {

using testing::ClipBytes;
using testing::FrameColor;
using testing::SolidPng;

// The image stores four bytes per pixel in the order red, green, blue, alpha, matching the order
// in which Color32 is filled.
Color32 PixelOf(const Image& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(VideoClipTest, AWrittenClipOpensWithItsInfoAndDecodesFramesByIndex) {
  auto clip =
      VideoClip::FromBytes("intro", ClipBytes({.frames = 5, .frameRate = 10, .width = 8, .height = 6}));
  ASSERT_TRUE(clip) << clip.ErrorMessage();
  const VideoClip& c = *clip.Value();
  EXPECT_EQ(c.Name(), "intro");
  EXPECT_EQ(c.FrameRate(), 10);
  EXPECT_EQ(c.Width(), 8);
  EXPECT_EQ(c.Height(), 6);
  EXPECT_EQ(c.FrameCount(), 5);
  // Five frames at 10 per second last 0.5 s.
  EXPECT_DOUBLE_EQ(c.Length(), 0.5);
  EXPECT_FALSE(c.HasAudio());

  // The order jumps back and forth, so a decoder that could only move forward would fail.
  for (int i : {3, 0, 4}) {
    auto frame = c.Frame(i);
    ASSERT_TRUE(frame) << frame.ErrorMessage();
    // (7, 5) is the last pixel of an 8x6 picture, so a frame decoded only in part would show here.
    EXPECT_EQ(PixelOf(*frame.Value(), 7, 5), FrameColor(i)) << "frame " << i;
  }
  // Comparing addresses tells a cached picture from an equal one that was decoded again.
  EXPECT_EQ(c.Frame(3).Value().get(), c.Frame(3).Value().get())
      << "a frame asked for again comes from the cache";
  EXPECT_FALSE(c.Frame(5));
  EXPECT_FALSE(c.Frame(-1));
}

TEST(VideoClipTest, TheAudioTrackBecomesAClipOnFirstUse) {
  auto withTrack = VideoClip::FromBytes("song", ClipBytes({.audioSeconds = 0.5}));
  ASSERT_TRUE(withTrack) << withTrack.ErrorMessage();
  ASSERT_TRUE(withTrack.Value()->HasAudio());
  auto track = withTrack.Value()->AudioTrack();
  ASSERT_TRUE(track) << track.ErrorMessage();
  EXPECT_EQ(track.Value()->Frequency(), testing::kTrackRate);
  // The tolerance of 0.01 s leaves room for the length to change slightly in encoding.
  EXPECT_NEAR(track.Value()->Length(), 0.5, 0.01);
  EXPECT_EQ(withTrack.Value()->AudioTrack().Value(), track.Value()) << "decoded once, kept by the clip";

  // The default shape has no audio, and asking such a clip for its track is an error rather than
  // an empty track.
  auto silent = VideoClip::FromBytes("silent", ClipBytes());
  ASSERT_TRUE(silent);
  EXPECT_FALSE(silent.Value()->AudioTrack());
}

TEST(VideoClipTest, FilesOpenByPathAndAreNamedAfterTheirStem) {
  testing::TempFolder folder;
  const auto path = testing::WriteClipFile(folder / "Opening Movie.zip");
  auto clip = VideoClip::FromFile(path);
  ASSERT_TRUE(clip) << clip.ErrorMessage();
  EXPECT_EQ(clip.Value()->Name(), "Opening Movie");

  EXPECT_FALSE(VideoClip::FromFile(folder / "missing.zip"));
  VideoClipLimits small;
  // The cap applies to the size of the whole archive, and the same path opened fine above, so the
  // cap alone causes this refusal.
  small.maxFileBytes = 100;
  auto tooBig = VideoClip::FromFile(path, small);
  ASSERT_FALSE(tooBig);
  EXPECT_NE(tooBig.ErrorMessage().find("more than the 100"), std::string::npos) << tooBig.ErrorMessage();
}

TEST(VideoClipTest, ResourcesLoadClipsByName) {
  testing::TempFolder root;
  ASSERT_TRUE(Files::CreateDirectories(root / "Video", root).Ok());
  testing::WriteClipFile(root / "Video/sign.clip", {.frames = 4, .frameRate = 8});
  // This file shares the stem "sign" with the clip, so a lookup by stem has to choose by the
  // requested type.
  ASSERT_TRUE(Files::WriteAllText(root / "Video/sign.png", "a picture, not a clip", root).Ok());
  ASSERT_TRUE(Files::WriteAllText(root / "Video/broken.clip", "not a clip", root).Ok());
  Resources::SetRoot(root.Path());
  // Resources learns how to load a VideoClip here, so this comes before the first Load.
  VideoClip::RegisterResourceLoader();

  Ref<VideoClip> clip = Resources::Load<VideoClip>("Video/sign");
  ASSERT_TRUE(clip) << "the stem finds the clip archive beside other files";
  EXPECT_EQ(clip->Name(), "sign");
  EXPECT_EQ(clip->FrameCount(), 4);
  EXPECT_TRUE(clip->Frame(3));
  // The stem and the full file name lead to the same cached object.
  EXPECT_EQ(Resources::Load<VideoClip>("Video/sign.clip"), clip) << "loaded once";
  {
    // Load reports failure with a null result, so the reason has to be looked for in the log. The
    // second name climbs out of the root with ".." and yields nothing, although a clip called sign
    // exists below the root.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<VideoClip>("Video/broken"));
    EXPECT_FALSE(Resources::Load<VideoClip>("../Video/sign"));
    EXPECT_TRUE(log.Contains("broken.clip", LogLevel::kWarning));
  }
  // The root is static state that outlives this test, and the temporary folder is about to go.
  Resources::SetRoot({});
}

TEST(VideoClipTest, TheWriterRefusesWhatWouldNotPlay) {
  const auto png = SolidPng(FrameColor(0), 8, 6);
  // The JPEG holds the same picture at the same size, so only its format can be the reason for
  // refusal.
  const auto jpeg = EncodeJpeg(DecodeImage(png).Value()).Value();
  // 4410 samples at 44100 per second make 0.1 s of valid WAV sound, which is refused for its
  // container, not for damage.
  const auto wav = testing::WavBytes({}, testing::Tone(44100, 1, 4410));
  VideoClipLimits twoFrames;
  twoFrames.maxFrames = 2;
  struct Case {
    const char* name;
    VideoClipContents contents;
    VideoClipLimits limits;
    const char* fragment;
  };
  // The contents are given as frame rate, frames, audio. The frame of 6x8 has as many pixels as
  // one of 8x6, so width and height must be compared separately. The damaged PNG keeps 40 bytes:
  // the 8-byte signature and the 25-byte header chunk survive, but the picture data does not.
  const Case cases[] = {
      {"no frames", {30, {}, {}}, {}, "at least one frame"},
      {"zero rate", {0, {png}, {}}, {}, "frame rate"},
      {"rate not a number", {std::nan(""), {png}, {}}, {}, "frame rate"},
      {"rate over the cap", {1000, {png}, {}}, {}, "frame rate"},
      {"sizes differ", {30, {png, SolidPng(FrameColor(1), 6, 8)}, {}}, {}, "frame 1 is 6x8"},
      {"a JPEG frame", {30, {png, jpeg}, {}}, {}, "frame 1 is not a PNG"},
      {"a damaged frame", {30, {std::vector<uint8_t>(png.begin(), png.begin() + 40)}, {}}, {}, "frame 0"},
      {"audio not Ogg", {30, {png}, wav}, {}, "Ogg Vorbis"},
      {"too many frames", {30, {png, png, png}, {}}, twoFrames, "more than the 2"},
  };
  for (const Case& c : cases) {
    auto written = WriteVideoClip(c.contents, c.limits);
    ASSERT_FALSE(written) << c.name;
    EXPECT_NE(written.ErrorMessage().find(c.fragment), std::string::npos)
        << c.name << ": " << written.ErrorMessage();
  }
}

TEST(VideoClipTest, OpeningRefusesDamagedArchivesAndInfoOutsideTheCaps) {
  const std::string png = Text(SolidPng(FrameColor(0), 8, 6));
  auto info = [](const std::string& json) { return testing::ZipEntry{"clip.json", json}; };
  const std::string good = R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 1})";
  // The caps are set just under the bad cases: a width of 17 against 16 and a count of 4 against
  // 3.
  VideoClipLimits tight;
  tight.maxFrames = 3;
  tight.maxWidth = 16;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fragment;
  };
  auto zip = [](std::vector<testing::ZipEntry> entries) { return testing::BuildZip(entries); };
  // A zip keeps its directory at the end, so cutting off the second half removes it.
  std::vector<uint8_t> truncated = ClipBytes();
  truncated.resize(truncated.size() / 2);
  // Several entries hold a clip.json and no frames at all, yet expect a message about the info, so
  // the info is judged before the frames are looked up. In "a frame missing" the count of 2 calls
  // for frames 000000 and 000001, and the message names the absent one. The hostile name sits
  // beside a complete clip, and it alone makes the whole archive unacceptable.
  const Case cases[] = {
      {"no bytes", {}, "not a readable zip"},
      {"not a zip", std::vector<uint8_t>(300, 'x'), "not a readable zip"},
      {"cut short", truncated, "video: "},
      {"no info", zip({{"frames/000000.png", png}}), "no clip.json"},
      {"info not JSON", zip({info("{frameRate"), {"frames/000000.png", png}}), "clip.json"},
      {"no frame rate",
       zip({info(R"({"width": 8, "height": 6, "frameCount": 1})"), {"frames/000000.png", png}}),
       "frame rate"},
      {"wider than the cap", zip({info(R"({"frameRate": 10, "width": 17, "height": 6, "frameCount": 1})")}),
       "outside 1x1..16x"},
      {"more frames than the cap",
       zip({info(R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 4})")}), "more than the 3"},
      {"no frames", zip({info(R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 0})")}),
       "no frames"},
      {"a frame missing",
       zip({info(R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 2})"),
            {"frames/000000.png", png}}),
       "no frames/000001.png"},
      {"a hostile entry name", zip({info(good), {"frames/000000.png", png}, {"../evil", "x"}}), "refused"},
  };
  for (const Case& c : cases) {
    auto clip = VideoClip::FromBytes("bad", c.bytes, tight);
    ASSERT_FALSE(clip) << c.name;
    EXPECT_NE(clip.ErrorMessage().find(c.fragment), std::string::npos)
        << c.name << ": " << clip.ErrorMessage();
  }
  // The counterpart to the table: the same info and frame open under the same tight caps, so the
  // refusals above come from what each case changed.
  EXPECT_TRUE(VideoClip::FromBytes("good", zip({info(good), {"frames/000000.png", png}}), tight));
}

TEST(VideoClipTest, ADamagedFrameIsAnErrorWhenItIsDecoded) {
  const std::string info = R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 3})";
  // All three names exist, which is enough to open the clip. Frame 0 is sound, frame 1 is a valid
  // PNG of 4x4 instead of 8x6, and frame 2 is not a PNG.
  auto clip = VideoClip::FromBytes(
      "damaged", testing::BuildZip({{"clip.json", info},
                                    {"frames/000000.png", Text(SolidPng(FrameColor(0), 8, 6))},
                                    {"frames/000001.png", Text(SolidPng(FrameColor(1), 4, 4))},
                                    {"frames/000002.png", "not a picture"}}));
  ASSERT_TRUE(clip) << "frames are checked when decoded, not when opened";
  EXPECT_TRUE(clip.Value()->Frame(0));
  auto smaller = clip.Value()->Frame(1);
  ASSERT_FALSE(smaller);
  EXPECT_NE(smaller.ErrorMessage().find("not the clip's 8x6"), std::string::npos) << smaller.ErrorMessage();
  auto garbage = clip.Value()->Frame(2);
  ASSERT_FALSE(garbage);
  EXPECT_NE(garbage.ErrorMessage().find("frames/000002.png"), std::string::npos) << garbage.ErrorMessage();

  // The track starts with the marker of an Ogg page but holds no real page. Opening accepts it,
  // and the error comes from AudioTrack.
  auto badTrack = VideoClip::FromBytes(
      "bad track",
      testing::BuildZip({{"clip.json", R"({"frameRate": 10, "width": 8, "height": 6, "frameCount": 1})"},
                         {"frames/000000.png", Text(SolidPng(FrameColor(0), 8, 6))},
                         {"audio.ogg", "OggS but not really"}}));
  ASSERT_TRUE(badTrack);
  EXPECT_FALSE(badTrack.Value()->AudioTrack());
}

}  // namespace
}  // namespace engine
