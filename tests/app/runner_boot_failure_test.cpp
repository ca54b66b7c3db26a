// The runner on a data folder it cannot use: one message naming the file or
// the folder and the reason, exit 1, and nothing written but the folder's
// lock file. Each run is a child process, so that the lock and the store of
// one case do not outlive it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/data_folder_lock.h"
#include "app/runner/headless_runner.h"
#include "app/runner/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string stderrText;
};

// Runs `tindrovel --headless ARGS` in a child; `asNobody`: as an ordinary
// user (so that a read-only folder is read-only even for root).
RunResult runRunner(const std::vector<std::string>& args, bool asNobody = false) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    constexpr uid_t kNobody = 65534;
    if (asNobody && geteuid() == 0) {
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
      // A checkout in a folder only its owner may enter (mktemp -d) hides
      // the asset pack from an ordinary user, who would fail on that first.
      if (access(app::builtinResourcesDir().c_str(), R_OK | X_OK) != 0) _exit(98);
    }
    _exit(runHeadless(args));
  }
  close(pipeFds[1]);
  RunResult result;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    result.stderrText.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class RunnerBootFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    data_ = temp_.path() + "/data";
    fs::create_directories(data_);
  }
  TempFolder temp_{"tindrovel-runner-boot-"};
  std::string data_;
};

TEST_F(RunnerBootFailureTest, AStorePathThatIsAFolderExitsOneWithOneMessage) {
  fs::create_directories(data_ + "/settings.sqlite");
  const RunResult run = runRunner({"--data", data_});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText, "tindrovel --headless: cannot open the settings store " + data_ +
                                "/settings.sqlite: it is a folder\n");
  EXPECT_EQ(namesIn(data_), (std::set<std::string>{"settings.sqlite", DataFolderLock::kFileName}));
  EXPECT_TRUE(fs::is_empty(data_ + "/settings.sqlite"));
}

TEST_F(RunnerBootFailureTest, AReadOnlyDataFolderExitsOneWithOneMessage) {
  if (geteuid() == 0) {
    // Root writes anywhere: the folder belongs to root and the run is nobody's.
    fs::permissions(temp_.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  const RunResult run = runRunner({"--data", data_}, /*asNobody=*/true);
  fs::permissions(data_, fs::perms::owner_all);
  ASSERT_NE(run.status, 99) << "cannot run as an ordinary user";
  if (run.status == 98) GTEST_SKIP() << "an ordinary user cannot reach the asset pack here";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText, "tindrovel --headless: cannot open the settings store " + data_ +
                                "/settings.sqlite: Permission denied\n");
  EXPECT_TRUE(namesIn(data_).empty());
}

TEST_F(RunnerBootFailureTest, AFolderInUseByAnotherGameExitsOneAndTouchesNothing) {
  DataFolderLock otherGame;
  ASSERT_EQ(otherGame.acquire(data_), DataFolderLock::State::Held);
  const RunResult run = runRunner({"--data", data_});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.stderrText,
      "tindrovel --headless: the game is already running with the data folder " + data_ + "\n");
  EXPECT_EQ(namesIn(data_), (std::set<std::string>{DataFolderLock::kFileName}));
  otherGame.release();
  const RunResult after = runRunner({"--data", data_});
  EXPECT_EQ(after.status, 0) << after.stderrText;
  EXPECT_TRUE(fs::exists(data_ + "/settings.sqlite"));
}

TEST(DataFolderLockTest, IsHeldByOneAtATimeAndFreedByRelease) {
  TempFolder folder("tindrovel-lock-");
  DataFolderLock first;
  DataFolderLock second;
  EXPECT_EQ(first.acquire(folder.path()), DataFolderLock::State::Held);
  EXPECT_EQ(second.acquire(folder.path()), DataFolderLock::State::InUse);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.acquire(folder.path()), DataFolderLock::State::Held);
  EXPECT_EQ(first.acquire(folder.path() + "/missing"), DataFolderLock::State::Failed);
  EXPECT_EQ(first.problem(), folder.path() + "/missing/" + DataFolderLock::kFileName +
                                 ": No such file or directory");
}

}  // namespace
}  // namespace app
