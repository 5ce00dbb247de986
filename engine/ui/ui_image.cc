/*
 * Draws a sprite or a plain coloured rectangle over a UI rect, whole, cut into nine pieces or
 * partly filled. Populate picks the way by type and hands the context textured quads, each pairing
 * an area of the rect with an area of the sprite's texture. Partial fills are first worked out as
 * pieces of a unit square, then mapped onto both areas alike, so the picture is cropped rather
 * than squeezed. The sizing methods share TexelsToUnits with the sliced borders, which keeps both
 * at one scale.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A radial fill is drawn as columns about one view pixel wide; this caps their number.
constexpr int kMaxRadialColumns = 512;

// A part of the unit square [0,1]², as fractions of the image rect and of the sprite rect alike.
struct Piece {
  // Lower left and upper right corner; v grows upwards.
  float u0, v0, u1, v1;
};

// The turning fills: the point they turn about, the direction they start at (radians, counter-clockwise
// from +x), the angle they cover when full, and the sense (-1 clockwise).
struct Radial {
  Vector2 centre;
  float start;
  float sweep;
  float sense;
};

Radial RadialOf(FillMethod method, int origin, bool clockwise) {
  const float sense = clockwise ? -1.0f : 1.0f;
  // Wraps any integer into 0..3 so it can index the tables below. The extra + 4 is for negative
  // origins, whose remainder is negative in C++: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Radial90: {
      static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Counter-clockwise starts, per corner; clockwise ones start a quarter turn on.
      static constexpr float kStarts[] = {0, -kPi / 2, kPi, kPi / 2};
      // The sweep stays inside the square either way. From the upper left corner a
      // counter-clockwise fill runs from -pi/2 (down) to 0 (right); a clockwise one starts at 0
      // and runs back to -pi/2.
      return {kCorners[origin], kStarts[origin] + (clockwise ? kPi / 2 : 0), kPi / 2, sense};
    }
    case FillMethod::Radial180: {
      static constexpr Vector2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kStarts[] = {0, -kPi / 2, kPi, kPi / 2};
      // From the bottom edge a counter-clockwise fill starts at 0 (right) and passes up to the
      // left; a clockwise one starts half a turn on, at the left.
      return {kEdges[origin], kStarts[origin] + (clockwise ? kPi : 0), kPi, sense};
    }
    default: {
      static constexpr float kStarts[] = {-kPi / 2, 0, kPi / 2, kPi};
      // A full turn has no empty side to avoid, so both senses start at the same angle.
      return {{0.5f, 0.5f}, kStarts[origin], 2 * kPi, sense};
    }
  }
}

// Measures how far the point lies from the start in the turning sense, and compares that with the
// angle filled so far. Clockwise from -pi/2, a point left of the centre (angle pi) gives -3pi/2,
// which becomes pi/2 once 2 pi is added: it is covered from an amount of 0.25 on. The addition is
// needed because fmod keeps the sign of its first argument.
bool InsideRadial(const Radial& r, float amount, float u, float v) {
  const float angle = std::atan2(v - r.centre.y, u - r.centre.x);
  float turned = std::fmod(r.sense * (angle - r.start), 2 * kPi);
  if (turned < 0) turned += 2 * kPi;
  return turned <= r.sweep * amount;
}

// The filled area of a turning fill, as columns split where the fill's edges cross them.
std::vector<Piece> RadialPieces(const Radial& r, float amount, int columns) {
  std::vector<Piece> pieces;
  const float end = r.start + r.sense * r.sweep * amount;
  for (int i = 0; i < columns; ++i) {
    const float u0 = static_cast<float>(i) / static_cast<float>(columns);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(columns);
    const float u = (u0 + u1) / 2;
    // The centre's height is a cut of its own for the column passing through the centre: there t
    // is 0 for both edges, so they add none, yet the parts above and below may differ.
    std::vector<float> cuts{0, 1, std::clamp(r.centre.y, 0.0f, 1.0f)};
    for (float edge : {r.start, end}) {
      const float c = std::cos(edge), s = std::sin(edge);
      // An edge this close to vertical runs along the columns instead of crossing them, and
      // dividing by c would blow up.
      if (std::fabs(c) < 1e-6f) continue;
      const float t = (u - r.centre.x) / c;
      // A negative t lies behind the centre, where the edge does not reach. Crossings outside the
      // square are clamped to 0 or 1 and yield empty spans, dropped below.
      if (t > 0) cuts.push_back(std::clamp(r.centre.y + t * s, 0.0f, 1.0f));
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const float v0 = cuts[k], v1 = cuts[k + 1];
      // No edge passes between neighbouring cuts, so the midpoint decides for the whole span. For
      // a clockwise fill from the bottom at 0.25, the column at u = 0.25 is cut at 0.5: its lower
      // half has turned pi/4 of the pi/2 filled and is kept, its upper half 3pi/4 and is dropped.
      if (v1 <= v0 || !InsideRadial(r, amount, u, (v0 + v1) / 2)) continue;
      // Spans that touch within one column are joined, which saves quads.
      if (!pieces.empty() && pieces.back().u0 == u0 && pieces.back().v1 == v0)
        pieces.back().v1 = v1;
      else
        pieces.push_back({u0, v0, u1, v1});
    }
  }
  return pieces;
}

// Maps fractions onto a rect: x 10 and width 200 with u from 0.25 to 0.5 gives 60 to 110.
Rect Part(Rect r, float u0, float v0, float u1, float v1) {
  return Rect::MinMax(r.x + r.width * u0, r.y + r.height * v0, r.x + r.width * u1, r.y + r.height * v1);
}

}  // namespace

void UiImage::SetSprite(Sprite* sprite) {
  sprite_ = sprite;
  // An inactive image leaves this to OnEnable, so pictures that are not shown are not decoded
  // early.
  if (IsActiveAndEnabled()) DecodeShownAhead();
}

void UiImage::OnEnable() {
  Graphic::OnEnable();
  DecodeShownAhead();
}

void UiImage::DecodeShownAhead() const {
  if (const Sprite* shown = ActiveSprite()) Renderer::DecodeAheadOfFirstFrame(shown->GetTexture());
}

void UiImage::Describe(TypeBuilder<UiImage>& type) {
  type.Inherit<Graphic>()
      .Field("sprite", &UiImage::sprite_)
      .Field("type", &UiImage::type_)
      .Field("preserveAspect", &UiImage::preserveAspect_)
      .Field("fillCenter", &UiImage::fillCenter_)
      .Field("fillMethod", &UiImage::fillMethod_)
      .Field("fillAmount", &UiImage::fillAmount_)
      .Field("fillClockwise", &UiImage::fillClockwise_)
      .Field("fillOrigin", &UiImage::fillOrigin_)
      .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier_)
      .Operation<float>("SetFillAmount", &UiImage::SetFillAmount)
      .Operation("SetNativeSize", &UiImage::SetNativeSize);
}

void UiImage::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// Canvas units per sprite texel, with a reference of 100 when there is no scaler. A sprite of 50
// pixels per unit then gives 2, so 64 texels measure 128 units.
float UiImage::TexelsToUnits() const {
  const Sprite* sprite = ActiveSprite();
  float reference = 100;
  if (const Canvas* canvas = RootCanvas())
    if (const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>())
      reference = scaler->ReferencePixelsPerUnit();
  return sprite && sprite->PixelsPerUnit() > 0 ? reference / sprite->PixelsPerUnit() : 1.0f;
}

Vector2 UiImage::NativeSize() const {
  const Sprite* sprite = ActiveSprite();
  if (!sprite) return {};
  return sprite->TextureRect().Size() * TexelsToUnits();
}

float UiImage::PreferredSize(RectAxis axis) const {
  // Returns -1 rather than the 0 of NativeSize, which sets "no sprite" apart from a sprite of no
  // size.
  if (!ActiveSprite()) return -1;
  return AxisOf(NativeSize(), static_cast<int>(axis));
}

void UiImage::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!ActiveSprite() || !rect) return;
  // The anchors are joined first: the size delta counts on top of the span between them, so it is
  // the full size just when that span is zero.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(NativeSize());
}

void UiImage::FitHeightToSprite() {
  const Sprite* sprite = ActiveSprite();
  RectTransform* rect = GetRectTransform();
  if (!sprite || !rect || sprite->TextureRect().width == 0) return;
  const Rect s = sprite->TextureRect();
  // Uses the texel proportions alone, so pixels per unit play no part: a 100 by 50 sprite at width
  // 300 gets height 150.
  rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, rect->Width() * s.height / s.width);
}

void UiImage::Populate(UiDrawContext& context) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Transform& t = *GetTransform();
  Rect rect = rt->GetRect();
  const Color color = DrawColor(context.Alpha());
  const Material* material = GetMaterial();
  const Color flash = material ? material->Flash() : Color::Clear();
  const Sprite* sprite = ActiveSprite();
  if (sprite && !sprite->GetTexture()) return;  // its texture is gone: nothing to draw from

  if (sprite && preserveAspect_ && type_ != ImageType::Sliced)
    rect = KeepAspect(rect, rt->Pivot(), sprite->TextureRect().width, sprite->TextureRect().height);
  // A sliced image without a sprite or border, and a filled one at full amount, end up as the
  // single quad below.
  if (type_ == ImageType::Sliced && sprite && !sprite->Border().IsZero()) {
    PopulateSliced(context, t, rect, color, flash);
  } else if (type_ == ImageType::Filled && fillAmount_ < 1) {
    PopulateFilled(context, t, rect, color, flash);
  } else {
    context.AddQuad(t, rect, sprite ? sprite->GetTexture() : nullptr, sprite ? sprite->TextureRect() : Rect{},
                    color, flash);
  }
}

void UiImage::PopulateSliced(UiDrawContext& context, const Transform& t, Rect rect, Color color,
                             Color flash) const {
  // Dereferenced unchecked: Populate calls this just when there is an active sprite.
  const Sprite& sprite = *ActiveSprite();
  const Rect s = sprite.TextureRect();
  const SpriteBorder& border = sprite.Border();
  // Turns border texels into canvas units. A multiplier of zero or less counts as 1.
  const float scale = TexelsToUnits() / (pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f);
  float left = border.left * scale, right = border.right * scale;
  float bottom = border.bottom * scale, top = border.top * scale;
  // Borders wider than the rect shrink together, so the corners still meet.
  if (left + right > rect.width && left + right > 0) {
    // With width 30 and borders of 20 and 40, k is 0.5 and they become 10 and 20, leaving a middle
    // of no width.
    const float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  // Four lines per axis bound three columns and rows. The source lines use the unscaled border, so
  // a shrunken corner still shows its whole part of the sprite.
  const float xs[] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
  const float ys[] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
  const float sxs[] = {s.x, s.x + border.left, s.XMax() - border.right, s.XMax()};
  const float sys[] = {s.y, s.y + border.bottom, s.YMax() - border.top, s.YMax()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      context.AddQuad(t, Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]), sprite.GetTexture(),
                      Rect::MinMax(sxs[col], sys[row], sxs[col + 1], sys[row + 1]), color, flash);
    }
}

void UiImage::PopulateFilled(UiDrawContext& context, const Transform& t, Rect rect, Color color,
                             Color flash) const {
  if (fillAmount_ <= 0) return;
  const Sprite* sprite = ActiveSprite();
  Texture* texture = sprite ? sprite->GetTexture() : nullptr;
  const Rect source = sprite ? sprite->TextureRect() : Rect{};
  std::vector<Piece> pieces;
  // Odd origins start at the right or top: an amount of 0.3 then covers 0.7 to 1.
  const bool fromFar = fillOrigin_ % 2 == 1;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      pieces.push_back(fromFar ? Piece{1 - fillAmount_, 0, 1, 1} : Piece{0, 0, fillAmount_, 1});
      break;
    case FillMethod::Vertical:
      pieces.push_back(fromFar ? Piece{0, 1 - fillAmount_, 1, 1} : Piece{0, 0, 1, fillAmount_});
      break;
    default: {
      // The column count follows the width on screen, so 80.4 pixels take 81 columns; at least one
      // is kept for a rect of no width.
      const float pixels = rect.width * context.PixelScale(t);
      const int columns = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxRadialColumns);
      pieces = RadialPieces(RadialOf(fillMethod_, fillOrigin_, fillClockwise_), fillAmount_, columns);
    }
  }
  for (const Piece& p : pieces)
    context.AddQuad(t, Part(rect, p.u0, p.v0, p.u1, p.v1), texture, Part(source, p.u0, p.v0, p.u1, p.v1),
                    color, flash);
}

}  // namespace engine
