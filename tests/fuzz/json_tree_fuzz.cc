/*
 * Parses the input, reads and renames the tree, then writes it, parses that text and aborts unless
 * a second writing matches the first.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/formats/json_tree.h"

// Charts and server answers: any text parses or fails cleanly, and what parses writes back stably.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto tree = engine::JsonNode::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!tree) return 0;
  engine::JsonNode& root = tree.Value();
  (void)root["song"]["notes"][0].AsNumber();
  for (const engine::JsonNode& item : root.Items()) {
    (void)item.AsInt();
    (void)item.AsBool();
    (void)item.AsText();
  }
  root.RenameKeys({{"a", "b"}, {"notes", "sectionNotes"}});
  // Compared with its own rewriting rather than the input, whose spacing may differ; written after
  // the renaming, so changed keys are covered too.
  const std::string written = root.ToJsonText();
  auto again = engine::JsonNode::Parse(written);
  if (!again || again.Value().ToJsonText() != written) std::abort();
  (void)root.ToJson().dump();
  return 0;
}
