// The progress screen for grown-ups, reached from the score report by its
// hold button: for each training a chart of the last 30 days (each day's
// best score as a bar with its average as a tick, the span's average as a
// line, the rounds played per day as small grey bars) with the span's best,
// average and rounds; a friendly sentence instead when nothing was played.
// Its export button writes the history as CSV into the documents folder and
// says where; its profiles button opens a panel where grown-ups add, rename
// and remove the children's profiles (removing asks again; a profile gets an
// animal's name, there being no keyboard). Back (button or key) returns to
// the report.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/core/layout_screen.h"
#include "game/core/progress_chart.h"

namespace engine {
class Node;
class PixelText;
}  // namespace engine

class ProgressScreen : public LayoutScreen {
 public:
  static constexpr int kBackButtonTag = 104;
  static constexpr int kExportButtonTag = 301;
  static constexpr int kMessageTag = 302;
  static constexpr int kEmptySentenceTag = 303;
  /// The chart of training n has tag kFirstChartTag + n.
  static constexpr int kFirstChartTag = 310;
  /// The profiles panel: its opening button, the panel, its buttons, and
  /// the profiles listed (kFirstProfileTag + their place in the list).
  static constexpr int kProfilesButtonTag = 320;
  static constexpr int kAddProfileTag = 321;
  static constexpr int kRenameProfileTag = 322;
  static constexpr int kRemoveProfileTag = 323;
  static constexpr int kCloseProfilesTag = 324;
  static constexpr int kProfilesPanelTag = 330;
  static constexpr int kFirstProfileTag = 400;
  static constexpr int kShownProfiles = 8;
  static constexpr const char* kBackground = "pics/bg_report.png";
  static constexpr const char* kExportFileName = "tindrovel-history.csv";
  static constexpr const char* kEmptySentence = "No rounds played yet.";
  /// When every round is older than the charts' span.
  static constexpr const char* kQuietSentence = "No rounds in the last 30 days.";
  static constexpr const char* kEmptyHint =
      "Play a training, then come back: each day will show up here.";

  static engine::RefPtr<engine::Scene> scene();

  /// Use scene(); public only so that the engine's factory can build it.
  ProgressScreen() : LayoutScreen(nullptr) {}
  ~ProgressScreen() override;

  const char* typeName() const override { return "ProgressScreen"; }
  bool init() override;

  /// The charts as drawn, by training number.
  const std::vector<TrainingChart>& charts() const { return charts_; }
  /// Writes the history to the documents folder and shows where (or why not).
  void exportHistory();
  /// The file the export button writes.
  static std::string exportFile();
  /// The profile picked in the panel ("" the main one).
  const std::string& selectedProfile() const { return selected_; }
  bool removeAsked() const { return removeAsked_; }

 protected:
  void onButton(int tag, engine::Node* sender) override;
  void onBackKey() override;

 private:
  void addBoard();
  void addChart(const TrainingChart& chart, engine::Vec2 corner);
  void addEmptySentence(bool everPlayed);
  void showMessage(const std::string& text);
  void showProfiles();
  void closeProfiles();
  void onProfileButton(int tag);

  engine::Vec2 origin_;
  engine::Size visible_;
  std::vector<TrainingChart> charts_;
  int rounds_ = 0;
  // A child of this layer, which owns it.
  engine::PixelText* message_ = nullptr;
  // The panel while it shows (a child of this layer), else null.
  engine::Node* profilesPanel_ = nullptr;
  std::vector<std::string> listed_;
  std::string selected_;
  bool removeAsked_ = false;
};
