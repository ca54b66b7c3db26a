// The grown-ups' progress screen: the hold that leads to it from the report
// (two seconds, with the fill showing; a shorter touch does nothing), the
// charts from the history or the friendly sentence without one, the export
// into the documents folder, and the ways back to the report.
#include "game/results/progress_screen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "app/runner/temp_folder.h"
#include "engine/store/settings_store.h"
#include "engine/ui/pixel_text.h"
#include "game/core/history_csv.h"
#include "game/core/hold_button.h"
#include "game/core/profile_book.h"
#include "game/core/progress_chart.h"
#include "game/core/round_history.h"
#include "game/core/text_button.h"
#include "game/results/game_chengji.h"
#include "game/screens.h"
#include "results_fixture.h"

namespace {

namespace fs = std::filesystem;

// Keeps exports inside a temporary folder by pointing XDG_DOCUMENTS_DIR at it, and gives the tests
// short ways to seed rounds and open the screen. The lookups return null when the running layer or
// the tagged node is of another kind, so tests assert on them before use.
class ProgressTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // Never the real documents folder of whoever runs the tests.
    setenv("XDG_DOCUMENTS_DIR", documents_.path().c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the variable is cleared here, including the
    // blocked path that one test puts in its place.
    unsetenv("XDG_DOCUMENTS_DIR");
    ResultsTest::TearDown();
  }

  ProgressScreen* openProgress() {
    if (!openScreen(Screen::Progress, {})) return nullptr;
    frames(1);
    return progress();
  }
  ProgressScreen* progress() const {
    return dynamic_cast<ProgressScreen*>(app::firstLayer(scene()));
  }
  // Looks the button up anew on each call, since its node lives only as long as the report; it is
  // null once another screen is running.
  HoldButton* holdButton() const {
    return dynamic_cast<HoldButton*>(find(GameChengji::kProgressButtonTag));
  }
  // A round of `training` played `daysAgo` days before today.
  void played(int training, int score, int daysAgo) {
    // Goes straight into the history without a popup, so the stored scores stay as they were. A
    // score of 36 gives the fields 12, 36 and 60 after the training number; the division drops any
    // remainder.
    store().appendHistory(
        formatRoundRecord({shiftedDate(localDateToday(), -daysAgo) + "T09:30:00+00:00", training,
                           score / 3, score, 60}));
  }
  // A missing label gives a marker text instead of a null access, so a failed comparison shows
  // what was wrong.
  std::string message() const {
    auto* text = dynamic_cast<engine::PixelText*>(find(ProgressScreen::kMessageTag));
    return text ? text->getString() : "<no message>";
  }

  // As a member it is built before SetUp asks for its path and outlives TearDown.
  app::TempFolder documents_{"tindrovel-documents-"};
};

TEST_F(ProgressTest, HoldingTheReportsButtonForTwoSecondsOpensIt) {
  ASSERT_NE(openReport(), nullptr);
  ASSERT_NE(holdButton(), nullptr);
  ASSERT_TRUE(press(GameChengji::kProgressButtonTag));
  step(1.0);
  // One second of the two is half the fill; the tolerance leaves room for time advancing in whole
  // frames.
  EXPECT_NEAR(holdButton()->progress(), 0.5f, 0.02f) << "the fill shows the hold";
  EXPECT_EQ(layerName(), "GameChengji");
  // 1.0 + 1.1 makes 2.1 seconds, just past the hold. The finger is still down here, and the step
  // after the release lets the screen change finish.
  step(1.1);
  ASSERT_TRUE(release());
  step(1.0);
  EXPECT_EQ(layerName(), "ProgressScreen");
}

