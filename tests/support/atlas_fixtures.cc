/*
 * Turns the object states of an atlas player into JSON with a fixed key order, lays that out as
 * text and compares the text with a golden file. AtlasStatesJson builds the JSON, using Runs to
 * shorten the per-frame tables, and ExpectMatchesGolden passes it through GoldenText both when
 * comparing and when rewriting. Since the comparison is made on text, a change of key order or
 * spacing alters the result as much as a changed value does.
 */
#include "tests/support/atlas_fixtures.h"

#include <cstring>
#include <map>
#include <optional>

#include "tapline_test_paths.h"

namespace tapline::testing {
namespace {

using Json = nlohmann::ordered_json;

Json Vector(const engine::Vector3& v) {
  return Json::array({v.x, v.y, v.z});
}

// The Value overloads must stand above Runs: for a plain type such as int, a template finds only
// the overloads declared before it.
Json Value(const std::string& v) {
  return v;
}
Json Value(int v) {
  return v;
}
// Needs a pointer that is not null, as do the two overloads below; a table holding a null entry
// cannot be dumped.
Json Value(const std::shared_ptr<const decomposedMat>& m) {
  return Json{
      {"position", Vector(m->Position)}, {"rotation", Vector(m->Rotation)}, {"scale", Vector(m->Scaling)}};
}
Json Value(const std::shared_ptr<const Matrix3>& m) {
  return Json::array({m->m00, m->m01, m->m02, m->m03, m->m10, m->m11, m->m12, m->m13, m->m20, m->m21, m->m22,
                      m->m23, m->m30, m->m31, m->m32, m->m33});
}
Json Value(const std::shared_ptr<const AnimateColorTransform>& c) {
  return Json{{"multiplier", c->multiplier}, {"offset", c->offset}};
}

// Consecutive frames of equal value share one key: "3" or "4-9".
template <class T>
Json Runs(const std::map<int, T>& table) {
  // Frames 3, 4, 5 and 9 with the values A, B, B, B give "3": A, "4-5": B and "9": B. Frame 9
  // starts a new run although its value is equal, because 6 to 8 are absent. This relies on the
  // map handing out its frames in ascending order.
  Json out = Json::object();
  auto flush = [&](int from, int to, const Json& value) {
    out[from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to)] = value;
  };
  // Empty until the first entry has opened a run, which keeps flush from writing a run that never
  // began.
  std::optional<int> from;
  int to = 0;
  Json value;
  for (const auto& [frame, entry] : table) {
    Json current = Value(entry);
    if (from && frame == to + 1 && current == value) {
      to = frame;
      continue;
    }
    if (from) flush(*from, to, value);
    from = to = frame;
    value = std::move(current);
  }
  // The loop writes a run only when the next one starts, so the last is written here. An empty
  // table reaches this with no open run and gives an empty object.
  if (from) flush(*from, to, value);
  return out;
}

// An absent text leaves the key out, while a present but empty text is written as "", so the two
// stay distinct in the golden file.
void Put(Json& out, const char* key, const std::optional<std::string>& text) {
  if (text) out[key] = *text;
}
// Writing the name instead of the linked state keeps the dump flat, so states that refer to each
// other cannot send it in circles.
void Link(Json& out, const char* key, const TimelineObjectState* state) {
  if (state) out[key] = state->name;
}
template <class T>
void Table(Json& out, const char* key, const std::map<int, T>& table) {
  if (!table.empty()) out[key] = Runs(table);
}

}  // namespace

// Fields that are null, absent, empty or zero are left out, so a missing key means the default
// value. Keys come out in the order they are assigned here, so reordering these lines changes the
// golden text.
Json AtlasStatesJson(const MainAnimation& player) {
  Json states = Json::object();
  for (const auto& [name, state] : player.LayerStateObjDICT) {
    Json s = Json::object();
    Link(s, "parent", state->parent);
    Link(s, "ownerLayer", state->ownerLayer);
    Link(s, "ownerSymbol", state->ownerSymbol);
    Link(s, "clipper", state->clipper);
    if (!state->childNames.empty()) s["childNames"] = state->childNames;
    Put(s, "clippedBy", state->clippedBy);
    Put(s, "layerType", state->layerType);
    Put(s, "layerTypeShort", state->layerTypeShort);
    Put(s, "clippedMarker", state->clippedMarker);
    if (!state->spriteKind.empty()) s["spriteKind"] = state->spriteKind;
    if (state->zDepth != 0) s["zDepth"] = state->zDepth;
    if (state->maskBackOrder != 0) s["maskBackOrder"] = state->maskBackOrder;
    if (state->layerFrontOrder != 0) s["layerFrontOrder"] = state->layerFrontOrder;
    if (state->symbolDuration != 0) s["symbolDuration"] = state->symbolDuration;
    Table(s, "spriteNames", state->spriteNames);
    Table(s, "maskSpriteNames", state->maskSpriteNames);
    Table(s, "sortingOrders", state->sortingOrders);
    Table(s, "decomposedMatrices", state->decomposedMatrices);
    Table(s, "matrices", state->matrices);
    Table(s, "colorTransforms", state->colorTransforms);
    states[name] = std::move(s);
  }
  Json out = Json::object();
  out["frameLabels"] = player.frameLabels;
  out["FrameLevel"] = player.FrameLevel;
  out["clipFrameCursors"] = player.clipFrameCursors;
  out["states"] = std::move(states);
  return out;
}

// One line per member, and per object state, so a review and a diff read state by state.
std::string GoldenText(const Json& made) {
  std::string text = "{";
  // Becomes a comma and newline after the first member, so no comma trails the last one; inner
  // does the same for the states.
  const char* separator = "\n";
  for (const auto& [key, value] : made.items()) {
    text += separator + Json(key).dump() + ": ";
    separator = ",\n";
    if (key != "states") {
      text += value.dump();
      continue;
    }
    text += "{";
    const char* inner = "\n";
    for (const auto& [name, state] : value.items()) {
      text += inner + std::string("  ") + Json(name).dump() + ": " + state.dump();
      inner = ",\n";
    }
    text += "\n}";
  }
  return text + "\n}\n";
}

void ExpectMatchesGolden(const Json& made, const std::string& golden) {
  const std::string path = std::string(TAPLINE_TEST_DATA_DIR) + "/atlas/" + golden;
  const char* write = std::getenv("TAPLINE_WRITE_GOLDEN");
  // Only the exact value "1" rewrites the file; with anything else set the comparison runs as
  // usual. A rewrite returns without comparing.
  if (write && std::strcmp(write, "1") == 0) {
    EXPECT_TRUE(engine::Files::WriteAllText(path, GoldenText(made), engine::Files::FolderOf(path)));
    return;
  }
  engine::Result<std::string> text = engine::Files::ReadAllText(path);
  ASSERT_TRUE(text) << path;
  EXPECT_EQ(GoldenText(made), text.Value()) << "differs from " << path;
}

}  // namespace tapline::testing
