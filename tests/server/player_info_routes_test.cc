// The statistics rows under "/songLeaderboard" and the avatar upload, against the server as a child process.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/net/multipart_form.h"
#include "server/jpeg_check.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::WebRequest;

constexpr const char* kKey = "app_PlayerInfo1_dev1";

// The helpers post rows and avatars for one device, dev1, and read the rows back from the server's
// data instead of through a route, so a test can tell a refused write from a hidden one.
class PlayerInfoRoutesTest : public ReferenceServerTest {
 protected:
  // Runs the shared set-up first and then replaces the song limits. "a_b" allows at most 100 and
  // "solo" at most 50, which has values for one difficulty and none for the other three. The
  // bounds in the tests follow from these: 100 + 1 for a best song on "a_b", and 100 + 50 for a
  // total.
  void SetUp() override {
    ReferenceServerTest::SetUp();
    // The largest difficulty max PP bounds a best-song PP; "a_b" has it on HARD.
    server_->Data().ReplaceSongLimits(
        {{"a_b", {{{10, 1000, 40}, {10, 1000, 60}, {10, 1000, 100}, {10, 1000, 80}}}},
         {"solo", {{{10, 1000, 50}, {}, {}, {}}}}});
  }

  // The value is put into the JSON without quotes, so a test can send numbers that an integer
  // parameter could not carry, such as 20.5. Returns the status alone.
  long PostRow(const std::string& userKey, const std::string& value) {
    const std::string body = R"({"deviceId":"dev1","gamePackageId":"app","userKey":")" + userKey +
                             R"(","leaderboardKey":")" + kKey + R"(","value":)" + value + "}";
    return PostJson("/songLeaderboard/leaderboard", body, server_->Token("songLeaderboard")).StatusCode();
  }

  // userKey → value of the stored rows.
  std::map<std::string, int64_t> Rows() {
    // A map sorts by userKey, so two calls can be compared without regard to the order in which
    // the rows were stored.
    std::map<std::string, int64_t> rows;
    for (const server::PlayerInfoRow& row : server_->Data().PlayerInfoRows(kKey))
      rows[row.userKey] = row.value;
    return rows;
  }

  // An empty token sends no header at all, which differs from sending a wrong one. The form is
  // taken by value, so a case table can pass its own copy and keep it.
  WebRequest Upload(engine::MultipartForm form, const std::string& token) {
    WebRequest request = WebRequest::PostForm(server_->Url("/userAsset/avatar/file"), std::move(form));
    if (!token.empty()) {
      EXPECT_TRUE(request.SetSecretHeader("cloudToken", token, engine::HostPolicy{"localhost"}));
    }
    EXPECT_TRUE(Run(request));
    return request;
  }

  // A picture the game's own encoder made.
  static std::string Jpeg(int width = 8, int height = 8) {
    // If the encoder fails, the test is marked as failed and gets an empty text, so the value of a
    // failed result is never read.
    const engine::Result<std::vector<uint8_t>> jpeg = engine::EncodeJpeg(engine::Image(width, height));
    EXPECT_TRUE(jpeg);
    return jpeg ? std::string(jpeg.Value().begin(), jpeg.Value().end()) : std::string();
  }

  // The type changes only what the form says about the file. The name stays "avatar.jpeg" and the
  // bytes stay as given, so a wrong type can be tested with a good picture.
  static engine::MultipartForm AvatarForm(const std::string& bytes, const std::string& type = "image/jpeg") {
    engine::MultipartForm form;
    form.AddField("deviceId", "dev1");
    form.AddFile("avatar", std::vector<uint8_t>(bytes.begin(), bytes.end()), "avatar.jpeg", type);
    return form;
  }
};

