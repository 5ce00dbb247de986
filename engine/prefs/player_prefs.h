#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/prefs/preference_store.h"

namespace engine {

// The game's preferences: ints, floats and strings by key. Reads and writes hit an in-memory cache at
// once; what changed is committed to the store in one batch when the frame loop calls EndFrame() (or on
// Save()), so a crash loses at most the current frame. A failed commit is logged and retried with the next
// frame's; nothing set is dropped. Reading a key stored as another type gives the default.
// Main thread only.
class PlayerPrefs {
 public:
  // Installs the store (null: a fresh memory store): what the old one still owes is committed to it first,
  // then the cache is filled from the new one. Without a call, a memory store is used.
  static void Use(std::unique_ptr<PreferenceStore> store);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Commits now, returning how that went; inside a OneCommit, nothing yet (Ok): its end commits.
  static Status Save();
  // Commits what is pending, then `batch` as one transaction of the store; only once the store took it do
  // the values read here change. A failure (of either commit) leaves the values read here as they were,
  // with anything pending still pending.
  static Status CommitNow(const PreferenceBatch& batch);
  // Commits what is pending, then has the store keep a copy of itself (PreferenceStore::KeepCopy).
  static Result<std::filesystem::path> KeepStoreCopy(std::string_view label, int kept);
  // The frame loop's call once per frame: commits when anything changed (not inside a OneCommit).
  static void EndFrame();

  // While one lives, Save() and EndFrame() hold their commits; the end of the outermost commits, when one
  // was held, all that was set meanwhile at once (else the frame's end does), so a kill keeps all of it or
  // none (writes that save each on their own reach the store together).
  class OneCommit {
   public:
    OneCommit();
    ~OneCommit();
    OneCommit(const OneCommit&) = delete;
    OneCommit& operator=(const OneCommit&) = delete;
  };
};

}  // namespace engine
