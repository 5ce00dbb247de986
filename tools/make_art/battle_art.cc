/*
 * Produces both sides of a battle screen: the pictures, appended as sprite records, and a JSON
 * stage that shows them. The drawing functions paint from a given top-left corner and run when a
 * record's draw is called. The stage is built from small helpers that return JSON values, nested
 * into a world part with slots, hand and clock, and a canvas with bars, deck and popup. The two
 * parts refer to one another by string ids and to pictures by asset path, so a name changed in one
 * place must change in the other.
 */
#include "tools/make_art/battle_art.h"

#include <cmath>
#include <numbers>
#include <string>

namespace tapline {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kFieldWidth = 1600, kFieldHeight = 900;
constexpr Rgb kPlayerSide{0.22, 0.46, 0.96}, kEnemySide{0.92, 0.28, 0.30};

// The arena: the enemy's dusk half above a glowing centre line, the player's night-blue half below, a
// crowd along both stands.
void Field(cairo_t* cr, double x, double y) {
  const double mid = y + kFieldHeight * 0.5;
  cairo_rectangle(cr, x, y, kFieldWidth, kFieldHeight / 2.0);
  SetShade(cr, 0, y, 0, mid, {{0, {0.22, 0.06, 0.16}}, {1, {0.50, 0.16, 0.30}}});
  cairo_fill(cr);
  cairo_rectangle(cr, x, mid, kFieldWidth, kFieldHeight / 2.0);
  SetShade(cr, 0, mid, 0, y + kFieldHeight, {{0, {0.14, 0.20, 0.46}}, {1, {0.04, 0.06, 0.18}}});
  cairo_fill(cr);
  Scatter scatter(40503u);  // the same crowd on every run
  const auto next = [&scatter] { return scatter.Next(); };
  for (int row = 0; row < 2; ++row) {
    const double base = row == 0 ? y + kFieldHeight * 0.16 : y + kFieldHeight * 0.98;
    // Each figure stands 26 to 42 units after the last, while its head radius runs from 12 to 18,
    // so neighbours crowd together and sometimes overlap.
    for (double cx = x + 10; cx < x + kFieldWidth; cx += 26 + next() * 16) {
      const double r = 12 + next() * 6;
      // Head and body go into one path and are filled once. The body's top, 1.8 radii above the
      // base, overlaps the head's bottom at 1.6; two separate fills of this translucent black
      // would show a darker band there.
      cairo_arc(cr, cx, base - r * 2.6, r, 0, kTau);
      RoundedRect(cr, cx - r * 1.2, base - r * 1.8, r * 2.4, r * 1.8, r * 0.6);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.28 + 0.18 * next());
      cairo_fill(cr);
    }
  }
  // Floor rings of both halves, then the centre line.
  for (int side = 0; side < 2; ++side) {
    const double cy = side == 0 ? y + kFieldHeight * 0.33 : y + kFieldHeight * 0.70;
    cairo_save(cr);
    cairo_translate(cr, x + kFieldWidth / 2.0, cy);
    // The squash turns a circle of radius 420 into an ellipse about 92 high from its centre. It is
    // undone before the stroke, so the line is 10 wide all the way round instead of thinning at
    // the top and bottom.
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, 420, 0, kTau);
    cairo_restore(cr);
    Source(cr, side == 0 ? Lighter(kEnemySide, 0.4) : Lighter(kPlayerSide, 0.4), 0.16);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, x, mid - 5, kFieldWidth, 10);
  SetShade(cr, x, 0, x + kFieldWidth, 0, {{0, kEnemySide}, {0.5, kGold}, {1, kPlayerSide}});
  cairo_fill(cr);
  // The light specks keep to the upper half, over the enemy's side, because their height is a
  // random share of half the field. They are painted last and so lie over the crowd and the centre
  // line.
  for (int i = 0; i < 40; ++i) {
    cairo_arc(cr, x + next() * kFieldWidth, y + next() * kFieldHeight * 0.5, 1 + 2 * next(), 0, kTau);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.3 + 0.4 * next());
    cairo_fill(cr);
  }
}

constexpr int kRingWidth = 170, kRingHeight = 60;
void SlotRing(cairo_t* cr, double x, double y, Rgb colour) {
  cairo_save(cr);
  // The radius of 79 becomes about 25 in height after the squash; with half of the 5 wide rim it
  // ends near 28 from the centre, inside the 30 that the picture allows.
  cairo_translate(cr, x + kRingWidth / 2.0, y + kRingHeight / 2.0);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, kRingWidth / 2.0 - 6, 0, kTau);
  cairo_restore(cr);
  Source(cr, colour, 0.35);
  cairo_fill_preserve(cr);
  Source(cr, Lighter(colour, 0.5));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The hand marker: a gold glove pointing down at the selected slot.
