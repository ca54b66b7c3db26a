// A desktop game that cannot start says why in a dialog, not with a black
// window: an asset folder without an asset pack is the common case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/boot.h"
#include "app/desktop/boot_failure_notice.h"
#include "app/runner/temp_folder.h"
#include "fake_dialogs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct PackCase {
  const char* name;
  const char* file;  // one file put into the asset folder; "" for none
  const char* missing;
};

class DesktopBootWithoutAPack : public testing::TestWithParam<PackCase> {
 protected:
  void TearDown() override { shutdownGame(ShutdownMode::NextBoot); }
};

TEST_P(DesktopBootWithoutAPack, ShowsOneDialogNamingWhatIsMissing) {
  TempFolder data("tindrovel-boot-data-");
  TempFolder pack("tindrovel-boot-pack-");
  if (GetParam().file[0] != '\0') {
    const fs::path file = fs::path(pack.path()) / GetParam().file;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }
  BootOptions boot;
  boot.dataDir = data.path();
  boot.resourcesDir = pack.path();
  boot.audioDriver = "dummy";
  FakeDialogs dialogs;

  BootFailure failure;
  ASSERT_FALSE(bootGame(boot, &failure));
  EXPECT_EQ(failure.kind, BootFailure::Kind::NoAssetPack);
  EXPECT_EQ(noticeBootFailure(failure, dialogs), 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].find(pack.path()), std::string::npos) << dialogs.shown[0];
  EXPECT_NE(dialogs.shown[0].find(GetParam().missing), std::string::npos) << dialogs.shown[0];
}

INSTANTIATE_TEST_SUITE_P(
    Packs, DesktopBootWithoutAPack,
    testing::Values(PackCase{"empty", "", "is empty: it holds no asset pack"},
                    PackCase{"without_the_first_layout", "qorbul/xl_lvl.json",
                             "qorbul/xl_sy.json (the first screen's layout) is missing"}),
    [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