TEST_F(PlayerInfoRoutesTest, RowsKeepTheirHighestValueAndReadBackAsTheBoard) {
  EXPECT_EQ(PostRow("TotalPP_", "120"), 200);
  EXPECT_EQ(PostRow("MaxPPOfSong_a_b", "101"), 200) << "the max PP's rounding up";
  EXPECT_EQ(PostRow("favoritesong_solo", "7"), 200) << "kinds ignore case";
  // A snapshot to show that a retry and a lower value, though both answered 200, leave the rows
  // untouched. A client that posts twice or late is thus not told of an error.
  const std::map<std::string, int64_t> first = Rows();
  EXPECT_EQ(PostRow("TotalPP_", "120"), 200) << "a retry";
  EXPECT_EQ(PostRow("TotalPP_", "90"), 200) << "a late lower post";
  EXPECT_EQ(Rows(), first);
  EXPECT_EQ(PostRow("TotalPP_", "130"), 200);
  EXPECT_EQ(Rows().at("TotalPP_"), 130);

  const WebRequest read = GetWithToken(std::string("/songLeaderboard/leaderboard?leaderboardKey=") + kKey,
                                       server_->Token("songLeaderboard"));
  ASSERT_EQ(read.StatusCode(), 200);
  const nlohmann::json board = nlohmann::json::parse(read.Text())["board"];
  // The rows come back with their scores falling: 130, 101 and 7. The count must be right before
  // the elements are indexed.
  ASSERT_EQ(board.size(), 3u);
  EXPECT_EQ(board[0]["playerId"], "TotalPP_");
  EXPECT_EQ(board[0]["score"], 130);
  EXPECT_EQ(board[1]["playerId"], "MaxPPOfSong_a_b");
  EXPECT_EQ(board[2]["score"], 7);
}

TEST_F(PlayerInfoRoutesTest, RowsNoPlayCanGiveAreRefusedAndStoreNothing) {
  // One valid row is stored first, so the end of the test shows both that nothing was added and
  // that this row kept its value of 10.
  ASSERT_EQ(PostRow("MaxPPOfSong_a_b", "10"), 200);
  const std::map<std::string, int64_t> before = Rows();
  // In the cases about names the value is small enough to be allowed, so it is the name that is
  // refused. A song id may itself hold "_": "MaxPPOfSong_a_b" means the song "a_b", and "a" alone
  // matches no song. The last two values lie one past their bounds, 101 and 150; the total gets no
  // extra 1 for rounding, unlike a single song.
  const struct {
    const char* userKey;
    const char* value;
  } cases[] = {
      {"BestEver_a_b", "10"},       // unknown kind
      {"TotalPP", "10"},            // no "_" at all
      {"TotalPP_a_b", "10"},        // a total names no song
      {"MaxPPOfSong_nope", "10"},   // unknown song
      {"FavoriteSong_a", "1"},      // only part of a song id
      {"MaxPPOfSong_a_b", "-1"},    // below 0
      {"MaxPPOfSong_a_b", "20.5"},  // not whole
      {"MaxPPOfSong_a_b", "102"},   // over the song's largest max PP + 1
      {"TotalPP_", "151"},          // over 100 + 50
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userKey) + " " + c.value);
    EXPECT_EQ(PostRow(c.userKey, c.value), 422);
  }
  EXPECT_EQ(PostRow("TotalPP_", "150"), 200) << "the sum itself is reachable";
  // Just the total is new compared with the snapshot, so none of the refused posts left a row or
  // raised the existing one.
  std::map<std::string, int64_t> expected = before;
  expected["TotalPP_"] = 150;
  EXPECT_EQ(Rows(), expected);
}

TEST_F(PlayerInfoRoutesTest, AnUploadedJpegIsServedBackUnderItsNewId) {
  const std::string jpeg = Jpeg();
  const WebRequest uploaded = Upload(AvatarForm(jpeg), server_->Token("userAsset"));
  ASSERT_EQ(uploaded.StatusCode(), 200) << uploaded.Text();
  const nlohmann::json reply = nlohmann::json::parse(uploaded.Text());
  EXPECT_EQ(reply["success"], true);
  const std::string id = reply["avatarId"];
  // rfind with position 0 looks for the text at the very start, which makes this a test for a
  // prefix.
  EXPECT_EQ(id.rfind("custom", 0), 0u);

  const WebRequest served = Get("/avatars/" + id + ".jpeg");
  EXPECT_EQ(served.StatusCode(), 200);
  // The picture is served byte for byte as it was sent, not encoded again.
  EXPECT_EQ(served.Text(), jpeg);
  EXPECT_EQ(served.ResponseHeader("Content-Type"), "image/jpeg");
  // The same bytes from the same device get a different reply, so the id is not derived from the
  // content.
  EXPECT_NE(Upload(AvatarForm(jpeg), server_->Token("userAsset")).Text(), uploaded.Text()) << "a new id each";
  // An unknown id, a known id with another extension, and a name with an encoded slash.
  for (const std::string& path : std::vector<std::string>{"/avatars/customnone.jpeg",
                                                          "/avatars/" + id + ".png", "/avatars/..%2Fx.jpeg"})
    EXPECT_EQ(Get(path).StatusCode(), 404) << path;
}

