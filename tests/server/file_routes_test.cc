/*
 * Stores a small file through the fixture and fetches it over HTTPS, checking the headers, byte
 * ranges, conditional ranges and version changes of the "/files" route. Fetch sends the request
 * with its optional range headers, and Header turns a missing response header into a text that
 * tables can expect. Most tests put the same 20-byte file first and then run a table of requests
 * against it. One test goes the other way and asks for names that must not lead to any file.
 */
#include <gtest/gtest.h>

#include "server/digest.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

class FileRoutesTest : public ReferenceServerTest {
 protected:
  // The name goes into the URL as it is, so callers can pass percent-encoded text such as "..%2F".
  // An empty range or ifRange sends no such header. Run is expected to succeed for error statuses
  // too, so a 404 comes back as a normal request for the caller to check.
  WebRequest Fetch(const std::string& name, const std::string& range = "", const std::string& ifRange = "") {
    WebRequest request(server_->Url("/files/" + name));
    if (!range.empty()) {
      EXPECT_TRUE(request.SetRequestHeader("Range", range));
    }
    if (!ifRange.empty()) {
      EXPECT_TRUE(request.SetRequestHeader("If-Range", ifRange));
    }
    EXPECT_TRUE(Run(request)) << name;
    return request;
  }

  static std::string Header(const WebRequest& request, std::string_view name) {
    return request.ResponseHeader(name).value_or("<none>");
  }
};

// The digits stand at offsets 0 to 9 and the letters at 10 to 19, so an offset can be read off the
// text: offset 15 is "f".
constexpr std::string_view kChart = "0123456789abcdefghij";  // 20 bytes

