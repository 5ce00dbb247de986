#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/record_json.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "game/backup/backup_client.h"
#include "game/backup/backup_data_collection.h"
#include "game/net/http/rest_service_base.h"
#include "tests/game/backup/backed_up_families.h"

namespace {

using namespace tapline;
using engine::PreferenceEntries;

void Check(bool holds) {
  if (!holds) std::abort();
}

// A device with rows in several backed-up families and rows of none.
const PreferenceEntries kDevice = {
    {"PlayerCoin", int32_t{500}},
    {"PlayerNameKey", std::string("Ysolde")},
    {"healthbar-InUseCharacter", std::string("bar-glow")},
    {"NOTE-Color-R-prism", 0.25f},
    {"SK-UnlockCharactersk-reed", int32_t{1}},
    {"remove_ads", int32_t{1}},
    {"GetBackupDataIdKey", std::string("id-7")},
};

// The world and the collections a backup walks, made once, with the log quiet.
struct Families {
  Families() { engine::Log::SetMinimumLevel(engine::LogLevel::kNone); }
  engine::World world;
  tapline::testing::BackedUpFamilies families;
};

// The device's rows as stored once the game has saved whatever the answer left in the cache.
const PreferenceEntries& Saved(const engine::MemoryPreferenceStore& store) {
  engine::PlayerPrefs::Save();
  return store.Entries();
}

// Exactly one callback runs: the client's success only when the answer read as a record with "success"
// true, and then none of the body's keys is left while every other row stays; otherwise nothing changed.
void Backup(std::string_view text, const engine::MemoryPreferenceStore& store) {
  BackupDataCollection body("fuzz-id");
  Check(body.CollectBackupDatas().Ok() && !body.BackupDatas().empty());
  int succeeded = 0, failed = 0;
  RestServiceBase::Deliver<GeneralResponse>(
      "fuzz", text,
      [&](const GeneralResponse& response) {
        BackupClient::TakeBackupAnswer(
            response, body, [&](const GeneralResponse&) { ++succeeded; }, [&] { ++failed; });
      },
      [&](const RequestError&) { ++failed; });
  Check(succeeded + failed == 1);
  const engine::Result<GeneralResponse> read = engine::FromJson<GeneralResponse>(text);
  Check((succeeded == 1) == (read.Ok() && read.Value().success));
  if (!succeeded) return Check(Saved(store) == kDevice);
  std::set<std::string> sent;
  for (const BackupData& entry : body.BackupDatas()) sent.insert(entry.key);
  PreferenceEntries left = kDevice;
  for (const std::string& key : sent) left.erase(key);
  Check(Saved(store) == left);
}

// Exactly one callback runs; a failure changed nothing. A restore changes only keys the families name,
// each to a value of its family's kind, and every key the answer does not name keeps its value.
void Restore(std::string_view text, const engine::MemoryPreferenceStore& store) {
  int succeeded = 0, failed = 0;
  std::set<std::string> named;
  RestServiceBase::Deliver<RestoreDataResponse>(
      "fuzz", text,
      [&](const RestoreDataResponse& response) {
        for (const BackupData& entry : response.BackupDatas()) named.insert(entry.key);
        BackupClient::TakeRestoreAnswer(
            response, [&] { ++succeeded; }, [&] { ++failed; });
      },
      [&](const RequestError&) { ++failed; });
  Check(succeeded + failed == 1);
  const PreferenceEntries& rows = Saved(store);
  if (!succeeded) return Check(rows == kDevice);
  const auto families = BackupDataCollection::BackedUpKeys();
  Check(families.Ok());
  for (const auto& [key, value] : rows) {
    const auto before = kDevice.find(key);
    if (before != kDevice.end() && before->second == value) continue;
    Check(named.count(key) == 1);
    const auto family = families.Value().find(key);
    Check(family != families.Value().end());
    const bool integer = IsIntegerTypeCode(family->second);
    const bool number = family->second == static_cast<int>(TypeCode::Single);
    Check(integer  ? std::holds_alternative<int32_t>(value)
          : number ? std::holds_alternative<float>(value)
                   : std::holds_alternative<std::string>(value));
  }
  for (const auto& [key, value] : kDevice) Check(rows.count(key) == 1);
}

}  // namespace

// The backup service's answers, as the client reads them: the backup's (first byte even) and the
// restore's (odd), each through the record reader and the client's handling of what it read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Families* families = new Families();
  (void)families;
  auto device = std::make_unique<engine::MemoryPreferenceStore>(kDevice);
  const engine::MemoryPreferenceStore& store = *device;
  engine::PlayerPrefs::Use(std::move(device));
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    Backup(text, store);
  else
    Restore(text, store);
  return 0;
}
