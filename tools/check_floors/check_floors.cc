// check_floors <project root>: holds the floors of game/ and engine/. It reads the two floor tables of
// docs/ARCHITECTURE.md (a table under a heading that names `game/` or `engine/`, one row per folder:
// | floor | folder | ...) and every `#include "game/..."` and `#include "engine/..."` line of game/ and
// engine/. A file may include a folder of its own tree only on a lower floor, any engine/ folder from
// game/, and no game/ folder from engine/. Prints one line per fault and exits 1 when there is any:
//   game/core/a.h:3 includes game/ui
//   game/extra: folder missing from the floor table
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FloorTable = std::map<std::string, int>;  // folder -> floor

struct Tables {
  FloorTable game;
  FloorTable engine;
  const FloorTable& Of(const std::string& tree) const { return tree == "game" ? game : engine; }
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t`");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t`") + 1 - first);
}

// The cells of a table row "| a | b | c |".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = line.find('|');
  while (start != std::string::npos) {
    const size_t end = line.find('|', start + 1);
    if (end == std::string::npos) break;
    cells.push_back(Trim(line.substr(start + 1, end - start - 1)));
    start = end;
  }
  return cells;
}

std::optional<int> Number(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(text);
}

std::optional<Tables> ReadTables(const fs::path& document) {
  std::ifstream in(document);
  if (!in) return std::nullopt;
  Tables tables;
  FloorTable* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) {
      current = line.find("`game/`") != std::string::npos     ? &tables.game
                : line.find("`engine/`") != std::string::npos ? &tables.engine
                                                              : nullptr;
      continue;
    }
    if (!current || !line.starts_with("|")) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 2) continue;
    if (const std::optional<int> floor = Number(cells[0])) (*current)[cells[1]] = *floor;
  }
  return tables;
}

// Sorted, so the report reads the same on every machine.
std::vector<fs::path> SourcesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".h" || extension == ".cc")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Faults of one tree (game or engine) under `root`.
int CheckTree(const fs::path& root, const std::string& tree, const Tables& tables) {
  const fs::path base = root / tree;
  if (!fs::is_directory(base)) return 0;
  const FloorTable& own = tables.Of(tree);
  int faults = 0;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.is_directory()) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    if (!own.contains(name)) {
      std::cout << tree << "/" << name << ": folder missing from the floor table\n";
      ++faults;
    }
  }
  static const std::regex include(R"(^\s*#\s*include\s*"(game|engine)/([^/"]+)/)");
  for (const fs::path& file : SourcesUnder(base)) {
    const fs::path relative = fs::relative(file, root);
    auto part = relative.begin();
    ++part;  // the tree
    const std::string folder = part->string();
    if (relative.parent_path() == fs::path(tree) || !own.contains(folder)) continue;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string targetTree = match[1];
      const std::string target = match[2];
      bool allowed = false;
      if (targetTree != tree) {
        allowed = tree == "game";  // game/ stands on engine/, never the other way round
      } else {
        const auto floor = own.find(target);
        allowed = target == folder || (floor != own.end() && floor->second < own.at(folder));
      }
      if (!allowed) {
        std::cout << relative.generic_string() << ":" << number << " includes " << targetTree << "/" << target
                  << "\n";
        ++faults;
      }
    }
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_floors <project root>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path document = root / "docs" / "ARCHITECTURE.md";
  const std::optional<Tables> tables = ReadTables(document);
  if (!tables || tables->game.empty() || tables->engine.empty()) {
    std::cerr << document.string() << ": no floor tables for `game/` and `engine/`\n";
    return 2;
  }
  const int faults = CheckTree(root, "game", *tables) + CheckTree(root, "engine", *tables);
  if (faults > 0) {
    std::cerr << faults << " include(s) against the floors of " << document.string() << "\n";
    return 1;
  }
  return 0;
}
