#include "game/catalogue/song_catalogue_reader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/value_type.h"
#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"

namespace tapline {

namespace {

// The fields of a song record that name pictures: they load through the asset registry, which only the
// main thread may use.
constexpr const char* kPictureFields[] = {"myCharacterIcon", "opCharacterIcon", "modIcon"};

}  // namespace

SongCatalogueReader::SongCatalogueReader(std::string text)
    : worker_(std::async(std::launch::async, &SongCatalogueReader::Parse, std::move(text))) {}

SongCatalogueReader::~SongCatalogueReader() {
  if (worker_.valid()) worker_.wait();
}

engine::Result<SongCatalogueReader::Parsed> SongCatalogueReader::Parse(std::string text) {
  engine::Result<nlohmann::json> document = engine::ParseJson(text);
  std::string().swap(text);
  if (!document) return engine::Error{document.ErrorMessage()};
  Parsed parsed;
  parsed.rest = std::move(document).Value();
  if (!parsed.rest.is_object()) return engine::Error{"expected a JSON object"};
  auto list = parsed.rest.find("listSong");
  if (list == parsed.rest.end() || list->is_null()) return parsed;
  if (!list->is_array()) return engine::Error{"field 'listSong' of SongData: expected an array"};
  nlohmann::json songs = std::move(*list);
  parsed.rest.erase(list);
  parsed.songs.reserve(songs.size());
  parsed.pictures.reserve(songs.size());
  const engine::RecordType& record = engine::RecordFields<Song>::Get();
  for (size_t i = 0; i < songs.size(); ++i) {
    nlohmann::json& entry = songs[i];
    if (!entry.is_object())
      return engine::Error{"field 'listSong[" + std::to_string(i) + "]' of SongData: expected an object"};
    nlohmann::json pictures;
    for (const char* field : kPictureFields)
      if (auto found = entry.find(field); found != entry.end()) {
        pictures[field] = std::move(*found);
        entry.erase(found);
      }
    auto song = std::make_shared<Song>();
    if (engine::Status read =
            engine::ReadJsonRecord(entry, record, song.get(), {}, engine::UnknownKeys::Warn);
        !read)
      return engine::Error{"field 'listSong[" + std::to_string(i) + "]' of SongData: " + read.ErrorMessage()};
    entry = nullptr;  // the tree shrinks as the records grow
    parsed.songs.push_back(std::move(song));
    parsed.pictures.push_back(std::move(pictures));
  }
  return parsed;
}

bool SongCatalogueReader::Step() {
  if (done_) return true;
  if (!parsed_) {
    if (worker_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    engine::Result<Parsed> parsed = worker_.get();
    if (!parsed) {
      error_ = engine::Error{parsed.ErrorMessage()};
      return done_ = true;
    }
    parsed_ = std::move(parsed).Value();
    engine::Result<std::unique_ptr<engine::DataAsset>> asset = engine::DataAssets::FromJson(parsed_->rest);
    parsed_->rest = nullptr;
    if (!asset) {
      error_ = engine::Error{asset.ErrorMessage()};
      return done_ = true;
    }
    catalogue_.reset(dynamic_cast<SongData*>(asset.Value().get()));
    if (!catalogue_) {
      error_ = engine::Error{"the document is no SongData"};
      return done_ = true;
    }
    asset.Value().release();
    return false;  // the pictures start on the next frame
  }
  const engine::RecordType& record = engine::RecordFields<Song>::Get();
  const size_t end = std::min(parsed_->songs.size(), resolved_ + kSongsPerStep);
  for (; resolved_ < end; ++resolved_) {
    nlohmann::json& pictures = parsed_->pictures[resolved_];
    if (pictures.is_null()) continue;
    if (engine::Status read = engine::ReadJsonRecord(pictures, record, parsed_->songs[resolved_].get());
        !read) {
      error_ = engine::Error{"field 'listSong[" + std::to_string(resolved_) +
                             "]' of SongData: " + read.ErrorMessage()};
      return done_ = true;
    }
    pictures = nullptr;
  }
  if (resolved_ < parsed_->songs.size()) return false;
  catalogue_->listSong = std::move(parsed_->songs);
  parsed_.reset();
  return done_ = true;
}

void SongCatalogueReader::StepToEnd() {
  if (worker_.valid()) worker_.wait();
  while (!Step()) {
  }
}

engine::Result<std::unique_ptr<SongData>> SongCatalogueReader::Take() {
  if (error_) return *error_;
  if (!done_ || !catalogue_) return engine::Error{"the catalogue is not read yet"};
  return std::move(catalogue_);
}

}  // namespace tapline
