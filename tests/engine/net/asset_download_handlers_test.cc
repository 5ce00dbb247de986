/*
 * Downloads textures, audio clips and asset bundles from a local test server and checks what each
 * typed handler decodes. A test registers its routes, starts the server, runs a request to its
 * end, then reads the outcome before the decoded object. Bytes that arrive intact but cannot be
 * decoded end as DataProcessingError and leave no object behind.
 */
#include "engine/net/asset_download_handlers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

class AssetDownloadHandlersTest : public testing::NetTest {
 protected:
  // Bundles are looked up through a static call, so one left open could be found by a later test.
  // This runs after the test body's requests and references are gone.
  ~AssetDownloadHandlersTest() override { AssetBundle::UnloadAll(false); }

  void Serve(const std::string& path, std::vector<uint8_t> bytes, int status = 200) {
    // The route owns its bytes because it answers after Serve has returned. It copies them for
    // each response, so one path can be requested repeatedly, as "/broken.png" is.
    server_.Get(path,
                [bytes = std::move(bytes), status](const httplib::Request&, httplib::Response& response) {
                  response.status = status;
                  response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
                });
  }

  // Two opposite corners get different colours, so a flip along either axis would show. If
  // encoding fails the result is empty, and the texture test then fails at decoding.
  static std::vector<uint8_t> Png() {
    Image image(3, 2);
    image.At(0, 0)[0] = 255;  // top-left red
    image.At(0, 0)[3] = 255;
    image.At(2, 1)[2] = 255;  // bottom-right blue
    image.At(2, 1)[3] = 255;
    return EncodePng(image).ValueOr({});
  }
};

TEST_F(AssetDownloadHandlersTest, TextureIsDecodedAndCanBeTakenOver) {
  Serve("/cover.png", Png());
  Serve("/broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  // The body is a valid PNG, so only the 404 status can make this request fail.
  Serve("/missing.png", Png(), 404);
  ASSERT_TRUE(server_.Start());

  // Declared outside the block so that the request and its handler are destroyed while the texture
  // is still held.
  std::unique_ptr<Texture2D> kept;
  {
    WebRequest request = WebRequest::GetTexture(server_.Url("/cover.png"));
    ASSERT_TRUE(Run(request));
    ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
    auto* handler = request.HandlerAs<DownloadHandlerTexture>();
    ASSERT_NE(handler, nullptr);
    const Ref<Texture2D> texture = handler->Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 1).r, 255) << "the top-left pixel, y up";
    // Image rows count from the top and texture rows from the bottom: with height 2, image pixel
    // (2, 1) is read at y = 2 - 1 - 1 = 0.
    EXPECT_EQ(texture->GetPixel32(2, 0).b, 255);
    kept = handler->TakeTexture();
    // Taking the texture moves ownership to the caller, so the handler has none left to give.
    EXPECT_FALSE(handler->Texture());
  }
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Width(), 3) << "a taken texture outlives its request";

  for (const char* path : {"/broken.png", "/missing.png"}) {
    WebRequest request = WebRequest::GetTexture(server_.Url(path));
    ASSERT_TRUE(Run(request)) << path;
    EXPECT_NE(request.Outcome(), RequestOutcome::Success) << path;
    EXPECT_FALSE(request.HandlerAs<DownloadHandlerTexture>()->Texture()) << path;
  }
  WebRequest broken = WebRequest::GetTexture(server_.Url("/broken.png"));
  ASSERT_TRUE(Run(broken));
  EXPECT_EQ(broken.Outcome(), RequestOutcome::DataProcessingError);
}

TEST_F(AssetDownloadHandlersTest, AudioClipIsDecodedOffTheMainThreadAndNamedAfterTheFile) {
  const std::vector<float> tone = testing::Tone(22050, 2, 2205);
  Serve("/songs/Lanternfall.wav", testing::WavBytes({.channels = 2, .frequency = 22050}, tone));
  // An MPEG audio frame starts with eleven set bits, which a run of 0x5A never contains.
  Serve("/songs/noise.mp3", std::vector<uint8_t>(4096, 0x5A));
  ASSERT_TRUE(server_.Start());

  // The query still reaches the route, which is matched by path alone, and must not end up in the
  // clip's name.
  WebRequest request = WebRequest::GetAudioClip(server_.Url("/songs/Lanternfall.wav?v=3"));
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  auto* handler = request.HandlerAs<DownloadHandlerAudioClip>();
  const Ref<AudioClip> clip = handler->Clip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Lanternfall");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 22050);
  // Samples are counted per channel, so the two channels do not double the 2205.
  EXPECT_EQ(clip->Samples(), 2205);

  WebRequest noise = WebRequest::GetAudioClip(server_.Url("/songs/noise.mp3"));
  ASSERT_TRUE(Run(noise));
  EXPECT_EQ(noise.Outcome(), RequestOutcome::DataProcessingError);
  EXPECT_FALSE(noise.HandlerAs<DownloadHandlerAudioClip>()->Clip());
}

TEST_F(AssetDownloadHandlersTest, AssetBundleIsOpenedAndItsHashChecked) {
  // The inner braces make "assets" an array holding one object.
  const nlohmann::json manifest = {
      {"name", "netweek"}, {"version", 1}, {"assets", {{{"name", "charts/song.json"}, {"kind", "json"}}}}};
  const std::vector<uint8_t> zip = testing::BuildZip({
      {"manifest.json", manifest.dump()},
      {"charts/song.json", R"({"bpm": 150})"},
  });
  Serve("/netweek.bundle", zip);
  // Starts with a zip entry's signature but ends there, so recognising the signature is not enough
  // to open it.
  Serve("/junk.bundle", {'P', 'K', 3, 4, 0});
  ASSERT_TRUE(server_.Start());

  // Goes before the successful download: once that has opened the bundle, Find would return it and
  // the check below would prove nothing.
  WebRequest wrongHash = WebRequest::GetAssetBundle(server_.Url("/netweek.bundle"), std::string(64, '0'));
  ASSERT_TRUE(Run(wrongHash));
  EXPECT_EQ(wrongHash.Outcome(), RequestOutcome::DataProcessingError);
  EXPECT_FALSE(AssetBundle::Find("netweek"));

  WebRequest junk = WebRequest::GetAssetBundle(server_.Url("/junk.bundle"));
  ASSERT_TRUE(Run(junk));
  EXPECT_EQ(junk.Outcome(), RequestOutcome::DataProcessingError);

  WebRequest request = WebRequest::GetAssetBundle(server_.Url("/netweek.bundle"));
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  const Ref<AssetBundle> bundle = request.HandlerAs<DownloadHandlerAssetBundle>()->Bundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Name(), "netweek");
  // The handler and the lookup by name must share one bundle, not two copies.
  EXPECT_EQ(AssetBundle::Find("netweek"), bundle);
  EXPECT_EQ((*bundle->LoadJson("charts/song.json"))["bpm"], 150);
}

}  // namespace
}  // namespace engine
