#pragma once

#include <string>

#include "engine/font/text_style.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text set by the FontSystem into its rect and tinted with the colour. Sizes are canvas units; the text
// is set at the pixel size it shows at, so it stays sharp on any canvas scale.
class UiText : public Graphic {
 public:
  UiText();

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  bool Italic() const { return italic_; }
  void SetItalic(bool italic) { italic_ = italic; }
  bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  // Off: lines run past the rect's width.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool bestFit) { bestFit_ = bestFit; }
  int MinSize() const { return minSize_; }
  void SetMinSize(int size) { minSize_ = size; }
  int MaxSize() const { return maxSize_; }
  void SetMaxSize(int size) { maxSize_ = size; }
  float OutlineDistance() const { return outlineDistance_; }
  void SetOutlineDistance(float distance) { outlineDistance_ = distance; }
  float ShadowDistance() const { return shadowDistance_; }
  void SetShadowDistance(float distance) { shadowDistance_ = distance; }
  // The text's language as a BCP-47 tag ("zh-CN"): picks the CJK face whose forms it shows (see
  // TextStyle::language). Empty: the default order.
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  // The settings as the FontSystem takes them, in canvas units.
  TextStyle Style() const;
  // On one line (a marquee's length).
  float PreferredWidth() const;
  // Wrapped at the rect's width when wrapping.
  float PreferredHeight() const;

  void Populate(UiDrawContext& context) const override;
  float PreferredSize(RectAxis axis) const override;

  static void Describe(TypeBuilder<UiText>& type);

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  bool bold_ = false;
  bool italic_ = false;
  bool richText_ = true;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  float outlineDistance_ = 0;
  float shadowDistance_ = 0;
  std::string language_;
};

}  // namespace engine