TEST_F(ProgressTest, LettingGoOrSlidingOffEarlyOpensNothingAndEmptiesTheFill) {
  ASSERT_NE(openReport(), nullptr);
  ASSERT_TRUE(tap(GameChengji::kProgressButtonTag));
  // Longer than a whole hold, so a count that kept running after the tap would show up as an
  // opened screen.
  step(3.0);
  EXPECT_EQ(layerName(), "GameChengji");

  ASSERT_TRUE(press(GameChengji::kProgressButtonTag));
  step(1.5);
  ASSERT_TRUE(release());
  EXPECT_EQ(holdButton()->progress(), 0.0f);
  step(1.0);
  EXPECT_EQ(layerName(), "GameChengji");

  ASSERT_TRUE(press(GameChengji::kProgressButtonTag));
  step(1.0);
  // The finger leaves the button but stays down. With the two seconds that follow, the touch lasts
  // 3.0 in all, so only time spent on the button may count.
  ASSERT_TRUE(moveTo({480, 270}));
  step(2.0);
  EXPECT_EQ(holdButton()->progress(), 0.0f);
  ASSERT_TRUE(release());
  step(1.0);
  EXPECT_EQ(layerName(), "GameChengji");
}

TEST_F(ProgressTest, AnEmptyHistoryShowsAFriendlySentenceInsteadOfCharts) {
  ProgressScreen* screen = openProgress();
  ASSERT_NE(screen, nullptr);
  auto* sentence = dynamic_cast<engine::PixelText*>(find(ProgressScreen::kEmptySentenceTag));
  ASSERT_NE(sentence, nullptr);
  EXPECT_EQ(sentence->getString(), ProgressScreen::kEmptySentence);
  for (int training = 0; training < 4; ++training) {
    EXPECT_EQ(find(ProgressScreen::kFirstChartTag + training), nullptr);
  }
}

// The history is not empty here, but its one round is 45 days old and outside the thirty-day span,
// so the sentence differs from the one for no rounds at all.
TEST_F(ProgressTest, RoundsOlderThanTheSpanAloneGiveASentenceOfTheirOwn) {
  played(3, 30, 45);
  ASSERT_NE(openProgress(), nullptr);
  auto* sentence = dynamic_cast<engine::PixelText*>(find(ProgressScreen::kEmptySentenceTag));
  ASSERT_NE(sentence, nullptr);
  EXPECT_EQ(sentence->getString(), ProgressScreen::kQuietSentence);
  EXPECT_EQ(find(ProgressScreen::kFirstChartTag + 3), nullptr);
}

// Today counts as day one of the thirty, so a round from 29 days ago is in and one from 30 days
// ago is out. Counting keeps 36, 12 and 30: best 36, average 78 / 3 = 26. The 99 would change all
// three figures if it slipped in.
TEST_F(ProgressTest, ShowsAChartPerTrainingFromTheLastThirtyDays) {
  played(3, 36, 0);
  played(3, 12, 0);
  played(3, 30, 29);
  played(3, 99, 30);  // a day too old
  played(1, 15, 3);
  ProgressScreen* screen = openProgress();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(find(ProgressScreen::kEmptySentenceTag), nullptr);
  ASSERT_EQ(screen->charts().size(), 4u);
  const TrainingChart& counting = screen->charts()[3];
  EXPECT_EQ(counting.rounds, 3);
  EXPECT_EQ(counting.best, 36);
  EXPECT_DOUBLE_EQ(counting.average, 26.0);
  // The days run from oldest to newest, so the last one is today with its two rounds.
  EXPECT_EQ(counting.days.back().rounds, 2);
  EXPECT_EQ(screen->charts()[1].rounds, 1);
  // Once one training has a round in the span, those without any still get a chart, with zero
  // rounds.
  EXPECT_EQ(screen->charts()[0].rounds, 0);
  for (int training = 0; training < 4; ++training) {
    EXPECT_NE(find(ProgressScreen::kFirstChartTag + training), nullptr) << training;
  }
}

TEST_F(ProgressTest, TheExportButtonWritesTheCsvIntoTheDocumentsFolderAndSaysWhere) {
  played(2, 27, 1);
  ASSERT_NE(openProgress(), nullptr);
  ASSERT_TRUE(tap(ProgressScreen::kExportButtonTag));
  const std::string file = documents_.path() + "/" + ProgressScreen::kExportFileName;
  EXPECT_EQ(ProgressScreen::exportFile(), file);
  // Binary mode compares the bytes as written, with no line-end translation. The expected text
  // comes from the same formatter, so this checks the writing and not the CSV layout.
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            historyCsv(loadRoundHistory(store())));
  EXPECT_EQ(message(), "Saved to " + file);
}

