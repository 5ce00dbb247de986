#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Makes the labels beside it follow the chosen language. When created it remembers the label's text as
// laid out (the English text: the lookup key) and its font; when it starts, and at every language sweep,
// it shows the translation and switches the font: the remembered one for English, the fallback chain for
// every other language, tagged with the language so Chinese, Japanese and Korean take their own faces.
// `textUI` is a plain label, `tmpUI` a rich-text label; either or both may be set, and with both the
// rich-text label's text is the key.
class TextTranslatorUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> textUI;
  engine::Ref<engine::UiText> tmpUI;

  // The creation hook.
  void Awake() override;
  // The start hook; remembers the label here when it was handed over only after the creation hook (a
  // label made outside a scene's composition wakes its components at once).
  void Start() override;
  // Re-translates now, in the current language. Does nothing before the creation hook has run or while
  // GameConfig::SETTING_LANGUAGE_ENABLE is 0 or below. Each call also halves the label's shadow and
  // outline distances (the effect was authored for the English face).
  virtual void OnUpdateTextLandguage();

  void SetId(std::string id) { id_ = std::move(id); }
  const std::string& GetId() const { return id_; }
  const std::string& OriginText() const { return originText_; }

  // The sweeps of a language change: every component under `root`, or in the loaded and kept scenes,
  // those on inactive objects included.
  static void UpdateAllUnder(const engine::GameObject& root);
  static void UpdateAllInLoadedScenes();

  static void Describe(engine::TypeBuilder<TextTranslatorUI>& type);

 protected:
  // Remembers the label's text as laid out and its font; nothing while no label is set.
  virtual void Capture();

  std::string id_;
  std::string originFont_;
  std::string originFontAsset_;
  std::string originLanguage_, originRichLanguage_;
  std::string originText_;
  bool isInitialized_ = false;
};

// For labels whose text their screen sets in code: the screen shows the text and hands the untranslated
// text over with SetOriginText; later sweeps re-translate it. Plain labels only; the start translates nothing.
class InScriptTextTranslatorUI : public TextTranslatorUI {
 public:
  void Start() override {
    if (!isInitialized_) Capture();
  }
  // Changes nothing on screen.
  void SetOriginText(std::string text) { originText_ = std::move(text); }

  static void Describe(engine::TypeBuilder<InScriptTextTranslatorUI>& type);

 protected:
  // The font only: the screen hands over the text.
  void Capture() override;
};

}  // namespace tapline
