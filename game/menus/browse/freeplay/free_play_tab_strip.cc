/*
 * Builds a row of tabs from templates and routes each tab's click to SelectTab, which the derived
 * strip supplies. MakeTabs fixes the order of the row and calls MakeTab for each cell, then moves
 * the search box behind them and replaces tabHeaders with the new cells.
 */
#include "game/menus/browse/freeplay/free_play_tab_strip.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void FreePlayTabStrip::Describe(engine::TypeBuilder<FreePlayTabStrip>& type) {
  type.Inherit<TabController>()
      .Field("tabAllTemplate", &FreePlayTabStrip::tabAllTemplate)
      .Field("tabNewTemplate", &FreePlayTabStrip::tabNewTemplate)
      .Field("tabFavoriteTemplate", &FreePlayTabStrip::tabFavoriteTemplate)
      .Field("tabHeaderTemplate", &FreePlayTabStrip::tabHeaderTemplate)
      .Field("gSearchBox", &FreePlayTabStrip::gSearchBox);
}

std::string FreePlayTabStrip::TabName(int kind, const std::string& modId) {
  // Kind 3 with mod id "abc" gives "Tab_3abc"; with an empty id it gives "Tab_3".
  return "Tab_" + std::to_string(kind) + modId;
}

FreePlayTabHeader* FreePlayTabStrip::MakeTabs(bool withNewTab, const std::vector<WeekInfo>& mods,
                                              bool nameByKind) {
  // Keeps a null for a tab without a template, so the first slot belongs to the ALL tab and
  // front() below is valid.
  std::vector<FreePlayTabHeader*> made;
  made.push_back(MakeTab(tabAllTemplate.Get(), SongListKind::ALL_SONGS, "ALL", nullptr, nameByKind));
  if (withNewTab)
    made.push_back(MakeTab(tabNewTemplate.Get(), SongListKind::NEWS_SONGS, "NEW", nullptr, nameByKind));
  made.push_back(
      MakeTab(tabFavoriteTemplate.Get(), SongListKind::FAVOURITE_SONGS, "Favorite", nullptr, nameByKind));
  for (const WeekInfo& mod : mods)
    made.push_back(MakeTab(tabHeaderTemplate.Get(), SongListKind::MOD_SONGS, mod.weekName, &mod, nameByKind));
  if (engine::GameObject* search = gSearchBox.Get()) {
    engine::Transform* box = search->GetTransform();
    box->SetParent(GetTransform(), false);
    box->SetLocalScale({1, 1, 1});
    // Has to follow the making of the cells, which go under the same parent; done earlier, it
    // would leave the box in front of them.
    box->SetAsLastSibling();
  }
  // Nulls are left out here, so positions in tabHeaders move up when a template is missing.
  tabHeaders.clear();
  for (FreePlayTabHeader* cell : made)
    if (cell) tabHeaders.emplace_back(cell);
  return made.front();
}

FreePlayTabHeader* FreePlayTabStrip::MakeTab(const FreePlayTabHeader* from, int kind,
                                             const std::string& label, const WeekInfo* mod, bool nameByKind) {
  // A missing template costs its own tab and no other; the caller carries on with the row.
  if (!from) {
    engine::Log::Error("Tab strip " + GetGameObject()->Name() + ": no template for the \"" + label +
                       "\" tab; it is left out");
    return nullptr;
  }
  FreePlayTabHeader* cell = engine::Instantiate(from, GetTransform());
  engine::GameObject* object = cell->GetGameObject();
  object->GetTransform()->SetLocalScale({1, 1, 1});
  object->SetActive(true);
  // The kinds' own tabs are named in the chosen language; a mod keeps its name.
  if (engine::UiText* text = cell->text.Get()) text->SetText(mod ? label : TranslatedToast::Translate(label));
  cell->SetIcon(mod ? mod->iconOP.Get() : nullptr);
  // Copied for the click handler, which outlives this call and so can't rely on `mod`.
  const std::string modId = mod ? mod->modId : "";
  if (mod) {
    cell->week = mod->week;
    cell->modId = modId;
  }
  if (nameByKind) object->SetName(TabName(kind, modId));
  if (auto* button = object->GetComponentInChildren<engine::Button>(true)) {
    // Holds Refs instead of raw pointers: a click that comes after the strip or the cell is gone
    // reads null and returns.
    button->onClick.AddListener([strip = engine::Ref<FreePlayTabStrip>(this),
                                 tab = engine::Ref<FreePlayTabHeader>(cell), kind, modId] {
      FreePlayTabHeader* clicked = tab.Get();
      FreePlayTabStrip* owner = strip.Get();
      if (!clicked || !owner) return;
      clicked->setActive(true);
      owner->SelectTab(kind, modId);
    });
  }
  return cell;
}

}  // namespace tapline
