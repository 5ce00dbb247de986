/*
 * Checks what the engine reports about its machine: memory figures parsed from proc-style text,
 * the language named by a locale, the model name, a stored id, held clipboard text and a
 * joystick's axes. Parser tests hand text straight to free functions, while the device tests write
 * small files into the fixture's data folder and pass their paths to a DesktopDevice, so the
 * expected values come from those files. The test that reads the language from the environment
 * first clears three locale variables, which are put back when it ends.
 */
#include "engine/services/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/io/files.h"
#include "engine/services/virtual_joystick.h"
#include "tapline_test_paths.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

const std::filesystem::path kMeminfo = std::filesystem::path(TAPLINE_TEST_DATA_DIR) / "services/meminfo.txt";

TEST(ServicesMemoryFactsTest, MemInfoParsesTotalAndAvailable) {
  Result<std::string> text = Files::ReadAllText(kMeminfo);
  ASSERT_TRUE(text);
  Result<MemoryFacts> facts = ParseMemInfo(text.Value());
  ASSERT_TRUE(facts) << facts.ErrorMessage();
  // The text counts in kB and the facts in bytes. The LL suffix keeps the product in 64 bits:
  // 16318452 * 1024 is 16,710,094,848, too large for a 32-bit int.
  EXPECT_EQ(facts->totalBytes, 16318452LL * 1024);
  EXPECT_EQ(facts->availableBytes, 9876544LL * 1024);
}

TEST(ServicesMemoryFactsTest, OldKernelsAddFreeBuffersAndCached) {
  // With no MemAvailable line, the available figure is the sum of the other three: 100 + 20 + 300
  // = 420 kB.
  Result<MemoryFacts> facts =
      ParseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 300 kB\n");
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->availableBytes, 420 * 1024);
}

TEST(ServicesMemoryFactsTest, MalformedTextIsAnError) {
  // In order: no text, no total, a total that is no number, a unit other than kB, a number beyond
  // 64 bits, and a negative one.
  for (const char* text : {"", "MemFree: 10 kB\n", "MemTotal: lots kB\n", "MemTotal: 10 MB\n",
                           "MemTotal: 99999999999999999999999 kB\n", "MemTotal: -5 kB\n"}) {
    EXPECT_FALSE(ParseMemInfo(text)) << text;
  }
}

TEST(ServicesMemoryFactsTest, StatmGivesResidentPages) {
  // The second field counts resident pages, so 1200 pages of 4096 bytes give 4,915,200.
  // ValueOr(-1) turns a failed parse into a mismatch here.
  EXPECT_EQ(ParseResidentBytes("5000 1200 300 10 0 900 0\n", 4096).ValueOr(-1), 1200 * 4096);
  // A single field holds no resident count, and the next line has two fields that are no numbers.
  EXPECT_FALSE(ParseResidentBytes("5000", 4096));
  EXPECT_FALSE(ParseResidentBytes("a b", 4096));
}

TEST(ServicesLanguageTest, LocalesMapToLanguagesWithTheThreeChineseValues) {
  // The rows show that an encoding after a dot and a modifier after @ are ignored, that - and _
  // both separate, and that case does not matter. For Chinese a script outranks the region:
  // zh-Hant-CN is traditional although zh_CN is simplified. A bare zh stays the general value.
  const struct {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::German},
      {"pt_BR", SystemLanguage::Portuguese},
      {"vi_VN.UTF-8", SystemLanguage::Vietnamese},
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"ZH_tw", SystemLanguage::ChineseTraditional},
      {"no_NO", SystemLanguage::Norwegian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
  EXPECT_EQ(LanguageTag(SystemLanguage::Chinese), "zh");
  EXPECT_EQ(LanguageTag(SystemLanguage::ChineseSimplified), "zh-Hans");
  EXPECT_EQ(LanguageTag(SystemLanguage::ChineseTraditional), "zh-Hant");
  EXPECT_EQ(LanguageTag(SystemLanguage::Unknown), "");
}

// Sets locale variables for a test and puts them back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i) {
      // Copied into a string before the unset, because getenv returns a pointer into the
      // environment itself. A variable that was not set leaves its slot empty.
      if (const char* v = ::getenv(kNames[i])) saved_[i] = v;
      ::unsetenv(kNames[i]);
    }
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < 3; ++i) {
      // An empty slot means the variable did not exist, which differs from one that held an empty
      // string, so it is removed again rather than set to "".
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST(ServicesLanguageTest, LcAllWinsOverLang) {
  // Must stand before the first check, or the locale of the machine running the test would answer
  // it.
  LocaleEnvironment environment;
  EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::Unknown);
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::French);
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
  // LANG still holds the French locale here, so the answer can only come from LC_ALL.
  EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::ChineseTraditional);
  ::setenv("LC_ALL", "", 1);
  EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::French) << "an empty variable counts as unset";
}

