#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/io/data_folder.h"
#include "game/catalogue/html5_game_data.h"
#include "game/modes/html5/html5_game.h"
#include "game/modes/loop/loop_banner_list_screen.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    std::string pattern = (std::filesystem::temp_directory_path() / "tapline-web-game-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetRoot(pattern);
    return std::filesystem::canonical(pattern);
  }();
  return folder;
}

// A record's local file is below the data folder or there is none; its date always reads.
void CheckRecord(const tapline::Html5GameData& game) {
  (void)game.CreatedDate();
  const std::string path = game.LocalFilePath();
  if (!path.empty()) {
    const std::string root = Folder().string() + "/";
    Check(path.starts_with(root) && path.size() > root.size());
    for (const std::filesystem::path& part : std::filesystem::path(path).lexically_relative(Folder()))
      Check(part != ".." && part != ".");
  }
  (void)game.IsOnDevice();
}

// The action ends before the first '/', '?' or '#', and a query is its '?' and what follows up to '#'.
void CheckBridge(std::string_view url) {
  const std::optional<tapline::Html5Game::BridgeCall> call = tapline::Html5Game::ParseBridgeUrl(url);
  if (!call) return;
  Check(call->action.find_first_of("/?#") == std::string::npos);
  Check(call->query.empty() || call->query.front() == '?');
  Check(call->query.find('#') == std::string::npos);
  Check(call->action.size() + call->query.size() <= url.size());
}

}  // namespace

// The web mini-game list is outside input (downloaded or cached), as are the records' dates and addresses
// and the addresses a page navigates to through the bridge. The input is read as a list, as one record,
// as a creation date, as a file address and as a bridge address: a list gives records or an error, and no
// reading crashes or leaves the data folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)Folder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Result<std::vector<tapline::Html5GameData>> list = tapline::LoopBannerListScreen::ReadList(text);
  if (list)
    for (const tapline::Html5GameData& game : list.Value()) CheckRecord(game);
  if (engine::Result<tapline::Html5GameData> one =
          engine::FromJson<tapline::Html5GameData>(std::string_view(text)))
    CheckRecord(one.Value());
  for (const bool packaged : {false, true}) {
    tapline::Html5GameData game;
    game.isStreamming = packaged;
    game.fileUrl = text;
    game.createdDate = text;
    CheckRecord(game);
  }
  CheckBridge(text);
  CheckBridge("quarvel://" + text);
  return 0;
}
