/*
 * Stores the raw bytes first, then decodes the text from that stored copy.
 */
#include "engine/resources/text_asset.h"

#include "engine/io/text_encoding.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)), text_(DecodeText(bytes_)) {
  SetName(std::move(name));
}

}  // namespace engine
