#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/character_gif.h"

namespace tapline {

// The authoring screen of custom GIF characters: the description as JSON text and as a generated form,
// a live preview standing on a floor marker with its icons and health-bar colour, and the buttons that
// load, save, remove and use a description for one of the three slots. Every operation works on the
// preview's in-memory description; the JSON box is a separate copy brought over only by update, save and
// remove (text to description) and by CharacterDataToJson (description to text), so form edits reach a
// saved file only through CharacterDataToJson. The screen is a beat clock for the objects dancing on it.
class CharacterBuilderView : public BPMTick {
 public:
  struct Slot {
    const char* prefix;
    const char* shortName;
  };
  // Player, companion, opponent; an index above 1 is the opponent.
  static constexpr Slot kSlots[] = {{"", "dv"}, {"SK-", "sk"}, {"OP-", "op"}};
  static constexpr const char* kInUseSuffix = "InUseCharacter";

  engine::Ref<engine::InputField> inputFieldId;
  engine::Ref<engine::InputField> inputFieldData;
  engine::Ref<engine::UiText> statusText;
  engine::Ref<CharacterGif> character;
  int animationIndex = 0;
  engine::Ref<engine::TextAsset> sampleData;
  engine::Ref<engine::Transform> tFloor;
  std::vector<engine::Ref<engine::Sprite>> spritesIcon;
  engine::Ref<engine::UiImage> imgIconType;
  engine::Ref<engine::UiImage> imgIcon;
  engine::Ref<engine::UiImage> imgIconDie;
  engine::Ref<engine::UiImage> imgIconFull;
  engine::Ref<engine::UiImage> imgHealthBarColor;
  engine::Ref<engine::UiText> textTemplate;
  engine::Ref<engine::InputField> inputFieldTemplate;
  engine::Ref<engine::UiText> inlineInputFieldTemplate;
  engine::Ref<engine::Toggle> toggleTemplate;
  engine::Ref<engine::Transform> transformInputFieldHolder;
  int characterTypeIndex = 0;

  static void Describe(engine::TypeBuilder<CharacterBuilderView>& type);

  // The set-up: the player slot's character in use, else the sample.
  void Start() override;

  void OnUpdateButtonClick();
  void OnLeftButtonClick();
  void OnRightButtonClick();
  void OnSwitchCharacterType();
  void UseThisCharacter();
  void OnLoadButtonClick();
  void OnSaveButtonClick();
  void OnRemoveButtonClick();
  void CharacterDataToJson();
  void ResetCharacter();
  void RefreshCharacter();
  void LoadListCharacterDataIntoTextField();

  // The preference key of the slot's character in use.
  static std::string InUseKeyOf(int slotIndex);
  static const Slot& SlotOf(int slotIndex);

 private:
  // The JSON box parsed into the preview; false, with the reason logged and shown, when it does not parse.
  bool ParseIntoPreview();
  void Toast(const std::string& text) const;
  void StepAnimation(int delta);
  void PlayAnimationAt(int index);
  void AddLabelRow(const std::string& text);
  engine::InputField* AddFieldRow(const std::string& value);
  engine::InputField* AddInlineRow(const std::string& label, const std::string& value,
                                   engine::ContentType type);
  void AddToggleRow(const std::string& label, bool value);
  // Decimal and integer rows: a typed text that does not parse leaves the key as it is.
  void AddDecimalRow(const std::string& label, float value, std::function<void(float)> set);
  void AddIntegerRow(const std::string& label, int value, std::function<void(int)> set);
  void AddColorRows(bool healthBar);
  void AddAnimationRows(size_t index);
  engine::Transform* NewRow(const engine::Object* prototype);
  CharacterGifData* Description() const;
};

}  // namespace tapline
