#pragma once

#include <string>
#include <vector>

namespace tapline {

// The characters of the three selection slots (player, companion, opponent) and the random pick that
// stores one of them as the slot's character in use.
class SelectedCharacterResource {
 public:
  // Character ids of each slot's collection, in collection order.
  inline static std::vector<std::string> dorvins;
  inline static std::vector<std::string> selkas;
  inline static std::vector<std::string> opponents;

  // index -1 picks at random, never the collection's first; another index takes the character at index
  // modulo the collection size. Stores it as in use and answers whether the collection has more than one.
  static bool RandomDorvinSelect(int index);
  static bool RandomSelkaSelect(int index);
  static bool RandomOPSelect(int index);

 private:
  static bool RandomSelect(const std::vector<std::string>& collection, const char* key, int index);
};

}  // namespace tapline
