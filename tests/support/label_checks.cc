#include "tests/support/label_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/font/font_system.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "tests/support/tap.h"

namespace engine::testing {

namespace {

// Pixels two texts may share before they count as overlapping (glyph boxes carry some air).
constexpr float kOverlapSlack = 2;
// The share of a line a box may cut from the line past its last whole one before that line counts as cut.
constexpr float kLineSlack = 0.4f;

struct Shown {
  UiText* label;
  std::string text;  // without rich-text tags
  Rect ink;          // where its text is set, in screen pixels
  float scale;       // screen pixels a unit of its box, up and down
};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool Faded(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->ParentObject())
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
      if (group->Enabled() && group->Alpha() <= 0.01f) return true;
  return false;
}

// The share of the box the text takes along one axis, placed by the alignment: 0 start, 0.5 centre, 1 end.
void Place(float box, float text, float where, float& from, float& to) {
  const float used = std::min(box, text);
  from = (box - used) * where;
  to = from + used;
}

float Horizontal(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0.5f;
  }
}

// From the bottom, as screen space runs.
float Vertical(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 0;
    default:
      return 0.5f;
  }
}

bool FieldText(const UiText& label) {
  const InputField* field = label.GetGameObject()->GetComponentInParent<InputField>();
  return field && field->TextComponent() == &label;
}

int InkRows(const RenderedText& rendered) {
  const Texture2D* texture = rendered.texture.Get();
  return texture ? texture->Height() : 0;
}

// Whether the letters, set as the label sets them at `scale` screen pixels a unit, reach past the top or
// bottom of the box, where the drawing cuts them off: the same text set without a floor shows more rows.
bool CutUpOrDown(const std::string& text, TextStyle style, const Rect& box, float scale) {
  if (scale <= 0) return false;
  const auto scaled = [scale](float size) {
    return std::max(1, static_cast<int>(std::lround(size * scale)));
  };
  style.fontSize = scaled(static_cast<float>(style.fontSize));
  style.minSize = scaled(static_cast<float>(style.minSize));
  style.maxSize = scaled(static_cast<float>(style.maxSize));
  style.outlineDistance *= scale;
  style.shadowDistance *= scale;
  const int width = scaled(box.width), height = scaled(box.height);
  FontSystem& fonts = FontSystem::Current();
  const RenderedText inBox = fonts.Render(text, style, width, height);
  style.bestFit = false;
  style.fontSize = inBox.usedFontSize;
  return InkRows(fonts.Render(text, style, width, 0)) > InkRows(inBox) + 1;
}

std::string Name(const Shown& shown) {
  return PathOf(shown.label->GetGameObject()) + " \"" + shown.text + "\"";
}

// Whether the text fits the box at the smallest size it may take (a best fit's least, else its own size): no
// word, nor an unwrapped line, wider than the box, and no more lines than the box's height holds, as the
// text is drawn only inside its box.
void FitProblems(FontSystem& fonts, const UiText& label, const std::string& text, const Rect& box,
                 std::vector<std::string>& problems) {
  TextStyle style = label.Style();
  if (style.bestFit) style.fontSize = style.minSize;
  style.bestFit = false;
  TextStyle oneLine = style;
  oneLine.wrap = false;
  const std::string where = PathOf(label.GetGameObject()) + ": \"";
  for (const std::string& piece : style.wrap ? Words(text) : std::vector<std::string>{text})
    if (fonts.PreferredSize(piece, oneLine).x > box.width + 1)
      problems.push_back(where + piece + "\" is wider than its box (" +
                         std::to_string(static_cast<int>(box.width)) + ")");
  // A field's text is the player's to scroll through; its lines may run past the field.
  if (const InputField* field = label.GetGameObject()->GetComponentInParent<InputField>();
      field && field->TextComponent() == &label)
    return;
  // A line may stand a little past the box's edges (its ascent and descent hold air), a line more is cut.
  const float line = fonts.PreferredSize(Words(text).front(), oneLine).y;
  if (line <= 0) return;
  const int lines = static_cast<int>(std::lround(
      fonts.PreferredSize(label.Text(), style, style.wrap ? static_cast<int>(box.width) : 0).y / line));
  const int room = std::max(1, static_cast<int>((box.height + kLineSlack * line) / line));
  if (lines > room)
    problems.push_back(where + text + "\" takes " + std::to_string(lines) + " lines where its box (" +
                       std::to_string(static_cast<int>(box.height)) + " high) holds " + std::to_string(room));
}

