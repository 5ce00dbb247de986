#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/catalogue/song.h"
#include "game/catalogue/song_data.h"

namespace tapline {

// Reads a catalogue document (the JSON of a SongData) without holding up frames: a worker thread parses
// the text and reads every song record, leaving out the songs' picture references, which load through
// the main thread's asset registry; the frame thread then makes the catalogue and resolves those
// references a slice of songs per Step. The result reads as DataAssets::FromJson would read the text.
class SongCatalogueReader {
 public:
  // Songs whose picture references one Step resolves.
  static constexpr size_t kSongsPerStep = 5000;
  // Below this size a document reads whole within one frame; CatalogueIsSmall tells callers so.
  static constexpr size_t kSmallBytes = size_t{256} << 10;
  static bool CatalogueIsSmall(size_t bytes) { return bytes < kSmallBytes; }

  // Starts the worker on the text.
  explicit SongCatalogueReader(std::string text);
  // Waits for the worker.
  ~SongCatalogueReader();
  SongCatalogueReader(const SongCatalogueReader&) = delete;
  SongCatalogueReader& operator=(const SongCatalogueReader&) = delete;

  // One slice of the frame thread's part; true once the catalogue is read or has failed.
  bool Step();
  // Waits for the worker and does every slice now: for a document that CatalogueIsSmall.
  void StepToEnd();
  // Once Step said true: the catalogue, or why the document is no catalogue.
  engine::Result<std::unique_ptr<SongData>> Take();

 private:
  // What the worker hands over: the document without its songs, the songs, and the picture references
  // each song left for the frame thread (null where it had none).
  struct Parsed {
    nlohmann::json rest;
    std::vector<SongPtr> songs;
    std::vector<nlohmann::json> pictures;
  };
  static engine::Result<Parsed> Parse(std::string text);

  std::future<engine::Result<Parsed>> worker_;
  std::optional<Parsed> parsed_;
  std::unique_ptr<SongData> catalogue_;
  size_t resolved_ = 0;
  std::optional<engine::Error> error_;
  bool done_ = false;
};

}  // namespace tapline
