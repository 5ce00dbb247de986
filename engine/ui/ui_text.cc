/*
 * Measures and draws a text in a UI rect through FontSystem. Measuring works in canvas units with
 * the style as set on the component. Populate instead scales sizes and rect to view pixels, has
 * the text rendered to a texture at that resolution, and stretches it back over the rect in canvas
 * units, so the glyphs match the pixels they cover. The colour is applied when the quad is drawn
 * and is not part of the rendered style.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/font/font_system.h"

namespace engine {

namespace {
int ScaledSize(int size, float scale) {
  // Rounds to the nearest whole size but never below 1: 14 at scale 1.5 gives 21, while 1 at scale
  // 0.2 would round to 0.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}
}  // namespace

UiText::UiText() {
  SetColor({0.196f, 0.196f, 0.196f, 1});
}

void UiText::Describe(TypeBuilder<UiText>& type) {
  type.Inherit<Graphic>()
      .Field("text", &UiText::text_)
      .Field("font", &UiText::font_)
      .Field("fontSize", &UiText::fontSize_)
      .Field("bold", &UiText::bold_)
      .Field("italic", &UiText::italic_)
      .Field("richText", &UiText::richText_)
      .Field("wrap", &UiText::wrap_)
      .Field("lineSpacing", &UiText::lineSpacing_)
      .Field("alignment", &UiText::alignment_)
      .Field("bestFit", &UiText::bestFit_)
      .Field("minSize", &UiText::minSize_)
      .Field("maxSize", &UiText::maxSize_)
      .Field("outlineDistance", &UiText::outlineDistance_)
      .Field("shadowDistance", &UiText::shadowDistance_)
      .Field("language", &UiText::language_)
      .Operation<std::string>("SetText", &UiText::SetText)
      .Operation<int>("SetFontSize", &UiText::SetFontSize);
}

// Copies the settings unscaled. Measuring uses them as they are, and Populate replaces the sizes
// and distances with pixel values. A setting not copied here has no effect on either.
TextStyle UiText::Style() const {
  TextStyle style;
  style.font = font_;
  style.fontSize = fontSize_;
  style.bold = bold_;
  style.italic = italic_;
  style.richText = richText_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  style.alignment = alignment_;
  style.bestFit = bestFit_;
  style.minSize = minSize_;
  style.maxSize = maxSize_;
  style.outlineDistance = outlineDistance_;
  style.shadowDistance = shadowDistance_;
  style.language = language_;
  return style;
}

float UiText::PreferredWidth() const {
  // Measured with a width of 0, as PreferredHeight does for text that does not wrap, so the rect's
  // present width has no influence.
  return FontSystem::Current().PreferredSize(text_, Style(), 0).x;
}

float UiText::PreferredHeight() const {
  const RectTransform* rect = GetRectTransform();
  // Wrapped text depends on the rect's current width, so the width must be settled before the
  // height is asked for.
  const int width = wrap_ && rect ? static_cast<int>(std::lround(rect->Width())) : 0;
  return FontSystem::Current().PreferredSize(text_, Style(), width).y;
}

float UiText::PreferredSize(RectAxis axis) const {
  return axis == RectAxis::Horizontal ? PreferredWidth() : PreferredHeight();
}

void UiText::Populate(UiDrawContext& context) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text_.empty()) return;
  const Rect rect = rt->GetRect();
  const Transform& t = *GetTransform();
  const float scale = context.PixelScale(t);
  const Color color = DrawColor(context.Alpha());
  // A text that would not show (faded out, masked, off the view) is not set: its texture is made the
  // frame it first shows.
  if (scale <= 0 || !context.Shows(t, rect, color)) return;
  TextStyle style = Style();
  // The best-fit bounds, outline and shadow scale along with the font size; leaving one out would
  // change its proportion to the text as the view scale changes.
  style.fontSize = ScaledSize(fontSize_, scale);
  style.minSize = ScaledSize(minSize_, scale);
  style.maxSize = ScaledSize(maxSize_, scale);
  style.outlineDistance = outlineDistance_ * scale;
  style.shadowDistance = shadowDistance_ * scale;
  // At least one pixel each way, even for a rect that rounds to nothing.
  const int w = std::max(1, static_cast<int>(std::lround(rect.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(rect.height * scale)));
  const RenderedText rendered = FontSystem::Current().Render(text_, style, w, h);
  Texture2D* texture = rendered.texture.Get();
  if (!texture) return;
  const Material* material = GetMaterial();
  // The texture is the inked part of the set text: the source is the whole text around it, so the part
  // lands where it sits in the rect.
  const float below = static_cast<float>(rendered.height - rendered.top - texture->Height());
  // With a height of 40, top 10 and a texture 20 high, below is 10, and the source runs from -10
  // to 30 with the texture at 0 to 20. The same goes for x: left 5 and width 100 give -5 to 95.
  // The source reaches past the texture on purpose, since it stands for the full text area that
  // the rect shows.
  const Rect whole(static_cast<float>(-rendered.left), -below, static_cast<float>(rendered.width),
                   static_cast<float>(rendered.height));
  context.AddQuad(t, rect, texture, whole, color, material ? material->Flash() : Color::Clear());
}

}  // namespace engine
