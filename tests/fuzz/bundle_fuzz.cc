#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/bundle/asset_bundle.h"

// Downloaded bundles: any bytes open or fail cleanly, and every listed asset reads or fails cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::BundleOpenOptions options;
  options.limits.maxEntryBytes = 4 * 1024 * 1024;
  options.limits.maxTotalBytes = 16 * 1024 * 1024;
  auto bundle = engine::AssetBundle::OpenFromBytes(std::vector<uint8_t>(data, data + size), options);
  if (!bundle) return 0;
  engine::AssetBundle& opened = *bundle.Value();
  for (const std::string& name : opened.AssetNames()) {
    (void)opened.LoadText(name);
    (void)opened.LoadJson(name);
  }
  (void)opened.FirstNameContaining(".asset");
  (void)opened.FindAssetName("song");
  opened.Unload(false);
  return 0;
}
