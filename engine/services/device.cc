#include "engine/services/device.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

bool IsGuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

bool DeviceService::IsMobile() const {
  const RuntimePlatform platform = Platform();
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
}

DesktopDevice::DesktopDevice(DesktopDevicePaths paths) : paths_(std::move(paths)) {}

MemoryFacts DesktopDevice::Memory() {
  MemoryFacts facts;
  if (Result<std::string> meminfo = Files::ReadAllText(paths_.meminfo)) {
    if (Result<MemoryFacts> parsed = ParseMemInfo(meminfo.Value())) {
      facts = parsed.Value();
    } else {
      Log::Warning("device: " + parsed.ErrorMessage());
    }
  }
  if (Result<std::string> statm = Files::ReadAllText(paths_.statm)) {
    if (Result<int64_t> resident = ParseResidentBytes(statm.Value(), ::sysconf(_SC_PAGESIZE))) {
      facts.usedBytes = resident.Value();
    }
  }
  return facts;
}

std::string DesktopDevice::DeviceModel() {
  if (!model_.empty()) return model_;
  std::string model;
  if (Result<std::string> name = Files::ReadAllText(paths_.productName)) {
    // Firmware text: keep printable ASCII only, so a log or a server never sees control bytes.
    for (char c : Strings::Trim(name.Value())) {
      if (c >= 0x20 && c < 0x7F && model.size() < kMaxModelLength) model += c;
    }
  }
  model_ = model.empty() ? "Desktop" : model;
  return model_;
}

std::string DesktopDevice::DeviceUniqueId() {
  if (!uniqueId_.empty()) return uniqueId_;
  const std::filesystem::path file =
      paths_.deviceIdFile.empty() ? DataFolder::Path() / "device_id" : paths_.deviceIdFile;
  if (Files::Exists(file)) {
    if (Result<std::string> stored = Files::ReadAllText(file);
        stored && IsGuidText(Strings::Trim(stored.Value()))) {
      uniqueId_ = Strings::Trim(stored.Value());
      return uniqueId_;
    }
    Log::Warning("device: the stored device id is unreadable; a new one is made");
  }
  uniqueId_ = Guid::NewText();
  const Status written = AtomicWrite(
      file, {reinterpret_cast<const uint8_t*>(uniqueId_.data()), uniqueId_.size()}, Files::FolderOf(file));
  if (!written)
    Log::Warning("device: cannot keep the device id, it changes next run: " + written.ErrorMessage());
  return uniqueId_;
}

void DesktopDevice::SetClipboardText(std::string_view text) {
  clipboard_ = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (SDL_SetClipboardText(clipboard_.c_str()) != 0) {
    Log::Warning(std::string("device: cannot set the clipboard: ") + SDL_GetError());
  }
}

std::string DesktopDevice::GetClipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return clipboard_;
  char* held = SDL_GetClipboardText();
  std::string text = held ? held : "";
  SDL_free(held);
  return text;
}

}  // namespace engine
