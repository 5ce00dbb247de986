#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/memory_facts.h"
#include "engine/services/system_language.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, Android, IPhone };

// Facts of the device and the few OS calls the game makes through the platform bridge.
class DeviceService {
 public:
  virtual ~DeviceService() = default;

  virtual MemoryFacts Memory() = 0;
  virtual std::string DeviceModel() = 0;
  // Stable across runs of the app on this device. It identifies the player: keep it out of logs.
  virtual std::string DeviceUniqueId() = 0;
  virtual SystemLanguage Language() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string GetClipboardText() = 0;
  virtual RuntimePlatform Platform() const = 0;

  bool IsEditor() const { return Platform() == RuntimePlatform::LinuxEditor; }
  bool IsMobile() const;
};

// Where DesktopDevice reads its facts; tests point them at fixtures.
struct DesktopDevicePaths {
  std::filesystem::path meminfo = "/proc/meminfo";
  std::filesystem::path statm = "/proc/self/statm";
  std::filesystem::path productName = "/sys/devices/virtual/dmi/id/product_name";
  // Empty: device_id in the data folder.
  std::filesystem::path deviceIdFile{};
};

// The Linux desktop: memory from procfs, the model from the firmware's product name ("Desktop" when it
// has none), an id made once and kept in the data folder, the language from the locale variables, and
// the clipboard through SDL while a window exists (kept in memory without one).
class DesktopDevice : public DeviceService {
 public:
  static constexpr size_t kMaxModelLength = 64;

  explicit DesktopDevice(DesktopDevicePaths paths = {});

  MemoryFacts Memory() override;
  std::string DeviceModel() override;
  std::string DeviceUniqueId() override;
  SystemLanguage Language() override { return LanguageFromEnvironment(); }
  void SetClipboardText(std::string_view text) override;
  // SDL's clipboard while a window exists, else the text last set here.
  std::string GetClipboardText() override;
  RuntimePlatform Platform() const override { return platform_; }

  void SetEditor(bool editor) {
    platform_ = editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer;
  }
  // The text of the last SetClipboardText, also when no video subsystem could take it.
  const std::string& HeldClipboardText() const { return clipboard_; }

 private:
  DesktopDevicePaths paths_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::string model_;
  std::string uniqueId_;
  std::string clipboard_;
};

// A device for tests: every fact is a field to set; the clipboard keeps the text.
class FakeDevice : public DeviceService {
 public:
  MemoryFacts memory;
  std::string model = "Test Device";
  std::string uniqueId = "00000000-0000-4000-8000-000000000000";
  SystemLanguage language = SystemLanguage::English;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string clipboard;

  MemoryFacts Memory() override { return memory; }
  std::string DeviceModel() override { return model; }
  std::string DeviceUniqueId() override { return uniqueId; }
  SystemLanguage Language() override { return language; }
  void SetClipboardText(std::string_view text) override { clipboard = text; }
  std::string GetClipboardText() override { return clipboard; }
  RuntimePlatform Platform() const override { return platform; }
};

}  // namespace engine
