// The host and the start-up glue find the game's two entry points by their
// C names in the built library, so they must be exported unmangled.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class ExportedSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(TINDROVEL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }
  void* library_ = nullptr;
};

TEST_F(ExportedSymbolsTest, LibraryExportsTheStartHookAndTheSoundControlAsCFunctions) {
  for (const char* name :
       {"tindrovel_native_start", "Java_com_plendorix_tindrovel_TindroActivity_ControlSound"}) {
    EXPECT_NE(dlsym(library_, name), nullptr) << name << ": " << dlerror();
  }
}

}  // namespace
