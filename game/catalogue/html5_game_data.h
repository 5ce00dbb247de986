#pragma once

#include <string>
#include <string_view>

#include "engine/core/value_type.h"
#include "engine/text/date_time.h"

namespace tapline {

// One entry of the web mini-game list.
struct Html5GameData {
  // `createdDate` read as a date; the earliest date when it is empty or not one.
  engine::DateTime CreatedDate() const;
  // Where the game's file lives on the device, from the download client's guarded path: empty when the
  // address would leave the data folder.
  std::string LocalFilePath() const;
  // A package game always; a downloaded one once its file is at LocalFilePath.
  bool IsOnDevice() const;
  // As an entry of the list served at `listUrl`: an address or banner that is a path names a file of that
  // server and is put on its scheme, host and port, and the desktop may open that host in the browser.
  void TakeServedAddresses(std::string_view listUrl);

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
