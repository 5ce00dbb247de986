#include "engine/io/byte_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

// What a reader gives: pieces of odd sizes read through, then a seek back and one past the end.
std::vector<uint8_t> ReadThrough(ByteReader& reader) {
  std::vector<uint8_t> all;
  std::vector<uint8_t> piece(777);
  for (size_t got; (got = reader.Read(piece.data(), piece.size())) > 0;)
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
  return all;
}

// Memory and a file on disk read alike, piece by piece and after seeks; a file's fingerprint, taken from
// anywhere in it, is that of its bytes whole, as is one taken piece by piece.
TEST(ByteReaderTest, MemoryAndFilesReadTheSameBytes) {
  TempFolder temp;
  const std::vector<uint8_t> bytes = Pattern(200000);  // more than one piece of the fingerprint's read
  ASSERT_TRUE(Files::WriteAllBytes(temp / "data.bin", bytes, temp).Ok());
  auto file = FileReader::Open(temp / "data.bin");
  ASSERT_TRUE(file.Ok()) << file.ErrorMessage();
  MemoryReader memory(bytes);
  for (ByteReader* reader :
       {static_cast<ByteReader*>(file.Value().get()), static_cast<ByteReader*>(&memory)}) {
    EXPECT_EQ(reader->Size(), bytes.size());
    EXPECT_EQ(reader->Position(), 0u);
    EXPECT_EQ(ReadThrough(*reader), bytes);
    ASSERT_TRUE(reader->Seek(150000));
    uint8_t four[4];
    ASSERT_EQ(reader->Read(four, 4), 4u);
    EXPECT_EQ(std::vector<uint8_t>(four, four + 4),
              std::vector<uint8_t>(bytes.begin() + 150000, bytes.begin() + 150004));
    EXPECT_EQ(reader->Position(), 150004u);
    EXPECT_FALSE(reader->Seek(bytes.size() + 1));
    EXPECT_EQ(reader->Position(), 150004u) << "a refused seek leaves it";
    ASSERT_TRUE(reader->Seek(bytes.size()));
    EXPECT_EQ(reader->Read(four, 4), 0u);
    EXPECT_TRUE(reader->Failure().empty());
  }
  ASSERT_TRUE(file.Value()->Seek(1234));
  auto fingerprint = file.Value()->TakeFingerprint();
  ASSERT_TRUE(fingerprint.Ok()) << fingerprint.ErrorMessage();
  EXPECT_EQ(fingerprint.Value(), FileFingerprint::Of(bytes));
  EXPECT_EQ(file.Value()->Position(), 1234u) << "back where it was";
  // Cuts inside and between the hash's eights alike.
  for (const std::vector<size_t>& cuts :
       std::vector<std::vector<size_t>>{{1000}, {1}, {7}, {1001}, {3, 11, 12, 65540}, {bytes.size() - 1}}) {
    FileFingerprint pieces;
    size_t from = 0;
    for (const size_t cut : cuts) {
      pieces.Add(std::span<const uint8_t>(bytes).subspan(from, cut - from));
      from = cut;
    }
    pieces.Add(std::span<const uint8_t>(bytes).subspan(from));
    EXPECT_EQ(pieces, FileFingerprint::Of(bytes)) << "first cut at " << cuts.front();
  }
}

// Reopening checks the file is the one first read: a change of one byte, of its length, or its loss
// fails, naming the file; the same file again opens.
TEST(ByteReaderTest, AReopenedFileMustBeTheOneFirstRead) {
  TempFolder temp;
  const std::vector<uint8_t> bytes = Pattern(70000);
  const FileFingerprint first = FileFingerprint::Of(bytes);
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> change;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"the same", [](const std::filesystem::path&) {}, true},
      {"one byte changed",
       [&](const std::filesystem::path& path) {
         std::vector<uint8_t> changed = bytes;
         changed[65000] ^= 1;
         ASSERT_TRUE(Files::WriteAllBytes(path, changed, path.parent_path()).Ok());
       },
       false},
      {"cut short", [](const std::filesystem::path& path) { std::filesystem::resize_file(path, 50000); },
       false},
      {"gone", [](const std::filesystem::path& path) { std::filesystem::remove(path); }, false},
      {"a folder in its place",
       [](const std::filesystem::path& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = temp / (c.name + ".bin");
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes, path.parent_path()).Ok());
    c.change(path);
    auto reopened = FileReader::Reopen(path, first);
    ASSERT_EQ(reopened.Ok(), c.opens) << (reopened.Ok() ? std::string() : reopened.ErrorMessage());
    if (reopened.Ok())
      EXPECT_EQ(ReadThrough(*reopened.Value()), bytes);
    else
      EXPECT_NE(reopened.ErrorMessage().find(path.string()), std::string::npos) << reopened.ErrorMessage();
  }
}

// A file cut shorter while open reads short, and says so rather than passing for a shorter file.
TEST(ByteReaderTest, AFileCutWhileOpenReadsShortWithAFailure) {
  TempFolder temp;
  const std::vector<uint8_t> bytes = Pattern(100000);
  ASSERT_TRUE(Files::WriteAllBytes(temp / "data.bin", bytes, temp).Ok());
  auto file = FileReader::Open(temp / "data.bin");
  ASSERT_TRUE(file.Ok()) << file.ErrorMessage();
  std::filesystem::resize_file(temp / "data.bin", 60000);
  ByteReader& reader = *file.Value();
  ASSERT_TRUE(reader.Seek(50000));
  std::vector<uint8_t> piece(20000);
  EXPECT_EQ(reader.Read(piece.data(), piece.size()), 10000u);
  EXPECT_NE(reader.Failure().find("cut short"), std::string::npos) << reader.Failure();
}

}  // namespace
}  // namespace engine