TEST_F(ProgressTest, AnExportThatCannotBeWrittenSaysWhy) {
  // A plain file stands where the folder should be, so nothing can be created beneath it, whatever
  // rights the tests run with.
  const std::string blocked = documents_.path() + "/a-file";
  std::ofstream(blocked) << "x";
  setenv("XDG_DOCUMENTS_DIR", blocked.c_str(), 1);
  ASSERT_NE(openProgress(), nullptr);
  ASSERT_TRUE(tap(ProgressScreen::kExportButtonTag));
  // Finding the text at position 0 makes this a prefix check; whatever follows the path is left
  // open.
  EXPECT_EQ(message().rfind("Could not save: cannot write " + blocked, 0), 0u) << message();
}

TEST_F(ProgressTest, BackKeyAndBackButtonReturnToTheReportAndStoreNothing) {
  for (bool key : {true, false}) {
    ASSERT_NE(openProgress(), nullptr);
    // Counted after the screen has opened, so only what leaving it writes would make a difference.
    const auto storesBefore = traceOf("store").size();
    if (key) {
      keyBack();
    } else {
      ASSERT_TRUE(tap(ProgressScreen::kBackButtonTag));
    }
    step(1.0);
    EXPECT_EQ(layerName(), "GameChengji") << (key ? "key" : "button");
    EXPECT_EQ(traceOf("store").size(), storesBefore);
    EXPECT_TRUE(store().history().empty());
  }
}

}  // namespace

