#pragma once

#include <vector>

#include "engine/core/object.h"

namespace tapline {

// The referenced filters that implement `Kind`, in order; missing ones are skipped.
template <class Kind, class Refs>
std::vector<const Kind*> FiltersOfKind(const Refs& refs) {
  std::vector<const Kind*> found;
  for (const auto& ref : refs)
    if (const auto* filter = dynamic_cast<const Kind*>(ref.Get())) found.push_back(filter);
  return found;
}

}  // namespace tapline
