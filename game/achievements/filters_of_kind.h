#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"

namespace tapline {

// The referenced filters that implement `Kind`, in order; missing ones are skipped.
template <class Kind, class Refs>
std::vector<const Kind*> FiltersOfKind(const Refs& refs) {
  std::vector<const Kind*> found;
  for (const auto& ref : refs)
    if (const auto* filter = dynamic_cast<const Kind*>(ref.Get())) found.push_back(filter);
  return found;
}

// `text` run through each keyword filter of `keywords` in turn.
inline std::string ReplaceKeywordsWith(const std::vector<const IKeywordFilter*>& keywords, std::string text) {
  for (const IKeywordFilter* keyword : keywords) text = keyword->ReplaceKeywords(text);
  return text;
}

// The icon of the first avatar filter among `refs`; null when there is none.
template <class Refs>
engine::Sprite* AvatarIconOf(const Refs& refs) {
  for (const auto& ref : refs) {
    if (!ref || !ref->IsAvatarAchievementFilter()) continue;
    const auto* avatar = dynamic_cast<const IAvatarFilter*>(ref.Get());
    return avatar ? avatar->Icon() : nullptr;
  }
  return nullptr;
}

}  // namespace tapline
