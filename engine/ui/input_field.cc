/*
 * Runs text from code, typing and the clipboard through one filter, Appended(), which builds the
 * result code point by code point. The setters reach it through Set(), which starts from an empty
 * string; Update() edits a copy of text_ and stores it when it differs. Both refresh the label
 * before onValueChanged runs, so handlers find the two in step. focused_ gates Update() and pairs
 * ActivateInputField() with DeactivateInputField().
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// Whether `c` may follow `text` under the content type.
bool Accepts(ContentType type, std::string_view text, char32_t c) {
  // Control characters are refused under every type; the line break a multi-line box keeps is let
  // through by Appended() before it asks here.
  if (c < 0x20 || c == 0x7F) return false;
  switch (type) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == '-' && text.empty());
    case ContentType::DecimalNumber:
      return IsDigit(c) || (c == '-' && text.empty()) ||
             (c == '.' && text.find('.') == std::string_view::npos);
    case ContentType::Alphanumeric:
      return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

// Drops the last code point.
void PopCodePoint(std::string& text) {
  if (text.empty()) return;
  size_t start = 0, last = 0;
  // UTF-8 lengths vary, so the walk starts at the front and remembers where the latest code point
  // began: for "aé" (3 bytes) `last` ends at 1 and "a" remains.
  while (start < text.size()) {
    last = start;
    start += Utf8::Decode(text, start).length;
  }
  text.erase(last);
}

}  // namespace

// Focus and textAtFocus_ are left at their defaults, so a copy made in mid-edit starts unfocused.
InputField::InputField(const InputField& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      text_(other.text_),
      contentType_(other.contentType_),
      characterLimit_(other.characterLimit_),
      readOnly_(other.readOnly_),
      multiLine_(other.multiLine_) {}

void InputField::Describe(TypeBuilder<InputField>& type) {
  type.Inherit<Selectable>()
      .Field("textComponent", &InputField::textComponent_)
      .Field("placeholder", &InputField::placeholder_)
      .Field("text", &InputField::text_)
      .Field("contentType", &InputField::contentType_)
      .Field("characterLimit", &InputField::characterLimit_)
      .Field("readOnly", &InputField::readOnly_)
      .Field("multiLine", &InputField::multiLine_)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Operation<std::string>("SetText", &InputField::SetText)
      .Operation<std::string>("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

// Each character is judged against the text built so far: "12-3" typed into an empty IntegerNumber
// box gives "123", as the minus no longer leads. What `text` already holds is not filtered again.
std::string InputField::Appended(std::string text, std::string_view typed) const {
  size_t count = Utf8::Length(text);
  for (size_t pos = 0; pos < typed.size();) {
    const Utf8Char c = Utf8::Decode(typed, pos);
    // Advances before the checks, so that a skipped character cannot hold the loop in place.
    pos += c.length;
    if (!c.valid || (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_))) continue;
    const bool lineBreak = multiLine_ && c.codePoint == '\n' && contentType_ == ContentType::Standard;
    if (!lineBreak && !Accepts(contentType_, text, c.codePoint)) continue;
    Utf8::Append(text, c.codePoint);
    ++count;
  }
  return text;
}

void InputField::Set(std::string text, bool notify) {
  std::string filtered = Appended({}, text);
  if (filtered == text_) return;
  text_ = std::move(filtered);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(UiText* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (UiText* label = textComponent_.Get()) label->SetText(text_);
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  // A second press during an edit must not reach textAtFocus_, or Escape would go back to
  // half-edited text.
  if (focused_ || readOnly_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  textAtFocus_ = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the handlers run, so one that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
  Selectable::OnDeselect(data);
  DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  std::string edited = Appended(text_, Input::InputString());
  // Ctrl+V pastes: a shared text is too long to type.
  if (Input::GetKeyDown(KeyCode::V) &&
      (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)))
    edited = Appended(edited, Services::Device().GetClipboardText());
  if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(edited);
  // Comes after typing, paste and Backspace so that Escape overrides whatever else arrived in the
  // same frame.
  if (Input::GetKeyDown(KeyCode::Escape)) edited = textAtFocus_;
  if (edited != text_) {
    text_ = std::move(edited);
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  // Ends the edit after text_ is stored, so onEndEdit gets this frame's input too.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

}  // namespace engine