// The labels a player sees under `root` and where their text is set; widths that do not fit go to
// `problems` when it is given.
std::vector<Shown> ShownLabels(GameObject& root, std::vector<std::string>* problems) {
  FontSystem& fonts = FontSystem::Current();
  std::vector<Shown> shown;
  for (UiText* label : root.GetComponentsInChildren<UiText>()) {
    GameObject* object = label->GetGameObject();
    const std::string text = PlainText(label->Text());
    if (!label->IsActiveAndEnabled() || Words(text).empty() || Faded(*object)) continue;
    const std::optional<Rect> visible = VisibleScreenRect(*object);
    if (!visible || label->GetColor().a <= 0.01f) continue;
    const Rect box = RectTransform::Of(*object)->GetRect();
    const TextStyle style = label->Style();
    if (problems) FitProblems(fonts, *label, text, box, *problems);
    // Where the glyphs go: the laid-out size placed in the box by the alignment, mapped to the screen.
    const Vector2 size =
        fonts.PreferredSize(label->Text(), style, style.wrap ? static_cast<int>(box.width) : 0);
    float x0, x1, y0, y1;
    Place(box.width, size.x, Horizontal(style.alignment), x0, x1);
    Place(box.height, size.y, Vertical(style.alignment), y0, y1);
    const Rect whole = WholeScreenRect(*object);
    const float sx = box.width > 0 ? whole.width / box.width : 0,
                sy = box.height > 0 ? whole.height / box.height : 0;
    // Only what its masks let through can meet another label.
    shown.push_back({label, text,
                     Rect::MinMax(whole.x + x0 * sx, whole.y + y0 * sy, whole.x + x1 * sx, whole.y + y1 * sy)
                         .Intersect(*visible),
                     sy});
  }
  return shown;
}

}  // namespace

std::string PlainText(const std::string& text) {
  std::string plain;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) plain += c;
    if (c == '>') inTag = false;
  }
  return plain;
}

std::vector<std::string> LabelProblems(GameObject& root) {
  std::vector<std::string> problems;
  const std::vector<Shown> shown = ShownLabels(root, &problems);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Rect common = shown[i].ink.Intersect(shown[j].ink);
      if (common.width > kOverlapSlack && common.height > kOverlapSlack)
        problems.push_back(Name(shown[i]) + " overlaps " + Name(shown[j]));
    }
  for (std::string& cut : CutLabels(root)) problems.push_back(std::move(cut));
  return problems;
}

std::vector<std::string> CutLabels(GameObject& root) {
  std::vector<std::string> cut;
  for (const Shown& shown : ShownLabels(root, nullptr)) {
    UiText& label = *shown.label;
    // A field's own text is what is typed into it, which may run on past the field.
    const Rect box = RectTransform::Of(*label.GetGameObject())->GetRect();
    if (!FieldText(label) && CutUpOrDown(label.Text(), label.Style(), box, shown.scale))
      cut.push_back(Name(shown) + " is cut at its box's top or bottom (" +
                    std::to_string(static_cast<int>(box.height)) + " high)");
  }
  return cut;
}

std::vector<std::pair<std::string, Rect>> LabelInk(GameObject& root) {
  std::vector<std::pair<std::string, Rect>> inks;
  for (const Shown& shown : ShownLabels(root, nullptr)) inks.emplace_back(Name(shown), shown.ink);
  return inks;
}

}  // namespace engine::testing
