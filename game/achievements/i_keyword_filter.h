#pragma once

#include <string>

namespace tapline {

// A filter that fills its own placeholders ("~week~", "~singer~", "~songName~", "~mode~") in an
// achievement's title or content; placeholders it does not know stay.
class IKeywordFilter {
 public:
  virtual ~IKeywordFilter() = default;
  virtual std::string ReplaceKeywords(const std::string& text) const = 0;
};

}  // namespace tapline
