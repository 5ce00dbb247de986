/*
 * Reads, writes and deletes files, either at once or as routines that wait for an asynchronous
 * operation over several steps. A routine hands its outcome to the caller as the last value it
 * yields, after empty or waiting yields. Both ways of writing make sure the target folder exists
 * before they touch the file.
 */
#include "game/storage/file_storage.h"

#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/debug_logger.h"

namespace tapline {
namespace {

// Creates the file's folder when it is missing, telling the debug log.
engine::Status EnsureFolderOf(const std::filesystem::path& path) {
  std::error_code error;
  // Made absolute first because a bare name such as "a.txt" has an empty parent path, which would
  // skip the folder check.
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (error) return engine::Error{"cannot make " + path.string() + " absolute: " + error.message()};
  if (folder.empty() || engine::Files::DirectoryExists(folder)) return engine::OkStatus();
  DebugLogger::Log("Create directory: " + folder.string());
  return engine::Files::CreateDirectories(folder, engine::DataFolder::Path());
}

// Failures also go to the error log, so that a caller that ignores the outcome still leaves a trace.
FileWriteResult WriteOutcome(const std::string* error) {
  // A null `error` means success; otherwise its text is copied, so the pointer need not outlive
  // the call.
  FileWriteResult outcome;
  outcome.success = error == nullptr;
  if (error) {
    outcome.error = *error;
    engine::Log::Error(*error);
  }
  return outcome;
}

// Unlike WriteOutcome this logs nothing, so a read failure is visible only in the outcome's
// `error`.
FileReadResult ReadOutcome(const engine::Result<std::vector<uint8_t>>& read) {
  FileReadResult outcome;
  outcome.success = read.Ok();
  if (read) {
    outcome.bytes = read.Value();
  } else {
    outcome.error = read.ErrorMessage();
  }
  return outcome;
}

// The parameters are taken by value because the routine resumes after its caller has moved on,
// when references to the caller's objects could dangle.
engine::Routine WriteBytesRoutine(std::filesystem::path path, std::vector<uint8_t> bytes) {
  DebugLogger::Log(path.string());
  const engine::Status folder = EnsureFolderOf(path);
  if (!folder) {
    // A folder failure is yielded as an ordinary outcome, so the caller handles it like a failed
    // write, and no write is started.
    co_yield engine::Yield::Value(WriteOutcome(&folder.ErrorMessage()));
    co_return;
  }
  const std::shared_ptr<engine::AsyncFileOperation> write =
      engine::Files::WriteAllBytesAsync(path, std::move(bytes), engine::DataFolder::Path());
  while (!write->IsDone()) co_yield engine::Wait::FixedStep();
  // Fetched only once the operation is done. The reference stays valid because `write` keeps the
  // operation, and the result inside it, alive.
  const engine::Result<std::vector<uint8_t>>& written = write->GetResult();
  co_yield engine::Yield::Value(WriteOutcome(written ? nullptr : &written.ErrorMessage()));
}

// Waits with plain yields, whereas the write routine waits on fixed steps.
engine::Routine ReadBytesRoutine(std::filesystem::path path) {
  const std::shared_ptr<engine::AsyncFileOperation> read = engine::Files::ReadAllBytesAsync(path);
  while (!read->IsDone()) co_yield engine::YieldValue();
  co_yield engine::Yield::Value(ReadOutcome(read->GetResult()));
}

}  // namespace

engine::Routine FileStorage::WriteBytes(std::filesystem::path path, std::vector<uint8_t> bytes) {
  return WriteBytesRoutine(std::move(path), std::move(bytes));
}

// A file that is already absent counts as deleted, so repeating the call succeeds.
engine::Status FileStorage::DeleteFile(const std::filesystem::path& path) {
  if (!engine::Files::Exists(path)) return engine::OkStatus();
  return engine::Files::Delete(path, engine::DataFolder::Path());
}

bool FileStorage::Exists(const std::filesystem::path& path) const {
  return engine::Files::Exists(path);
}

engine::Status FileStorage::DeleteDirectory(const std::filesystem::path& path) {
  if (!engine::Files::DirectoryExists(path)) return engine::OkStatus();
  return engine::Files::DeleteDirectory(path);
}

engine::Result<std::string> FileStorage::ReadText(const std::filesystem::path& path) const {
  return engine::Files::ReadAllText(path);
}

engine::Routine FileStorage::ReadBytes(std::filesystem::path path) const {
  return ReadBytesRoutine(std::move(path));
}

// Returns the path as text on success and an empty string on failure; the reason goes only to the
// log.
std::string FileStorage::WriteText(const std::filesystem::path& path, std::string_view text) {
  DebugLogger::Log(path.string());
  engine::Status written = EnsureFolderOf(path);
  // Runs only when the folder is ready, so the check below covers a failure of either step.
  if (written) written = engine::Files::WriteAllText(path, text, engine::DataFolder::Path());
  if (!written) {
    engine::Log::Error("WriteText failed: " + written.ErrorMessage());
    return {};
  }
  return path.string();
}

}  // namespace tapline
