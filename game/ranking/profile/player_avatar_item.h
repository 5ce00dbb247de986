#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"

namespace tapline {

enum class PlayerAvatarKind : int32_t { Normal = 0, Custom = 1, SelectCustom = 2 };

// One avatar of the picker's list.
struct PlayerAvatarEntry {
  std::string id;
  engine::Sprite* sprite = nullptr;
  bool selected = false;
  PlayerAvatarKind kind = PlayerAvatarKind::Normal;
};

// One row of the picker: up to four avatars in list order.
struct PlayerAvatarRowData {
  static constexpr size_t kPerRow = 4;
  std::vector<PlayerAvatarEntry> avatars;
};

// One cell of a picker row. The stored avatar is framed yellow and cannot be chosen again.
class PlayerAvatarItem : public engine::Component {
 public:
  static constexpr engine::Color kSelectedBorder{1, 235.0f / 255, 4.0f / 255, 1};

  std::string id;
  engine::Ref<engine::UiImage> avatarImg;
  engine::Ref<engine::UiImage> borderImg;
  engine::Ref<engine::GameObject> selectButton;
  PlayerAvatarKind type = PlayerAvatarKind::Normal;

  // Marked by the stored avatar id at this moment, not by the entry's own flag.
  void SetInfo(const PlayerAvatarEntry& entry);
  void SetInfo(const std::string& avatarId, engine::Sprite* sprite, bool selected, PlayerAvatarKind kind);
  void UpdateState(bool selected);
  void OnClickSelectAvatar();

  static void Describe(engine::TypeBuilder<PlayerAvatarItem>& type);
};

// A row view of the picker's list with its four cells; cells past the row's avatars are hidden.
class PlayerAvatarRowItem : public engine::ListCell {
 public:
  std::vector<engine::Ref<PlayerAvatarItem>> playerAvatarItems;
  PlayerAvatarRowData rowData;

  void SetData(const PlayerAvatarRowData& row);
  void RefreshCell() override { SetData(rowData); }

  static void Describe(engine::TypeBuilder<PlayerAvatarRowItem>& type);
};

}  // namespace tapline