class ServicesDeviceTest : public testing::ServicesTest {};

TEST_F(ServicesDeviceTest, MemoryComesFromTheProcFiles) {
  ASSERT_TRUE(Files::WriteAllText(data_ / "statm", "9000 2500 100 1 0 800 0\n", data_));
  DesktopDevice device({.meminfo = kMeminfo, .statm = data_ / "statm"});
  const MemoryFacts facts = device.Memory();
  EXPECT_EQ(facts.totalBytes, 16318452LL * 1024);
  EXPECT_EQ(facts.availableBytes, 9876544LL * 1024);
  // The page size is asked of the system because it differs between machines; the 2500 is the
  // second field of the statm text above.
  EXPECT_EQ(facts.usedBytes, 2500LL * ::sysconf(_SC_PAGESIZE));

  // Unreadable files give zeroed facts, not an error, so callers must take a total of 0 as
  // unknown.
  DesktopDevice missing({.meminfo = data_ / "none", .statm = data_ / "none"});
  EXPECT_EQ(missing.Memory(), MemoryFacts{});
  DesktopDevice live;
  EXPECT_GT(live.Memory().totalBytes, 0) << "this machine's own /proc";
}

TEST_F(ServicesDeviceTest, ModelIsTheCleanedProductNameOrDesktop) {
  ASSERT_TRUE(Files::WriteAllText(data_ / "product", "  ThinkBox\x1b[31m 9000\n", data_));
  // Blanks at both ends and the escape byte are dropped, but the printable rest of the colour
  // sequence, "[31m", stays.
  EXPECT_EQ(DesktopDevice({.productName = data_ / "product"}).DeviceModel(), "ThinkBox[31m 9000");
  // A file of nothing but white space is empty once cleaned, so it gets the same fallback as an
  // absent one.
  ASSERT_TRUE(Files::WriteAllText(data_ / "blank", " \n", data_));
  EXPECT_EQ(DesktopDevice({.productName = data_ / "blank"}).DeviceModel(), "Desktop");
  EXPECT_EQ(DesktopDevice({.productName = data_ / "none"}).DeviceModel(), "Desktop");
  ASSERT_TRUE(Files::WriteAllText(data_ / "long", std::string(500, 'A'), data_));
  EXPECT_EQ(DesktopDevice({.productName = data_ / "long"}).DeviceModel().size(),
            DesktopDevice::kMaxModelLength);
}

TEST_F(ServicesDeviceTest, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
  // Each call uses a new DesktopDevice, so an equal id must have come from the data folder and not
  // from the object's memory.
  const std::string first = DesktopDevice().DeviceUniqueId();
  // The text form of a GUID: 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(DesktopDevice().DeviceUniqueId(), first) << "a later run reads the same id";
  EXPECT_EQ(Files::ReadAllText(data_ / "device_id").ValueOr(""), first);

  // A stored text that is no GUID is not returned: a new id is made and written over it.
  ASSERT_TRUE(Files::WriteAllText(data_ / "device_id", "not-a-guid", data_));
  LogCapture log;
  const std::string replaced = DesktopDevice().DeviceUniqueId();
  EXPECT_NE(replaced, first);
  EXPECT_EQ(replaced.size(), 36u);
  EXPECT_EQ(Files::ReadAllText(data_ / "device_id").ValueOr(""), replaced);
  // The new id must not appear in a log line, so messages about the replacement have to leave it
  // out.
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.message.find(replaced), std::string::npos);
}

TEST_F(ServicesDeviceTest, ClipboardWithoutAWindowIsHeldInMemory) {
  DesktopDevice device;
  device.SetClipboardText("TAPLINE-CODE-1234");
  EXPECT_EQ(device.HeldClipboardText(), "TAPLINE-CODE-1234");
  EXPECT_FALSE(device.IsEditor());
  device.SetEditor(true);
  EXPECT_TRUE(device.IsEditor());
  EXPECT_FALSE(device.IsMobile());
}

TEST_F(ServicesDeviceTest, JoystickAxesAreSetByTestsAndClamped) {
  auto* stick = GameObject::Create("joystick")->AddComponent<VirtualJoystick>();
  EXPECT_EQ(stick->Direction(), Vector2::Zero());
  // Each axis is clamped to -1..1 by itself and the pair is not normalized: (0.5, -3) becomes
  // (0.5, -1), which is longer than 1.
  stick->SetAxes(0.5f, -3);
  EXPECT_EQ(stick->Direction(), Vector2(0.5f, -1));
  // NaN becomes 0. It needs its own handling, since every ordering comparison with NaN is false
  // and a plain clamp would let it through.
  stick->SetAxes(std::nanf(""), 2);
  EXPECT_EQ(stick->Direction(), Vector2(0, 1));
}

}  // namespace
}  // namespace engine
