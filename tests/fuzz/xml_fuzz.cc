#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/xml_document.h"

// Sprite-sheet atlases and other outside XML: any bytes parse or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto document = engine::XmlDocument::Parse(std::span<const uint8_t>(data, size));
  if (!document) return 0;
  for (const engine::XmlElement& element : document.Value().Descendants()) {
    (void)(element.AttributeInt("x") + element.AttributeFloat("width") + element.AttributeBool("rotated"));
    (void)(element.Attribute("name").size() + element.Text().size() + element.Children().size());
  }
  return 0;
}
