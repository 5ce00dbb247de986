#pragma once

#include <initializer_list>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace tapline {

// The activity classes a handler class declares. A declaration belongs to the one class that makes it:
// the bus offers activities only when the handler object's own class is the declaring one, so a subclass
// that declares nothing receives nothing. Activities match on their exact class, never a subclass.
class HandledActivitiesAttribute {
 public:
  // Declares nothing.
  HandledActivitiesAttribute() = default;

  template <class Handler, class... Activities>
  static HandledActivitiesAttribute Of() {
    return HandledActivitiesAttribute(typeid(Handler), {std::type_index(typeid(Activities))...});
  }

  bool IsDeclaredOn(const std::type_info& handlerClass) const {
    return declaredOn_ && *declaredOn_ == std::type_index(handlerClass);
  }
  bool Handles(const std::type_info& activityClass) const {
    for (const std::type_index& listed : activities_)
      if (listed == std::type_index(activityClass)) return true;
    return false;
  }

 private:
  HandledActivitiesAttribute(const std::type_info& handler, std::initializer_list<std::type_index> activities)
      : declaredOn_(std::type_index(handler)), activities_(activities) {}

  std::optional<std::type_index> declaredOn_;
  std::vector<std::type_index> activities_;
};

}  // namespace tapline
