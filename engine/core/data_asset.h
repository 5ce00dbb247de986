#pragma once

#include "engine/core/object.h"

namespace engine {

// Base of assets that are plain data (characters, stage settings, tables), loaded from JSON by
// DataAssets and owned by Resources. A concrete class describes its fields with
// `static void Describe(RecordBuilder<T>&)` and is registered with DataAssets::RegisterType<T>().
// Every owner naming the same asset path shares one instance.
class DataAsset : public Object {
 public:
  ~DataAsset() override = default;

 protected:
  DataAsset() = default;
  DataAsset(const DataAsset&) = default;
};

}  // namespace engine