TEST_F(PlayerInfoRoutesTest, ADeviceKeepsOnlyItsLatestThreeAvatars) {
  const std::string jpeg = Jpeg();
  std::vector<std::string> ids;
  // Five uploads from one device, with the ids kept in the order they were made.
  for (int i = 0; i < 5; ++i) {
    const WebRequest uploaded = Upload(AvatarForm(jpeg), server_->Token("userAsset"));
    ASSERT_EQ(uploaded.StatusCode(), 200) << uploaded.Text();
    ids.push_back(nlohmann::json::parse(uploaded.Text())["avatarId"]);
  }
  // Five uploads with three kept leave the indexes 2, 3 and 4. The indexes 0 and 1 are the oldest
  // and must be gone.
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(Get("/avatars/" + ids[i] + ".jpeg").StatusCode(), i < 2 ? 404 : 200) << i;
}

TEST_F(PlayerInfoRoutesTest, UploadsWithoutTheTokenOrOfNoWholeJpegAreRefused) {
  const std::string jpeg = Jpeg();
  // A JPEG begins with the bytes FF D8 and ends with FF D9. This text has both with a web page
  // between them, so a check of the two markers alone would let it in.
  const std::string markers = std::string("\xFF\xD8", 2) + "<html>page</html>" + std::string("\xFF\xD9", 2);
  const std::string token = server_->Token("userAsset");
  // A good picture in a form without the deviceId field, so the form is what gets refused, with
  // 400 and not 422.
  engine::MultipartForm noDevice;
  noDevice.AddFile("avatar", std::vector<uint8_t>(jpeg.begin(), jpeg.end()), "a.jpeg", "image/jpeg");
  // The statuses part the reasons: 401 for the token, 400 for the form, 422 for what is no
  // acceptable picture and 413 for the size. "No end marker" drops the last byte, while "cut
  // short" joins the first half to the last two bytes and so keeps both markers. The case over the
  // cap is a broken picture as well, yet it must get 413, so size is judged before content.
  const struct {
    const char* what;
    engine::MultipartForm form;
    std::string token;
    long status;
  } cases[] = {
      {"no token", AvatarForm(jpeg), "", 401},
      {"another service's token", AvatarForm(jpeg), server_->Token("songLeaderboard"), 401},
      {"no device", noDevice, token, 400},
      {"no end marker", AvatarForm(jpeg.substr(0, jpeg.size() - 1)), token, 422},
      {"no start marker", AvatarForm("x" + jpeg), token, 422},
      {"a page between the markers", AvatarForm(markers), token, 422},
      {"a page after the picture", AvatarForm(jpeg + "<html>page</html>"), token, 422},
      {"a picture cut short", AvatarForm(jpeg.substr(0, jpeg.size() / 2) + jpeg.substr(jpeg.size() - 2)),
       token, 422},
      {"wider than an avatar can be", AvatarForm(Jpeg(server::kMaxJpegSide + 1, 1)), token, 422},
      {"another type", AvatarForm(jpeg, "image/png"), token, 422},
      {"over the cap", AvatarForm(jpeg.substr(0, 2) + std::string(200 * 1024, 'x') + jpeg.substr(3)), token,
       413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WebRequest refused = Upload(c.form, c.token);
    EXPECT_EQ(refused.StatusCode(), c.status);
    // Parsing without exceptions turns a reply that is no JSON into a discarded value, which the
    // next line reports along with the text that came.
    const nlohmann::json reply = nlohmann::json::parse(refused.Text(), nullptr, false);
    ASSERT_TRUE(reply.is_object()) << refused.Text();
    EXPECT_EQ(reply["success"], false);
  }
}

}  // namespace
}  // namespace tapline::testing
