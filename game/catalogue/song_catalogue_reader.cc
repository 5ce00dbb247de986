/*
 * Splits the reading of a song catalogue between a worker and the frame thread. Parse runs on the
 * worker and yields the catalogue with a list of its unresolved asset references; Step polls for
 * that result, then resolves the list in slices. Take hands the catalogue over once Step has
 * returned true without an error.
 */
#include "game/catalogue/song_catalogue_reader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"

namespace tapline {

SongCatalogueReader::SongCatalogueReader(std::string text, Check check)
    : worker_(std::async(std::launch::async, [text = std::move(text), check = std::move(check)]() mutable {
        return Parse(std::move(text), check);
      })) {}

SongCatalogueReader::~SongCatalogueReader() {
  if (worker_.valid()) worker_.wait();
}

engine::Result<SongCatalogueReader::Parsed> SongCatalogueReader::Parse(std::string text, const Check& check) {
  Parsed parsed;
  engine::JsonRefs refs;
  refs.deferAsset = [&](const engine::ValueType& type, void* field, std::string path) {
    parsed.references.push_back({&type, field, std::move(path)});
  };
  engine::Result<std::unique_ptr<engine::DataAsset>> asset =
      [&]() -> engine::Result<std::unique_ptr<engine::DataAsset>> {
    // The text and the tree are freed here, on the worker, as soon as they are read.
    engine::Result<nlohmann::json> document = engine::ParseJson(text);
    // Swapping with a temporary gives the buffer back now; clear() could keep its capacity while
    // the tree is turned into records.
    std::string().swap(text);
    if (!document) return engine::Error{document.ErrorMessage()};
    return engine::DataAssets::FromJson(document.Value(), refs);
  }();
  if (!asset) return engine::Error{asset.ErrorMessage()};
  // After a successful cast both pointers own the object until release() below; after a failed one
  // asset still owns and frees it.
  parsed.catalogue.reset(dynamic_cast<SongData*>(asset.Value().get()));
  if (!parsed.catalogue) return engine::Error{"the document is no SongData"};
  asset.Value().release();
  if (check) parsed.checked = check(*parsed.catalogue);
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
    // Moving Parsed leaves the SongData where it is on the heap, so the deferred field pointers
    // stay valid.
    parsed_ = std::move(parsed).Value();
    checked_ = parsed_->checked;
    return false;  // the references start on the next frame
  }
  std::vector<Deferred>& references = parsed_->references;
  // With 12000 references, three calls end at 5000, 10000 and 12000, and the third returns true.
  const size_t end = std::min(references.size(), resolved_ + kReferencesPerStep);
  for (; resolved_ < end; ++resolved_) {
    const Deferred& reference = references[resolved_];
    if (engine::Status read = engine::ResolveAssetRef(*reference.type, reference.field, reference.path);
        !read) {
      error_ = engine::Error{read.ErrorMessage()};
      return done_ = true;
    }
  }
  return done_ = resolved_ == references.size();
}

void SongCatalogueReader::StepToEnd() {
  if (worker_.valid()) worker_.wait();
  while (!Step()) {
  }
}

engine::Result<std::unique_ptr<SongData>> SongCatalogueReader::Take() {
  if (error_) return *error_;
  // A second Take ends here too, as the first moved the catalogue out.
  if (!done_ || !parsed_ || !parsed_->catalogue) return engine::Error{"the catalogue is not read yet"};
  return std::move(parsed_->catalogue);
}

}  // namespace tapline
