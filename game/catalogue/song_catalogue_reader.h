#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "game/catalogue/song_data.h"

namespace tapline {

// Reads a catalogue document (the JSON of a SongData) without holding up frames: a worker thread parses
// the text and reads it as DataAssets::FromJson does, with its references to assets deferred, as those
// load through the main thread's asset registry; the frame thread then resolves those references a slice
// per Step.
class SongCatalogueReader {
 public:
  // Asset references one Step resolves.
  static constexpr size_t kReferencesPerStep = 5000;
  // Songs a frame's share of the work on a read catalogue takes (its checks, its sweeps).
  static constexpr size_t kSongsPerStep = 5000;
  // Below this size a document reads whole within one frame; CatalogueIsSmall tells callers so.
  static constexpr size_t kSmallBytes = size_t{256} << 10;
  static bool CatalogueIsSmall(size_t bytes) { return bytes < kSmallBytes; }
  // What a catalogue document may hold at most, built in or downloaded: tens of thousands of songs of
  // about 500 bytes each.
  static constexpr size_t kMaxBytes = size_t{32} << 20;

  // A check of the read catalogue, run on the worker before the references resolve.
  using Check = std::function<engine::Status(const SongData& catalogue)>;

  // Starts the worker on the text.
  explicit SongCatalogueReader(std::string text, Check check = {});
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
  // Once Step said true for a catalogue: what the check said of it.
  const engine::Status& Checked() const { return checked_; }

 private:
  // A Ref field of the catalogue left null on the worker, and the asset it names.
  struct Deferred {
    const engine::ValueType* type;
    void* field;
    std::string path;
  };
  struct Parsed {
    std::unique_ptr<SongData> catalogue;
    std::vector<Deferred> references;
    engine::Status checked = engine::OkStatus();
  };
  static engine::Result<Parsed> Parse(std::string text, const Check& check);

  std::future<engine::Result<Parsed>> worker_;
  std::optional<Parsed> parsed_;
  size_t resolved_ = 0;
  engine::Status checked_ = engine::OkStatus();
  std::optional<engine::Error> error_;
  bool done_ = false;
};

}  // namespace tapline
