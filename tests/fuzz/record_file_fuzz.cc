#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/modes/maker/character_maker_data.h"
#include "game/storage/binary_record_format.h"
#include "game/storage/loop_game_action_tracking_data.h"
#include "tests/game/storage/sample_records.h"

namespace {

template <class T>
void DecodeAs(std::span<const uint8_t> bytes) {
  T value{};
  (void)tapline::BinaryRecordFormat::Decode(bytes, *engine::ValueTypeOf<T>(), &value);
}

}  // namespace

// Object files in the data folder may be damaged or planted: any bytes decode or fail cleanly, within the
// reader's memory caps, into records of every member kind, lists and a record that may hold itself, and
// into the made characters' list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  DecodeAs<tapline::MakerCharacter>(bytes);
  DecodeAs<tapline::Chain>(bytes);
  DecodeAs<std::vector<std::string>>(bytes);
  DecodeAs<std::vector<tapline::MakerPart>>(bytes);
  DecodeAs<std::vector<tapline::LoopGameActionTrackingData>>(bytes);
  DecodeAs<std::vector<tapline::CharacterMakerData>>(bytes);
  return 0;
}
