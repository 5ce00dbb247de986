#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// Values by string key, most recently used first; the owner decides when to drop from the old end.
template <class V>
class LruCache {
 public:
  // Null when absent; a hit becomes the most recent entry.
  V* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  V& Insert(std::string key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.emplace_front(std::move(key), std::move(value));
    index_.emplace(order_.front().first, order_.begin());
    return order_.front().second;
  }
  // The least recently used value; the cache must not be empty.
  V& Oldest() { return order_.back().second; }
  void DropOldest() {
    index_.erase(order_.back().first);
    order_.pop_back();
  }
  size_t Size() const { return order_.size(); }
  bool Empty() const { return order_.empty(); }

 private:
  std::list<std::pair<std::string, V>> order_;
  std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index_;
};

}  // namespace engine