namespace {

class ProgressProfiles : public ProgressTest {
 protected:
  // A failed ASSERT returns from this helper alone and the calling test goes on, so the tests
  // assert on their next tap as well.
  void openPanel() {
    ASSERT_NE(openProgress(), nullptr);
    ASSERT_TRUE(tap(ProgressScreen::kProfilesButtonTag));
    ASSERT_NE(find(ProgressScreen::kProfilesPanelTag), nullptr);
  }
  std::string textOfButton(int tag) const {
    auto* button = dynamic_cast<TextButton*>(find(tag));
    return button ? button->getText() : "<no button>";
  }
  // The main profile is the empty name and comes first; the entry at index i has its button at
  // kFirstProfileTag + i.
  std::vector<std::string> names() const { return ProfileBook::shared().names(); }
  using Names = std::vector<std::string>;
};

// Sheep is added first and rhino second, but the list is in name order, so rhino takes the first
// place after the main profile. The message and the chosen mark both follow the latest addition,
// while the main profile goes on playing.
TEST_F(ProgressProfiles, AddsProfilesNamedAfterAnimalsAndListsThem) {
  openPanel();
  EXPECT_EQ(textOfButton(ProgressScreen::kFirstProfileTag), "> Main (playing) <")
      << "the main profile is chosen first";
  ASSERT_TRUE(tap(ProgressScreen::kAddProfileTag));
  ASSERT_TRUE(tap(ProgressScreen::kAddProfileTag));
  EXPECT_EQ(names(), (Names{"", "rhino", "sheep"}));
  EXPECT_TRUE(fs::is_directory(dataDir() + "/profiles/sheep"));
  EXPECT_EQ(message(), "Added rhino: pick it on the home screen or start with --profile rhino");
  EXPECT_EQ(textOfButton(ProgressScreen::kFirstProfileTag + 1), "> rhino <");
  EXPECT_EQ(textOfButton(ProgressScreen::kFirstProfileTag + 2), "sheep");
}

TEST_F(ProgressProfiles, RenamesTheChosenProfileToTheNextFreeAnimal) {
  // The folder alone makes the profile known. With sheep taken, rhino is the next free name, and
  // the inner folder shows that the old one was moved and not replaced by an empty one.
  fs::create_directories(dataDir() + "/profiles/sheep/keep");
  openPanel();
  ASSERT_TRUE(tap(ProgressScreen::kFirstProfileTag + 1));
  ASSERT_TRUE(tap(ProgressScreen::kRenameProfileTag));
  EXPECT_EQ(names(), (Names{"", "rhino"}));
  EXPECT_TRUE(fs::is_directory(dataDir() + "/profiles/rhino/keep")) << "its files go with it";
  EXPECT_EQ(message(), "Renamed sheep to rhino");
}

TEST_F(ProgressProfiles, RemovingAsksAgainAndKeepsTheFolderAside) {
  fs::create_directories(dataDir() + "/profiles/ben/keep");
  openPanel();
  ASSERT_TRUE(tap(ProgressScreen::kFirstProfileTag + 1));
  ASSERT_TRUE(tap(ProgressScreen::kRemoveProfileTag));
  EXPECT_EQ(names(), (Names{"", "ben"})) << "the first tap only asks";
  EXPECT_EQ(textOfButton(ProgressScreen::kRemoveProfileTag), "Really remove?");
  // Anything else in between takes the question back.
  ASSERT_TRUE(tap(ProgressScreen::kFirstProfileTag + 1));
  EXPECT_EQ(textOfButton(ProgressScreen::kRemoveProfileTag), "Remove");
  // The question was taken back, so it needs both taps again: one to ask, one to remove.
  ASSERT_TRUE(tap(ProgressScreen::kRemoveProfileTag));
  ASSERT_TRUE(tap(ProgressScreen::kRemoveProfileTag));
  EXPECT_EQ(names(), Names{""});
  EXPECT_TRUE(fs::is_directory(dataDir() + "/removed-profiles/ben-1/keep"));
  EXPECT_EQ(message(), "Removed ben (kept in removed-profiles)");
}

TEST_F(ProgressProfiles, TheMainProfileAndTheOnePlayingStay) {
  openPanel();
  ASSERT_TRUE(tap(ProgressScreen::kFirstProfileTag));
  ASSERT_TRUE(tap(ProgressScreen::kRemoveProfileTag));
  EXPECT_EQ(message(), "Cannot: the main profile stays");
  // The refusal comes at the first tap, without the question being asked.
  EXPECT_EQ(textOfButton(ProgressScreen::kRemoveProfileTag), "Remove");
  ASSERT_TRUE(tap(ProgressScreen::kRenameProfileTag));
  EXPECT_EQ(message(), "Cannot: the main profile stays");
  EXPECT_EQ(names(), Names{""});

  std::string error;
  // Makes ben the playing profile, which the book refuses to remove or rename even though its
  // folder exists. A refused rename returns an empty name.
  ProfileBook::shared().setUp(dataDir(), "ben");
  fs::create_directories(dataDir() + "/profiles/ben");
  EXPECT_FALSE(ProfileBook::shared().remove("ben", &error));
  EXPECT_EQ(error, "ben is playing now");
  EXPECT_EQ(ProfileBook::shared().rename("ben", &error), "");
  EXPECT_FALSE(ProfileBook::shared().remove("../x", &error));
  EXPECT_EQ(error, "there is no profile ../x");
  // The book is shared by the whole process, so the main profile is made the playing one again
  // before the test ends.
  ProfileBook::shared().setUp(dataDir(), "");
}

TEST_F(ProgressProfiles, ClosingThePanelOrTheBackKeyLeavesTheScreenAsItWas) {
  openPanel();
  ASSERT_TRUE(tap(ProgressScreen::kCloseProfilesTag));
  EXPECT_EQ(find(ProgressScreen::kProfilesPanelTag), nullptr);
  ASSERT_TRUE(tap(ProgressScreen::kProfilesButtonTag));
  keyBack();
  // Gives a screen change time to finish, so the layer name below would reveal a back key that
  // also left the screen.
  step(1.0);
  EXPECT_EQ(find(ProgressScreen::kProfilesPanelTag), nullptr);
  EXPECT_EQ(layerName(), "ProgressScreen") << "back closes the panel first";
}

}  // namespace
