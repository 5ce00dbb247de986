#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// One entry of the web mini-game list.
struct Html5GameData {
  bool isStreamming = false;
  std::string fileUrl;
  std::string bannerUrl;
  std::string bannerText;
  std::string bannerId;
  std::string createdDate;

  static void Describe(engine::RecordBuilder<Html5GameData>& r) {
    r.Field("isStreamming", &Html5GameData::isStreamming)
        .Field("fileUrl", &Html5GameData::fileUrl)
        .Field("bannerUrl", &Html5GameData::bannerUrl)
        .Field("bannerText", &Html5GameData::bannerText)
        .Field("bannerId", &Html5GameData::bannerId)
        .Field("createdDate", &Html5GameData::createdDate);
  }
};

}  // namespace tapline
