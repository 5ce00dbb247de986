#pragma once

#include <string>

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace engine {

enum class ContentType {
  Standard,       // any text but control characters
  IntegerNumber,  // digits, a leading minus
  DecimalNumber,  // digits, a leading minus, one point
  Alphanumeric,   // ASCII letters and digits
};

// A single-line text box. A press focuses it; while focused it takes the frame's typed text
// (Input::InputString) character by character, keeping what the content type and the character limit
// allow, Backspace removes the last character, Return ends the edit, Escape puts back the text it had when
// focused and ends the edit. Pressing elsewhere ends the edit too. onValueChanged runs on each change of
// the text (setting the same text again is no change), onEndEdit once per edit with the final text.
class InputField : public Selectable {
 public:
  InputField() = default;
  InputField(const InputField& other);

  EventList<std::string> onValueChanged;
  EventList<std::string> onEndEdit;

  const std::string& Text() const { return text_; }
  // Filtered like typing: characters the content type refuses and those past the limit are dropped.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  // In characters; 0 for none.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  // A multi-line box keeps line breaks in its text (set, typed or pasted); Return still ends the edit.
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  UiText* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(UiText* text);
  // Shown while the text is empty.
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  static void Describe(TypeBuilder<InputField>& type);

 private:
  void Set(std::string text, bool notify);
  // `text` with `typed` appended as far as the rules allow.
  std::string Appended(std::string text, std::string_view typed) const;
  void UpdateLabel();

  Ref<UiText> textComponent_;
  Ref<Graphic> placeholder_;
  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  bool multiLine_ = false;
  bool focused_ = false;
  std::string textAtFocus_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ContentType> {
  static constexpr engine::EnumName<engine::ContentType> kNames[] = {
      {engine::ContentType::Standard, "Standard"},
      {engine::ContentType::IntegerNumber, "IntegerNumber"},
      {engine::ContentType::DecimalNumber, "DecimalNumber"},
      {engine::ContentType::Alphanumeric, "Alphanumeric"}};
};
