#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/profile/player_avatar_item.h"

namespace tapline {

// The avatar picker: the catalogue's character icons four to a row, searchable by icon, song, singer,
// week and mod. A choice stores the icon's name as the avatar id. Custom pictures are never listed.
class SelectPlayerAvatarPopup : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 280;

  // The picker last shown; its cells reach it through this.
  inline static engine::Ref<SelectPlayerAvatarPopup> ins;

  engine::Ref<engine::UiImage> imgAvatar;
  engine::Ref<PlayerAvatarRowItem> rowTemplate;
  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<engine::InputField> searchInputField;
  std::vector<PlayerAvatarRowData> allRows;
  std::vector<PlayerAvatarRowData> shownRows;

  // Rows of four, the last holding the rest; each entry marked by the stored avatar id.
  static std::vector<PlayerAvatarRowData> MakeRows(const std::vector<AvatarIconRecord>& icons);
  // The records whose id, song id, song name, singer, week or mod contains the key, both lower-cased.
  static std::vector<AvatarIconRecord> Matching(const std::vector<AvatarIconRecord>& icons,
                                                const std::string& text);

  // First activation: builds the rows once; then it feeds the list.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Open();
  void BuildAvatarRows();
  void OnSearchValueChanged(const std::string& text);
  // Stores the cell's id, asks for an interstitial, shows the picture, moves the marks and closes.
  void OnSelectAvatar(PlayerAvatarItem* item);
  // Uploaded pictures are not offered from here.
  void OnSelectCustomAvatar() {}

  int CellCount() override { return static_cast<int>(shownRows.size()); }
  float CellSize(int /*dataIndex*/) override { return kRowHeight; }
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

  static void Describe(engine::TypeBuilder<SelectPlayerAvatarPopup>& type);

 private:
  // The catalogue's icons as they were when the rows were built.
  std::vector<AvatarIconRecord> icons_;
};

}  // namespace tapline