constexpr int kHand = 80;
void Hand(cairo_t* cr, double x, double y) {
  // The finger is painted first so that the palm, which reaches 8 units further down than the
  // finger's top, hides the joint and its ink.
  RoundedRect(cr, x + 31, y + 40, 18, 36, 9);
  FillInked(cr, kGold, y + 40, y + 76, 4);
  RoundedRect(cr, x + 14, y + 8, 52, 40, 14);
  FillInked(cr, kGold, y + 8, y + 48, 4);
  for (int knuckle = 0; knuckle < 3; ++knuckle) {
    cairo_move_to(cr, x + 24 + knuckle * 13, y + 12);
    cairo_line_to(cr, x + 24 + knuckle * 13, y + 30);
    Source(cr, kInk, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// An attack effect for each role: a burst (beat), a shock ring (bass), a sparkle (chords), notes (voice).
constexpr int kEffect = 96;
// `role` is matched by its exact text, and a string other than the three tested ends up as notes.
// A new role therefore needs its own branch here as well as its name in AddBattleArt.
void Effect(cairo_t* cr, double x, double y, const std::string& role) {
  const double cx = x + kEffect / 2.0, cy = y + kEffect / 2.0;
  if (role == "beat") {
    StarPath(cr, cx, cy, 8, 44, 18, 0.2);
    FillInked(cr, {1.0, 0.56, 0.16}, cy - 44, cy + 44, 4);
    StarPath(cr, cx, cy, 8, 24, 10, 0.6);
    Source(cr, {1.0, 0.94, 0.6});
    cairo_fill(cr);
  } else if (role == "bass") {
    // The rings shrink and fade inwards: radii 40, 28 and 16, widths 8, 6 and 4, alphas 0.9, 0.7
    // and 0.5. A fifth ring would have a negative radius, so the steps must change if the count
    // grows.
    for (int ring = 0; ring < 3; ++ring) {
      cairo_arc(cr, cx, cy, 40 - ring * 12, 0, kTau);
      Source(cr, Lighter(kCyan, ring * 0.25), 0.9 - ring * 0.2);
      cairo_set_line_width(cr, 8 - ring * 2);
      cairo_stroke(cr);
    }
  } else if (role == "chords") {
    for (int i = 0; i < 5; ++i) {
      const double a = i * kTau / 5, px = cx + std::cos(a) * 26, py = cy + std::sin(a) * 26;
      StarPath(cr, px, py, 4, 16, 5, a);
      FillInked(cr, Lighter(kGreen, 0.3), py - 16, py + 16, 3);
    }
    StarPath(cr, cx, cy, 4, 20, 7, 0);
    Source(cr, kWhite);
    cairo_fill(cr);
  } else {
    for (int i = 0; i < 3; ++i) {
      // The middle note sits 22 higher than its neighbours, at y + 42. Its stem then ends at y +
      // 2, just inside the picture, so there is no room to raise it further.
      const double nx = x + 22 + i * 24, ny = y + 64 - (i % 2) * 22;
      cairo_arc(cr, nx, ny, 10, 0, kTau);
      FillInked(cr, Lighter(kPurple, 0.2), ny - 10, ny + 10, 3);
      cairo_rectangle(cr, nx + 7, ny - 40, 5, 40);
      Source(cr, kInk);
      cairo_fill(cr);
    }
  }
}

constexpr int kBarWidth = 120, kBarHeight = 22;
constexpr int kRing = 96;

constexpr int kIcon = 96;
void PhaseIcon(cairo_t* cr, double x, double y, bool attack) {
  const double cx = x + kIcon / 2.0;
  // The prepare icon is a shield and leaves early; what follows draws the attack icon's crossed
  // swords.
  if (!attack) {
    cairo_move_to(cr, cx, y + 10);
    cairo_line_to(cr, cx + 34, y + 22);
    cairo_curve_to(cr, cx + 34, y + 60, cx + 14, y + 78, cx, y + 88);
    cairo_curve_to(cr, cx - 14, y + 78, cx - 34, y + 60, cx - 34, y + 22);
    cairo_close_path(cr);
    FillInked(cr, kPlayerSide, y + 10, y + 88, 5);
    StarPath(cr, cx, y + 46, 5, 16, 7, -std::numbers::pi / 2);
    Source(cr, kWhite);
    cairo_fill(cr);
    return;
  }
  // Each sword is drawn upright around the origin and turned 45 degrees to its side about the
  // icon's centre. The shades are set while the turn is in force, so they run along the sword, and
  // the restore keeps the second turn from adding to the first.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, y + kIcon / 2.0);
    cairo_rotate(cr, side * std::numbers::pi / 4);
    RoundedRect(cr, -6, -40, 12, 62, 4);
    FillInked(cr, {0.86, 0.88, 0.94}, -40, 22, 3);
    RoundedRect(cr, -16, 18, 32, 8, 3);
    FillInked(cr, kGold, 18, 26, 3);
    RoundedRect(cr, -5, 26, 10, 14, 3);
    FillInked(cr, kEnemySide, 26, 40, 3);
    cairo_restore(cr);
  }
}

constexpr int kTrophy = 160;
void Trophy(cairo_t* cr, double x, double y) {
  const double cx = x + kTrophy / 2.0;
  cairo_move_to(cr, cx - 46, y + 20);
  cairo_line_to(cr, cx + 46, y + 20);
  cairo_curve_to(cr, cx + 46, y + 80, cx + 20, y + 96, cx, y + 98);
  cairo_curve_to(cr, cx - 20, y + 96, cx - 46, y + 80, cx - 46, y + 20);
  cairo_close_path(cr);
  FillInked(cr, kGold, y + 20, y + 98, 5);
  for (int side = -1; side <= 1; side += 2) {
    // Each handle is one circle stroked twice: ink 12 wide, then gold 6 wide over it, which leaves
    // a 3 unit outline on both edges. The path has to be preserved between the two strokes.
    cairo_arc(cr, cx + side * 50, y + 44, 18, 0, kTau);
    Source(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    Source(cr, kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // The stem starts 2 above the cup's lowest point and the foot starts 2 above the stem's end, so
  // no gap opens between the parts. The foot comes last and covers the stem's lower edge.
  RoundedRect(cr, cx - 10, y + 96, 20, 28, 4);
  FillInked(cr, Darker(kGold, 1.3), y + 96, y + 124, 4);
  RoundedRect(cr, cx - 40, y + 122, 80, 24, 6);
  FillInked(cr, {0.42, 0.30, 0.52}, y + 122, y + 146, 5);
  StarPath(cr, cx, y + 50, 5, 20, 9, -std::numbers::pi / 2);
  Source(cr, kWhite);
  cairo_fill(cr);
}

// A lost battle: a drum with a split skin and its sticks dropped.
void BrokenDrum(cairo_t* cr, double x, double y) {
  const double cx = x + kTrophy / 2.0;
  RoundedRect(cr, cx - 56, y + 60, 112, 70, 14);
  FillInked(cr, kEnemySide, y + 60, y + 130, 5);
  // The skin is a flattened circle reaching about 17 above and below the drum's top edge. The
  // squash is undone before FillInked, which keeps the rim even and lets the shade's limits be
  // given in picture coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx, y + 60);
  cairo_scale(cr, 1, 0.3);
  cairo_arc(cr, 0, 0, 56, 0, kTau);
  cairo_restore(cr);
  FillInked(cr, {0.92, 0.88, 0.78}, y + 44, y + 76, 4);
  cairo_move_to(cr, cx - 30, y + 54);
  cairo_line_to(cr, cx - 8, y + 64);
  cairo_line_to(cr, cx + 4, y + 52);
  cairo_line_to(cr, cx + 28, y + 66);
  Source(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * 40, y + 146);
    cairo_rotate(cr, side * 0.35);
    RoundedRect(cr, -36, -5, 72, 10, 5);
    FillInked(cr, {0.72, 0.52, 0.30}, -5, 5, 3);
    cairo_restore(cr);
  }
}

// ---- The stage document ----

Json Vec(double a, double b) {
  return Json::array({a, b});
}
Json Vec(double a, double b, double c) {
  return Json::array({a, b, c});
}
// The doubled braces matter: a list of pairs that each begin with a string becomes a JSON object,
// here {"asset": path}. Id works in the same way, and the two differ only in the key that marks
// the kind of reference.
Json Asset(const std::string& path) {
  return {{"asset", path}};
}
Json Id(const std::string& id) {
  return {{"id", id}};
}
// Empty fields and an empty id are left out altogether, so a component may have just a type. The
// ordered JSON keeps keys as they were inserted: type, then id, then fields.
Json Component(const std::string& type, Json fields = Json::object(), const std::string& id = "") {
  Json c = {{"type", type}};
  if (!id.empty()) c["id"] = id;
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}
// As in Component, empty lists leave no key behind. Code that later indexes "components" or
// "children" therefore relies on having passed something in; keys such as id, position and active
// are added by the caller afterwards.
Json Object(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
  Json o = {{"name", name}};
  if (!components.empty()) o["components"] = std::move(components);
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// A widget filling the anchors' box of its parent.
Json Rect(double x0, double y0, double x1, double y1) {
  // The anchors are shares of the parent, with y running upwards, and a zero sizeDelta adds
  // nothing to them. Rect(0, 0.89, 1, 1) is thus the full width of the parent and its top 11
  // percent.
  return Component("RectTransform",
                   {{"anchorMin", Vec(x0, y0)}, {"anchorMax", Vec(x1, y1)}, {"sizeDelta", Vec(0, 0)}});
}
// A widget of a fixed size around its parent's centre.
Json Sized(double width, double height) {
  return Component(
      "RectTransform",
      {{"anchorMin", Vec(0.5, 0.5)}, {"anchorMax", Vec(0.5, 0.5)}, {"sizeDelta", Vec(width, height)}});
}
Json Picture(const std::string& sprite, bool preserveAspect = true) {
  return Component(
      "UiImage",
      {{"sprite", Asset("Sprites/" + sprite)}, {"preserveAspect", preserveAspect}, {"raycastTarget", false}});
}
Json MenuPanel(const std::string& sprite = "panel") {
  return Component("UiImage",
                   {{"sprite", Asset("Sprites/Ui/" + sprite)}, {"type", "Sliced"}, {"raycastTarget", false}});
}
Json Text(const std::string& text, int size, Json colour = Vec(0.97, 0.97, 1.0), bool bold = true) {
  Json c = Component("UiText", {{"text", text},
                                {"fontSize", size},
                                {"bold", bold},
                                {"bestFit", true},
                                {"minSize", size / 2},
                                {"maxSize", size},
                                {"alignment", "MiddleCenter"},
                                {"outlineDistance", 2},
                                {"raycastTarget", false}});
  // `colour` must have exactly three parts, because the alpha is appended here: (1.0, 0.36, 0.30)
  // becomes (1.0, 0.36, 0.30, 1.0). A colour that already had an alpha would end up with five.
  c["fields"]["color"] = colour;
  c["fields"]["color"].push_back(1.0);
  return c;
}
Json Label(const std::string& name, Json rect, const std::string& text, int size,
           Json colour = Vec(0.97, 0.97, 1.0), const std::string& id = "") {
  Json label = Object(name, Json::array({std::move(rect), Text(text, size, std::move(colour))}));
  // The id goes on the text component, not on the object, so that a reference reaches the text
  // itself. Index 1 depends on the order above, with the rectangle first and the text second.
  if (!id.empty()) label["components"][1]["id"] = id;
  return label;
}
// Takes and returns the object by value, so the caller has to use the result; the object passed in
// stays as it was when it is a named variable.
Json Inactive(Json object) {
  object["active"] = false;
  return object;
}
Json WithId(Json object, const std::string& id) {
  object["id"] = id;
  return object;
}

constexpr double kSlotScale = 0.62;
constexpr double kSlotX[] = {-1.8, 0, 1.8};
constexpr double kEnemyFoot = 1.0, kPlayerFoot = -2.2;
// Figures stand 1.6 units tall: the bar and the damage above their heads.
constexpr double kHudOffset = 1.85;

// The names are the last part of prefab paths put together in BattleStageDocument, so their
// spelling has to match the prefabs. The lists go into the document in this order.
const char* const kPlayerRoster[] = {"Pip", "Grum", "Harpa", "Lali", "Klak", "Dubbo"};
const char* const kEnemyRoster[] = {"Tamba", "Lowe", "Kiri", "Oona", "Sef", "Nook"};

// The stem of a slot's ids: player 0 gives "Player0", from which come "Player0Slot",
// "Player0Health", "Player0HealthFill" and "Player0Damage". Slot and SlotHud both build on it,
// which is how the world figure and its widgets find each other.
std::string SlotId(bool player, int i) {
  return (player ? "Player" : "Enemy") + std::to_string(i);
}

Json Slot(bool player, int i) {
  // Two ids are needed: the plain one names the object, which the slot's HUD follows, and the one
  // ending in "Slot" names the component, which the battle controller lists. The health and damage
  // ids used here are defined in SlotHud.
  const std::string id = SlotId(player, i);
  Json slot = Object(
      id,
      Json::array({Component("BattleCharacterSlot",
                             {{"offsetLayer", player ? 20 : 0},
                              {"healthSlider", Id(id + "Health")},
                              {"damageReceivedText", Id(id + "Damage")},
                              {"damageRise", 46}},
                             id + "Slot")}),
      Json::array(
          {Object("Ring", Json::array({Component("SpriteRenderer",
                                                 {{"sprite", Asset(std::string("Sprites/Battle/slot ring ") +
                                                                   (player ? "player" : "enemy"))},
                                                  {"sortingOrder", 5}})}))}));
  slot["id"] = id;
  // `i` must be 0 to 2, the entries of kSlotX. Player slot 2 stands at (1.8, -2.2) and enemy slot
  // 0 at (-1.8, 1.0).
  slot["position"] = Vec(kSlotX[i], player ? kPlayerFoot : kEnemyFoot, 0);
  slot["scale"] = Vec(kSlotScale, kSlotScale, 1);
  return slot;
}

// A slot's widgets on the canvas, kept over its head: the health bar and the damage text.
Json SlotHud(bool player, int i) {
  const std::string id = SlotId(player, i);
  // The fill gets an id because the slider names it as its fillRect. Like the bar behind it, it
  // gives up its aspect ratio, so both pictures stretch over the same 130 by 24 box and stay
  // aligned.
  Json fill = Object("Fill", Json::array({Rect(0, 0, 1, 1), Picture("Battle/health fill", false)}));
  fill["id"] = id + "HealthFill";
  Json area = Object("FillArea", Json::array({Rect(0, 0, 1, 1)}), Json::array({fill}));
  Json bar = Object("Health",
                    Json::array({Component("RectTransform", {{"anchorMin", Vec(0.5, 0)},
                                                             {"anchorMax", Vec(0.5, 0)},
                                                             {"anchoredPosition", Vec(0, 14)},
                                                             {"sizeDelta", Vec(130, 24)}}),
                                 Picture("Battle/health bar", false),
                                 Component("Slider",
                                           {{"fillRect", Id(id + "HealthFill")},
                                            {"minValue", 0},
                                            {"maxValue", 1},
                                            {"value", 1},
                                            {"interactable", false},
                                            {"transition", "None"}},
                                           id + "Health")}),
                    Json::array({area}));
  // The text starts hidden, as does the health bar below, so an empty slot shows neither. The "-0"
  // is only its first content.
  Json damage = Inactive(Label("Damage", Sized(150, 60), "-0", 44, Vec(1.0, 0.36, 0.30), id + "Damage"));
  // The offset is divided by the slot's scale: 1.85 / 0.62 is about 2.98 in the slot's own units,
  // which its scale brings back to 1.85. Changing kSlotScale thus leaves the height above the feet
  // alone.
  return Object(id + "Hud",
                Json::array({Sized(150, 120),
                             Component("BattleSlotHud",
                                       {{"slot", Id(id)}, {"offset", Vec(0, kHudOffset / kSlotScale, 0)}})}),
                Json::array({Inactive(bar), damage}));
}

// A phase's status at the top: its timer ring filling down over the loop, its icon and its name.
Json PhaseStatus(bool attack) {
  const std::string name = attack ? "Attack" : "Prepare";
  // The image is written out in full because Picture can set neither the radial fill nor an id.
  // The id, "AttackTimer" or "PrepareTimer", is what the canvas's UI component refers to.
  Json fill = Object(
      "Fill", Json::array({Rect(0, 0, 1, 1), Component("UiImage",
                                                       {{"sprite", Asset("Sprites/Battle/timer ring fill")},
                                                        {"preserveAspect", true},
                                                        {"type", "Filled"},
                                                        {"fillMethod", "Radial360"},
                                                        {"fillAmount", 1},
                                                        {"raycastTarget", false}},
                                                       name + "Timer")}));
  Json timer = Object(
      "Timer", Json::array({Rect(0.02, 0.06, 0.3, 0.94), Picture("Battle/timer ring")}),
      Json::array(
          {fill, Object("Icon", Json::array({Rect(0.22, 0.22, 0.78, 0.78),
                                             Picture(attack ? "Battle/attack" : "Battle/prepare")}))}));
  Json status =
      Object(name + "Status", Json::array({Rect(0.3, 0.08, 0.7, 0.92)}),
             Json::array({timer, Label("Label", Rect(0.32, 0.1, 1, 0.9), attack ? "Attack!" : "Prepare", 40,
                                       attack ? Vec(1.0, 0.52, 0.46) : Vec(0.62, 0.80, 1.0))}));
  status["id"] = name + "StatusObject";
  // Both statuses take up the same box in the top bar, so one of them has to be hidden. The stage
  // opens with Prepare showing.
  return attack ? Inactive(status) : status;
}

Json Count(bool player) {
  const std::string caption = player ? "Yours" : "Foes";
  // The two counts mirror each other, from 0.02 to 0.27 and from 0.73 to 0.98, and leave the
  // middle from 0.3 to 0.7 to PhaseStatus. The number's id lands on its text component through
  // Label.
  return Object(caption, Json::array({player ? Rect(0.02, 0.1, 0.27, 0.9) : Rect(0.73, 0.1, 0.98, 0.9)}),
                Json::array({Label("Caption", Rect(0, 0.55, 1, 1), caption, 26,
                                   player ? Vec(0.62, 0.80, 1.0) : Vec(1.0, 0.62, 0.60)),
                             Label("Number", Rect(0, 0, 1, 0.6), "20", 40, Vec(0.97, 0.97, 1.0),
                                   player ? "PlayerCount" : "EnemyCount")}));
}

Json DeckEntry(int i) {
  const std::string id = "Deck" + std::to_string(i);
  // The three cards start at 0.05, 0.36 and 0.67 and are 0.28 wide, which leaves gaps of 0.03 and
  // ends the last at 0.95. A fourth would start at 0.98 and run off the panel.
  const double x0 = 0.05 + i * 0.31;
  // The icon begins without a sprite and with a dark tint. Its id lets the deck component on the
  // parent reach it.
  Json icon = Object("Icon", Json::array({Rect(0.08, 0.08, 0.92, 0.92),
                                          Component("UiImage",
                                                    {{"preserveAspect", true},
                                                     {"raycastTarget", false},
                                                     {"color", Json::array({0.2, 0.2, 0.2, 1})}},
                                                    id + "Icon")}));
  Json face = Component("UiImage", {{"sprite", Asset("Sprites/Ui/button")}, {"type", "Sliced"}}, id + "Face");
  // The plain id belongs to the MusicBattleCharacterDeckUI component, not to the object, so the
  // button's OnClick goes to that component. The face, unlike the icon, does not switch
  // raycastTarget off.
  return Object(
      id,
      Json::array({Rect(x0, 0.1, x0 + 0.28, 0.9), face,
                   Component("MusicBattleCharacterDeckUI", {{"icon", Id(id + "Icon")}}, id),
                   Component("Button",
                             {{"targetGraphic", Id(id + "Face")},
                              {"onClick", Json::array({{{"target", Id(id)}, {"operation", "OnClick"}}})}})}),
      Json::array({icon}));
}

Json GameOverPopup() {
  // Win and Lose fill the same part of the box and both start inactive. Showing a result therefore
  // takes two steps: activating the popup as a whole and activating one of these parts.
  Json win = WithId(
      Inactive(Object(
          "Win", Json::array({Rect(0, 0.3, 1, 1)}),
          Json::array({Object("Trophy", Json::array({Rect(0.3, 0.42, 0.7, 1), Picture("Battle/win")})),
                       Label("Title", Rect(0.05, 0, 0.95, 0.4), "You win!", 64, Vec(1.0, 0.82, 0.3))}))),
      "WinPart");
  Json lose = WithId(
      Inactive(Object(
          "Lose", Json::array({Rect(0, 0.3, 1, 1)}),
          Json::array({Object("Drum", Json::array({Rect(0.3, 0.42, 0.7, 1), Picture("Battle/lose")})),
                       Label("Title", Rect(0.05, 0, 0.95, 0.4), "You lose", 64, Vec(1.0, 0.52, 0.46))}))),
      "LosePart");
  // The button lies below both parts and belongs to neither, so one button serves either result.
  // It calls the component with the id "Hud", which Canvas defines.
  Json home = Object(
      "BtnHome",
      Json::array(
          {Rect(0.22, 0.06, 0.78, 0.26),
           Component("UiImage", {{"sprite", Asset("Sprites/Ui/button")}, {"type", "Sliced"}}, "HomeFace"),
           Component("Button", {{"targetGraphic", Id("HomeFace")},
                                {"onClick", Json::array({{{"target", Id("Hud")},
                                                          {"operation", "OnClickButtonHome"}}})}})}),
      Json::array({Label("Text", Rect(0, 0, 1, 1), "Home", 40)}));
  Json box =
      Object("Box", Json::array({Rect(0.08, 0.3, 0.92, 0.7), MenuPanel()}), Json::array({win, lose, home}));
  // The outer object covers its whole parent with a nearly black image at 0.72 alpha, which dims
  // the battle behind the box. Hiding this object hides the box and all it holds.
  return WithId(
      Inactive(Object("GameOver",
                      Json::array({Rect(0, 0, 1, 1),
                                   Component("UiImage", {{"color", Json::array({0.02, 0.02, 0.06, 0.72})}})}),
                      Json::array({box}))),
      "GameOverObject");
}

Json Canvas() {
  Json top = Object("TopBar", Json::array({Rect(0, 0.89, 1, 1), MenuPanel()}),
                    Json::array({Count(true), PhaseStatus(false), PhaseStatus(true), Count(false)}));
  Json deck = Object("Deck", Json::array({Rect(0, 0, 1, 0.19), MenuPanel()}),
                     Json::array({DeckEntry(0), DeckEntry(1), DeckEntry(2)}));
  // The slot widgets are the first children of the safe area, enemies before players. The bar, the
  // deck and the popup are appended after them.
  Json huds = Json::array();
  for (bool player : {false, true})
    for (int i = 0; i < 3; ++i) huds.push_back(SlotHud(player, i));
  // The rectangle is spelt out instead of coming from Rect because it needs an id: the banner area
  // lists it under listReposition.
  Json safe = Object(
      "SafeArea",
      Json::array({Component("RectTransform",
                             {{"anchorMin", Vec(0, 0)}, {"anchorMax", Vec(1, 1)}, {"sizeDelta", Vec(0, 0)}},
                             "SafeAreaRect")}),
      huds);
  // The field and its deck stand on the bottom banner's strip.
  Json bannerArea =
      Object("BannerArea",
             Json::array({Component("RectTransform", {{"anchorMin", Vec(0, 0)},
                                                      {"anchorMax", Vec(1, 0)},
                                                      {"pivot", Vec(0.5, 0)},
                                                      {"sizeDelta", Vec(0, 0)}}),
                          Component("BannerArea", {{"listReposition", Json::array({Id("SafeAreaRect")})}})}));
  safe["children"].push_back(top);
  safe["children"].push_back(deck);
  // The popup goes in last, since later siblings are drawn over earlier ones and it has to cover
  // the bar, the deck and the health bars.
  safe["children"].push_back(GameOverPopup());
  // The component called "Hud" gathers the references to the rest of the canvas. The statuses, the
  // popup and its two parts are named by object id, the timers and counts by component id, so an
  // id must not be moved from one kind to the other.
  return Object("BattleCanvas",
                Json::array({Component("Canvas", {{"sortingOrder", 1}}),
                             Component("CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"},
                                                        {"referenceResolution", Vec(720, 1280)},
                                                        {"matchWidthOrHeight", 0.5}}),
                             Component("GraphicRaycaster"), Rect(0, 0, 1, 1),
                             Component("MusicBattleGameUI",
                                       {{"preparePhaseStatus", Id("PrepareStatusObject")},
                                        {"attackPhaseStatus", Id("AttackStatusObject")},
                                        {"preparePhaseImage", Id("PrepareTimer")},
                                        {"attackPhaseImage", Id("AttackTimer")},
                                        {"numPlayerCharacterAvailableText", Id("PlayerCount")},
                                        {"numEnemyCharacterAvailableText", Id("EnemyCount")},
                                        {"gameOverPopup", Id("GameOverObject")},
                                        {"winPopup", Id("WinPart")},
                                        {"losePopup", Id("LosePart")},
                                        {"soundWin", Asset("Audio/winTune")},
                                        {"soundLose", Asset("Audio/gameOverEnd")}},
                                       "Hud")}),
                Json::array({safe, bannerArea}));
}

}  // namespace

// The paths here, with "Sprites/" in front, are the ones the stage document asks for, so both must
// be renamed together. The last value scales only the review sheet: at 0.25 the 1600 by 900 arena
// appears there as 400 by 225.
void AddBattleArt(std::vector<Sprite>& sprites) {
  sprites.push_back({"Battle/arena", kFieldWidth, kFieldHeight, Field, 0.25});
  sprites.push_back({"Battle/slot ring player", kRingWidth, kRingHeight,
                     [](cairo_t* cr, double x, double y) { SlotRing(cr, x, y, kPlayerSide); }, 0.5});
  sprites.push_back({"Battle/slot ring enemy", kRingWidth, kRingHeight,
                     [](cairo_t* cr, double x, double y) { SlotRing(cr, x, y, kEnemySide); }, 0.5});
  sprites.push_back({"Battle/hand", kHand, kHand, Hand, 0.5});
  for (const char* role : {"beat", "bass", "chords", "voice"}) {
    const std::string name = role;
    // The lambda runs after this loop has ended, so it holds its own copy of the name.
    sprites.push_back({"Battle/effect " + name, kEffect, kEffect,
                       [name](cairo_t* cr, double x, double y) { Effect(cr, x, y, name); }, 0.5});
  }
  for (bool fill : {false, true}) {
    sprites.push_back({fill ? "Battle/health fill" : "Battle/health bar", kBarWidth, kBarHeight,
                       [fill](cairo_t* cr, double x, double y) {
                         // A null colour asks for the track and a colour for the fill. Pointing at
                         // kGreen is fine for a draw that runs later, because a namespace constant
                         // lives as long as the program.
                         MeterBar(cr, x, y, kBarWidth, kBarHeight, fill ? &kGreen : nullptr);
                       },
                       0.5});
    sprites.push_back(
        {fill ? "Battle/timer ring fill" : "Battle/timer ring", kRing, kRing,
         [fill](cairo_t* cr, double x, double y) { MeterRing(cr, x, y, kRing, fill ? &kGold : nullptr); },
         0.5});
  }
  for (bool attack : {false, true})
    sprites.push_back({attack ? "Battle/attack" : "Battle/prepare", kIcon, kIcon,
                       [attack](cairo_t* cr, double x, double y) { PhaseIcon(cr, x, y, attack); }, 0.5});
  sprites.push_back({"Battle/win", kTrophy, kTrophy, Trophy, 0.5});
  sprites.push_back({"Battle/lose", kTrophy, kTrophy, BrokenDrum, 0.5});
}

Json BattleStageDocument() {
  Json slots = Json::array();
  Json players = Json::array(), enemies = Json::array();
  for (bool player : {false, true})
    for (int i = 0; i < 3; ++i) {
      // Each slot goes into the scene list, while the id of its component goes into its side's
      // list for the controller. The ids keep the order 0, 1, 2, the same left to right order as
      // kSlotX.
      slots.push_back(Slot(player, i));
      (player ? players : enemies).push_back(Id(SlotId(player, i) + "Slot"));
    }
  Json playerRoster = Json::array(), enemyRoster = Json::array();
  for (const char* name : kPlayerRoster)
    playerRoster.push_back(Asset(std::string("Prefabs/Wumbix/Battle/") + name));
  for (const char* name : kEnemyRoster)
    enemyRoster.push_back(Asset(std::string("Prefabs/Wumbix/Battle/") + name));
  Json hand = Object(
      "Hand", Json::array(),
      Json::array({Object("Pointer",
                          Json::array({Component("SpriteRenderer", {{"sprite", Asset("Sprites/Battle/hand")},
                                                                    {"sortingOrder", 250}})}))}));
  hand["id"] = "HandObject";
  // The picture hangs on a child lifted by 2.2 units, while the hand object itself stands on a
  // slot's foot line. Moving the object to another slot's position then keeps the pointer above
  // that figure.
  hand["children"][0]["position"] = Vec(0, 2.2, 0);
  // The hand starts at the leftmost player slot.
  hand["position"] = Vec(kSlotX[0], kPlayerFoot, 0);
  Json clock =
      Object("BattleClock",
             Json::array({Component("MusicBattleController", {{"DEFAULT_TIME_LOOP", 4.8}}, "Clock")}));
  Json children = Json::array();
  Json arena = Object(
      "Arena", Json::array({Component("SpriteRenderer",
                                      {{"sprite", Asset("Sprites/Battle/arena")}, {"sortingOrder", -100}})}));
  arena["scale"] = Vec(1.46, 1.46, 1);
  children.push_back(arena);
  children.push_back(clock);
  for (Json& slot : slots) children.push_back(slot);
  children.push_back(hand);
  // The controller is tied to both parts of the stage by id: the slots, the clock and the hand sit
  // beside it in the world, while the deck entries and "Hud" are in the canvas.
  Json battle = Object(
      "MusicBattleGame",
      Json::array({Component("MusicBattleGameController",
                             {{"listPlayerCharacterSlots", players},
                              {"listEnemyCharacterSlots", enemies},
                              {"listCharacterDeckUI", Json::array({Id("Deck0"), Id("Deck1"), Id("Deck2")})},
                              {"listPlayerCharacters", playerRoster},
                              {"listEnemyCharacters", enemyRoster},
                              {"battleMusicLoopController", Id("Clock")},
                              {"numPlayerCharacterAvailable", 12},
                              {"numEnemyCharacterAvailable", 9},
                              {"gameUI", Id("Hud")},
                              {"iconHand", Id("HandObject")}}),
                   Component("BattleFieldLayout", {{"landscapeScale", 1.5}})}),
      children);
  // The battle and its canvas are siblings under a root that has no components of its own, so the
  // scale and position of the world objects do not pass on to the widgets.
  return Object("BattleStage", Json::array(), Json::array({battle, Canvas()}));
}

}  // namespace tapline