TEST_F(FileRoutesTest, AFileComesWithItsLengthTagDigestAndVersion) {
  // The returned record is kept for its updatedAt, from which the expected Last-Modified text is
  // made.
  const server::StoredFile stored = server_->PutFile("chart.json", kChart);
  WebRequest fetched = Fetch("chart.json");
  ASSERT_EQ(fetched.Outcome(), RequestOutcome::Success) << fetched.ErrorText();
  EXPECT_EQ(fetched.StatusCode(), 200);
  EXPECT_EQ(fetched.Text(), kChart);
  const httplib::Headers expected = {
      {"Content-Length", "20"},
      {"ETag", "\"" + server::Sha256Hex(kChart) + "\""},
      // The SHA-256 of these 20 bytes, worked out apart from the server.
      {"Repr-Digest", "sha-256=:a8FL3EUXp6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYsU=:"},
      {"X-File-Version", "1"},
      {"Last-Modified", server::HttpDate(stored.updatedAt)},
      {"Content-Type", "application/json"},
      {"Accept-Ranges", "bytes"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(Header(fetched, name), value) << name;

  // HEAD (which the engine's client does not send): the same headers, no body.
  httplib::SSLClient client("localhost", server_->Port());
  // This client is separate from the engine's, so it needs the server's certificate set on it
  // before it can verify the connection.
  client.set_ca_cert_path(server_->CertificateFile().c_str());
  client.enable_server_certificate_verification(true);
  const httplib::Result head = client.Head("/files/chart.json");
  ASSERT_TRUE(head) << httplib::to_string(head.error());
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
  for (const auto& [name, value] : expected) EXPECT_EQ(head->get_header_value(name), value) << name;
}

TEST_F(FileRoutesTest, RangesAnswerPartsOrRefuseWhatLiesPastTheEnd) {
  server_->PutFile("chart.json", kChart);
  const struct {
    std::string range;
    long status;
    std::string body;
    std::string contentRange;
  } cases[] = {
      {"bytes=0-4", 206, "01234", "bytes 0-4/20"},
      {"bytes=15-", 206, "fghij", "bytes 15-19/20"},
      {"bytes=-3", 206, "hij", "bytes 17-19/20"},
      {"bytes=18-400", 206, "ij", "bytes 18-19/20"},
      {"bytes=-50", 206, std::string(kChart), "bytes 0-19/20"},
      {"bytes=0-1,4-5", 200, std::string(kChart), "<none>"},  // several ranges: the whole file
      {"bytes=20-", 416, "", "bytes */20"},
      {"bytes=-0", 416, "", "bytes */20"},
  };
  for (const auto& c : cases) {
    WebRequest fetched = Fetch("chart.json", c.range);
    EXPECT_EQ(fetched.StatusCode(), c.status) << c.range;
    EXPECT_EQ(fetched.Text(), c.body) << c.range;
    EXPECT_EQ(Header(fetched, "Content-Range"), c.contentRange) << c.range;
    // The length of a partial answer is that of the part, such as 5 for "bytes=0-4", and not the
    // 20 of the file.
    if (c.status == 206) {
      EXPECT_EQ(Header(fetched, "Content-Length"), std::to_string(c.body.size())) << c.range;
    }
  }
}

TEST_F(FileRoutesTest, ARangeIsServedOnlyWhileIfRangeNamesTheCurrentVersion) {
  server_->PutFile("chart.json", kChart);
  const std::string current = "\"" + server::Sha256Hex(kChart) + "\"";
  // The range is honoured for the current tag alone. An older tag gets the whole file, so a client
  // cannot join parts of two versions. The weak form "W/" also gets the whole file, since If-Range
  // calls for a strong match.
  const struct {
    std::string ifRange;
    long status;
    std::string body;
  } cases[] = {
      {current, 206, "fghij"},
      {"\"" + server::Sha256Hex("an older chart") + "\"", 200, std::string(kChart)},
      {"W/" + current, 200, std::string(kChart)},
  };
  for (const auto& c : cases) {
    WebRequest fetched = Fetch("chart.json", "bytes=15-", c.ifRange);
    EXPECT_EQ(fetched.StatusCode(), c.status) << c.ifRange;
    EXPECT_EQ(fetched.Text(), c.body) << c.ifRange;
  }
}

TEST_F(FileRoutesTest, UnknownNamesAndPathEscapesAreNotFound) {
  server_->PutFile("chart.json", kChart);
  // %2F decodes to a slash, %5C to a backslash and %2E to a dot, so these names test the path
  // after decoding as well as before. The empty name asks for "/files/" itself.
  for (const char* name : {"missing.json", "", "..%2Fserver.db", "%2E%2E%2Fsettings.json", "..", ".hidden",
                           "chart.json%2F", "a%5C..%5Cserver.db"}) {
    WebRequest fetched = Fetch(name);
    EXPECT_EQ(fetched.StatusCode(), 404) << name;
    // An SQLite database begins with the text "SQLite format 3", so finding that word would mean a
    // database had been sent.
    EXPECT_EQ(fetched.Text().find("SQLite"), std::string::npos) << name;
  }
  // A NUL in the path is refused before any file is looked for.
  EXPECT_EQ(Fetch("chart.json%00.png").StatusCode(), 400);
  // Only the body is checked here. The test leaves open which status the address gets.
  WebRequest nested(server_->Url("/files/../settings.json"));
  ASSERT_TRUE(Run(nested));
  EXPECT_EQ(nested.Text().find("SERVICES"), std::string::npos) << "the settings file is never served";
}

TEST_F(FileRoutesTest, AChangedFileIsServedWithItsNewVersionAndTag) {
  server_->PutFile("chart.json", kChart);
  // The old tag has to be read before the second PutFile, which replaces the content under the
  // same name.
  const std::string oldTag = Header(Fetch("chart.json"), "ETag");
  server_->PutFile("chart.json", "changed");
  WebRequest fetched = Fetch("chart.json");
  EXPECT_EQ(fetched.Text(), "changed");
  // The version counts the puts of one name: 1 after the first, as the first test shows, and 2
  // after this one.
  EXPECT_EQ(Header(fetched, "X-File-Version"), "2");
  EXPECT_NE(Header(fetched, "ETag"), oldTag);
}

}  // namespace
}  // namespace tapline::testing
