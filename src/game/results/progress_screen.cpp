/*
 * Draws the last days' rounds as four bar charts, one for each training, and lets the player
 * export the history and manage the profiles. init() reads the stored history once, turns it into
 * charts_, and then shows either the charts or a sentence when no round falls in them. Button taps
 * arrive in onButton(), and profilesPanel_ decides their meaning: while it is set, taps and the
 * back key belong to the profiles panel, otherwise to the screen. Each panel action other than
 * closing rebuilds the panel from the profile book, so its list and labels follow the state.
 * Results and errors go to the single line message_.
 */
#include "game/results/progress_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/res/documents_folder.h"
#include "engine/res/sprite_from_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/settings_store.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/pixel_text.h"
#include "game/core/grown_up_style.h"
#include "game/core/history_csv.h"
#include "game/core/menu_button.h"
#include "game/core/profile_book.h"
#include "game/core/round_history.h"
#include "game/core/text_button.h"
#include "game/results/game_over.h"
#include "game/screens.h"

namespace {

namespace style = grown_up_style;

constexpr MenuButtonDef kBackButton{ProgressScreen::kBackButtonTag, "comm/menu_down1.qerva",
                                    "comm/menu_down2.qerva", 0.7f, kMenuButtonZ};
constexpr engine::Transition kBack{engine::TransitionKind::PageTurnBackward, 0.8f};
constexpr float kButtonInset = 60.0f;

// The board and its 2 x 2 charts, in design units from the board's centre line.
constexpr float kBoardWidth = 880.0f;
constexpr float kBoardBottom = 110.0f;
constexpr float kBoardTop = 440.0f;
constexpr float kFrameWidth = 4.0f;
// Two charts and the gap take 420 + 20 + 420 = 860 of the board's 880 units, which leaves 10 at
// each side. In height, 10 + 155 + 10 + 155 fills the 330 between the board's bottom and top, so a
// larger chart needs a larger board.
constexpr float kChartWidth = 420.0f;
constexpr float kChartHeight = 155.0f;
constexpr float kChartGap = 20.0f;
// Inside a chart.
constexpr float kDayWidth = 11.0f;
// Thirty days take 30 * 13.5 - 2.5 = 402.5 units. From kBarsLeft they end at 410.5, which leaves
// just enough of the chart's 420 for the scale numbers at 413.5.
constexpr float kDayGap = 2.5f;
constexpr float kBarsLeft = 8.0f;
constexpr float kBaseline = 30.0f;
// From the chart's bottom up: the rounds strip covers 4 to 26, the bars 30 to 108 and the badge
// 109 to 149 of 155. These values depend on each other, so raising one makes its neighbour
// overlap.
constexpr float kBarsHeight = 78.0f;
constexpr float kRoundsBottom = 4.0f;
constexpr float kRoundsHeight = 22.0f;
constexpr float kTickHeight = 2.0f;
// Scores are drawn up to at least this, so one poor day does not fill the chart.
constexpr int kSmallestTop = 30;
constexpr float kBadgeSize = 40.0f;
// The summary line fits a chart's width at this size.
constexpr float kSummaryText = 1.75f;

// Indexed by training number, so the order must match the badges and the training colours.
constexpr std::array<const char*, kTrainingCount> kTrainingTitles = {
    "Weigh (analysis)", "Remember (memory)", "Sums (arithmetic)", "Count (counting)"};

// One digit after the point: 12.34 gives "12.3". snprintf cuts the text at the buffer's size
// instead of writing past it.
std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Three fifths of each colour channel, alpha unchanged: 200 becomes 120. The product is computed
// as int, so 255 * 3 does not wrap before the division.
engine::Color4B darker(engine::Color4B colour) {
  return {static_cast<uint8_t>(colour.r * 3 / 5), static_cast<uint8_t>(colour.g * 3 / 5),
          static_cast<uint8_t>(colour.b * 3 / 5), colour.a};
}

// The rectangle's origin becomes the node's position in the parent's coordinates. A shape that
// cannot be made is left out and the rest is still drawn.
void addRect(engine::Node* parent, engine::Color4B colour, engine::Rect rect, int z = 0) {
  engine::RefPtr<engine::ColorRect> shape = engine::ColorRect::create(colour, rect.size);
  if (!shape) return;
  shape->setPosition(rect.origin);
  parent->addChild(shape, z);
}

// The returned pointer does not own the label; it holds only as long as the label stays a child of
// `parent`. With centredIn 880 and a text 600 wide, x moves right by 140; a text wider than that
// sticks out equally on both sides.
engine::PixelText* addText(engine::Node* parent, const std::string& text, float size,
                           engine::Color4B colour, engine::Vec2 at, float centredIn = 0.0f) {
  engine::RefPtr<engine::PixelText> label = engine::PixelText::create(text, size, colour);
  if (!label) return nullptr;
  // Centred in a width of `centredIn` from `at` when given; else from `at`.
  if (centredIn > 0.0f) at.x += (centredIn - label->getContentSize().width) / 2;
  label->setPosition(at);
  parent->addChild(label, 1);
  return label.get();
}

// The handler is taken by value because each button keeps its own; callers may pass the same one
// to several buttons. Like addText(), it returns a pointer owned by the parent, or null.
TextButton* addButton(engine::Node* parent, int tag, const std::string& text, engine::Vec2 at,
                      engine::Widget::TouchHandler handler, engine::Size size = {180.0f, 36.0f}) {
  engine::RefPtr<TextButton> button = TextButton::create(tag, text, size);
  if (!button) return nullptr;
  button->setPosition(at);
  button->addTouchEventListener(std::move(handler));
  parent->addChild(button, kMenuButtonZ);
  return button.get();
}

}  // namespace

// The layer is initialized before it joins the scene, so a failed init() gives null and no
// half-built scene gets out.
engine::RefPtr<engine::Scene> ProgressScreen::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<ProgressScreen> layer = engine::createInitialized<ProgressScreen>();
  if (!layer) {
    engine::log("ProgressScreen could not be built");
    return nullptr;
  }
  scene->addChild(layer);
  return scene;
}

ProgressScreen::~ProgressScreen() = default;

// Meant to run once for each object: charts_ and rounds_ are added to, not reset. Only a failure
// of the base layer makes it return false; a missing picture or label merely leaves a gap.
bool ProgressScreen::init() {
  if (!engine::Layer::init()) return false;
  listenForBackKey();
  const engine::Director& director = engine::Director::instance();
  visible_ = director.getVisibleSize();
  origin_ = director.getVisibleOrigin();

  const std::vector<RoundRecord> records = loadRoundHistory(engine::SettingsStore::shared());
  // Read once for all four charts, so they end on the same day even if midnight passes during the
  // loop.
  const std::string today = localDateToday();
  for (int training = 0; training < kTrainingCount; ++training) {
    // Pushed in training order, which lets the drawing loop below use the training number as the
    // index.
    charts_.push_back(trainingChart(records, training, today));
    rounds_ += charts_.back().rounds;
  }

  if (engine::RefPtr<engine::Sprite> background = engine::createSpriteFromFile(kBackground)) {
    background->setPosition({origin_.x + visible_.width / 2, visible_.height / 2});
    addChild(background, -1);
  }
  // The horizontal middle includes the visible origin; the heights on this screen leave out the
  // origin's y.
  const float centre = origin_.x + visible_.width / 2;
  addText(this, "Progress: the last 30 days", style::kTitleText, style::kTitle,
          {centre - kBoardWidth / 2, 466.0f}, kBoardWidth);
  addBoard();
  if (rounds_ == 0) {
    // Reached with records present when none of them counts in the charts, so the sentence can
    // tell a quiet spell from a player who has never played.
    addEmptySentence(!records.empty());
  } else {
    for (int training = 0; training < kTrainingCount; ++training) {
      // Even trainings start at centre - 430, odd ones 440 further right at centre + 10.
      const float left = centre - kChartWidth - kChartGap / 2 +
                         static_cast<float>(training % 2) * (kChartWidth + kChartGap);
      // Heights grow upwards, so trainings 0 and 1 get the upper row at 110 + 10 + 165 = 285, and
      // 2 and 3 the lower one at 120.
      const float bottom =
          kBoardBottom + 10.0f + static_cast<float>(1 - training / 2) * (kChartHeight + 10.0f);
      addChart(charts_[static_cast<size_t>(training)], {left, bottom});
    }
    addText(this, "Bars: best of the day   Ticks and line: average   Grey: rounds played",
            style::kBodyText, style::kText, {centre - kBoardWidth / 2, 88.0f}, kBoardWidth);
  }

  addMenuButton(this, kBackButton, {origin_.x + kButtonInset, visible_.height - kButtonInset},
                buttonHandler());
  addButton(this, kExportButtonTag, "Export CSV", {centre - 100.0f, 50.0f}, buttonHandler());
  addButton(this, kProfilesButtonTag, "Profiles", {centre + 100.0f, 50.0f}, buttonHandler());
  // Created empty so that showMessage() has a label to fill later. If it could not be made,
  // message_ stays null and messages are dropped.
  message_ = addText(this, "", style::kBodyText, style::kText, {origin_.x, 12.0f});
  if (message_ != nullptr) {
    message_->setTag(kMessageTag);
    // Above the profiles panel, which says what its buttons did there.
    message_->setLocalZOrder(kMenuButtonZ + 20);
  }
  return true;
}

void ProgressScreen::addBoard() {
  const float left = origin_.x + (visible_.width - kBoardWidth) / 2;
  const engine::Rect frame(left, kBoardBottom, kBoardWidth, kBoardTop - kBoardBottom);
  addRect(this, style::kFrame, frame);
  addRect(this, style::kBoard,
          {frame.origin.x + kFrameWidth, frame.origin.y + kFrameWidth,
           frame.size.width - 2 * kFrameWidth, frame.size.height - 2 * kFrameWidth});
}

// Everything is placed relative to the panel's corner, so moving the panel moves the whole chart.
// chart.training picks the tag, title, colour and badge and must be a valid training number.
void ProgressScreen::addChart(const TrainingChart& chart, engine::Vec2 corner) {
  engine::RefPtr<engine::Node> panel = engine::Node::create();
  if (!panel) return;
  panel->setTag(kFirstChartTag + chart.training);
  panel->setPosition(corner);
  panel->setContentSize({kChartWidth, kChartHeight});
  engine::Node* node = panel.get();
  addChild(panel, 1);

  const auto index = static_cast<size_t>(chart.training);
  const engine::Color4B colour = style::kTrainingColours[index];
  if (engine::RefPtr<engine::Sprite> badge =
          engine::createSpriteFromFile(GameOver::kBadgePictures[index])) {
    // Scales a badge of any height to 40 units; the lower limit of 1 prevents a division by zero
    // for a picture without height.
    badge->setScale(kBadgeSize / std::max(badge->getContentSize().height, 1.0f));
    badge->setPosition({kBarsLeft + kBadgeSize / 2, kChartHeight - kBadgeSize / 2 - 6.0f});
    node->addChild(badge, 1);
  }
  addText(node, kTrainingTitles[index], 2.5f, darker(colour),
          {kBarsLeft + kBadgeSize + 8.0f, kChartHeight - 26.0f});
  const std::string summary = chart.rounds == 0 ? "Not played in these days"
                                                : "Best " + std::to_string(chart.best) +
                                                      "  Average " + oneDecimal(chart.average) +
                                                      "  Rounds " + std::to_string(chart.rounds);
  addText(node, summary, kSummaryText, style::kText,
          {kBarsLeft + kBadgeSize + 8.0f, kChartHeight - 43.0f});

  int top = kSmallestTop;
  // Each chart has its own scale. With no day above 30 a point is 78 / 30 = 2.6 units, so a best
  // of 20 stands 52 high; a best of 60 halves that to 1.3 a point. Bars of different charts
  // therefore compare only through the number printed at the top.
  for (const ChartDay& day : chart.days) top = std::max(top, day.best);
  const float perPoint = kBarsHeight / static_cast<float>(top);
  const float barsWidth = static_cast<float>(chart.days.size()) * (kDayWidth + kDayGap) - kDayGap;
  addRect(node, style::kFaintLine, {kBarsLeft, kBaseline + kBarsHeight, barsWidth, 1.0f});
  addRect(node, style::kFaintLine, {kBarsLeft, kBaseline + kBarsHeight / 2, barsWidth, 1.0f});
  addRect(node, style::kText, {kBarsLeft, kBaseline - 1.0f, barsWidth, 1.0f});
  for (size_t i = 0; i < chart.days.size(); ++i) {
    const ChartDay& day = chart.days[i];
    // A day without rounds keeps its empty slot, because x comes from the day's index and not from
    // the number of bars drawn.
    if (day.rounds == 0) continue;
    const float x = kBarsLeft + static_cast<float>(i) * (kDayWidth + kDayGap);
    // A day that scored nothing still shows that it was played.
    const float height = std::max(static_cast<float>(day.best) * perPoint, 2.0f);
    addRect(node, colour, {x, kBaseline, kDayWidth, height});
    // Centred on the day's average: 10 points at 2.6 lie 26 above the baseline, so the tick covers
    // 25 to 27. It lies one layer above the bar, and the chart's average line one above that.
    addRect(node, darker(colour),
            {x, kBaseline + static_cast<float>(day.average()) * perPoint - kTickHeight / 2,
             kDayWidth, kTickHeight},
            1);
    // Relative to this chart's busiest day: with 4 rounds there, a day of 1 round gets 22 / 4 =
    // 5.5 units.
    const float rounds = kRoundsHeight * static_cast<float>(day.rounds) /
                         static_cast<float>(std::max(chart.busiestDay, 1));
    addRect(node, style::kRounds, {x, kRoundsBottom, kDayWidth, rounds});
  }
  if (chart.rounds > 0) {
    addRect(node, style::kAverageLine,
            {kBarsLeft, kBaseline + static_cast<float>(chart.average) * perPoint - 1.0f, barsWidth,
             2.0f},
            2);
  }
  addText(node, std::to_string(top), 1.5f, style::kText,
          {kBarsLeft + barsWidth + 3.0f, kBaseline + kBarsHeight - 5.0f});
  addText(node, "0", 1.5f, style::kText, {kBarsLeft + barsWidth + 3.0f, kBaseline - 5.0f});
}

void ProgressScreen::addEmptySentence(bool everPlayed) {
  const float left = origin_.x + (visible_.width - kBoardWidth) / 2;
  if (engine::PixelText* sentence =
          addText(this, everPlayed ? kQuietSentence : kEmptySentence, style::kTitleText,
                  style::kTitle, {left, 300.0f}, kBoardWidth)) {
    sentence->setTag(kEmptySentenceTag);
  }
  addText(this, kEmptyHint, style::kBodyText, style::kText, {left, 250.0f}, kBoardWidth);
}

// An empty result means there is no documents folder; callers must check for it before using the
// path.
std::string ProgressScreen::exportFile() {
  const std::string folder = engine::documentsFolder();
  return folder.empty() ? std::string() : folder + "/" + kExportFileName;
}

// Reads the history afresh from the store instead of keeping the records init() loaded.
void ProgressScreen::exportHistory() {
  const std::string file = exportFile();
  if (file.empty()) {
    showMessage("Could not save: no documents folder (HOME is not set)");
    return;
  }
  std::error_code ec;
  // The error code form does not throw. Its result is not looked at; what the player is told
  // depends on whether the file could be written.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::string error;
  if (!writeHistoryCsv(loadRoundHistory(engine::SettingsStore::shared()), file, &error)) {
    engine::log("ProgressScreen: %s", error.c_str());
    showMessage("Could not save: " + error);
    return;
  }
  engine::log("ProgressScreen: the history was written to %s", file.c_str());
  showMessage("Saved to " + file);
}

void ProgressScreen::showMessage(const std::string& text) {
  if (message_ == nullptr) return;
  message_->setString(text);
  // A long path is made smaller to fit the screen rather than cut.
  const float room = visible_.width - 20.0f;
  const float width = message_->getContentSize().width;
  // Worked out anew for each text, so a short message after a long one returns to full size. With
  // 960 visible units there is room for 940; a text 1175 wide is scaled by 0.8 and starts 10 from
  // the left edge.
  const float scale = width > room ? room / width : 1.0f;
  message_->setScale(scale);
  message_->setPosition({origin_.x + (visible_.width - width * scale) / 2, 12.0f});
}

void ProgressScreen::onButton(int tag, engine::Node* /*sender*/) {
  // While the panel is open, every tag goes to it, the screen's own back button included, which
  // then closes the panel instead of leaving.
  if (profilesPanel_ != nullptr) {
    onProfileButton(tag);
    return;
  }
  if (tag == kBackButtonTag) onBackKey();
  if (tag == kExportButtonTag) exportHistory();
  if (tag == kProfilesButtonTag) showProfiles();
}

// Steps back one level at a time: first out of the panel, then to the score report.
void ProgressScreen::onBackKey() {
  if (profilesPanel_ != nullptr) {
    closeProfiles();
    return;
  }
  openScreen(Screen::ScoreReport, kBack);
}

// Opens the panel and also refreshes it: the old one is removed first, so there are never two. It
// must run after each change to the book, selected_ or removeAsked_ that the panel should show.
void ProgressScreen::showProfiles() {
  closeProfiles();
  ProfileBook& book = ProfileBook::shared();
  listed_ = book.names();
  // The selected profile may have been removed or renamed since the last build. An empty name then
  // takes its place, the one the list shows as "Main".
  if (std::find(listed_.begin(), listed_.end(), selected_) == listed_.end()) selected_.clear();

  const float centre = origin_.x + visible_.width / 2;
  constexpr engine::Size kPanel{640.0f, 330.0f};
  const engine::Vec2 corner{centre - kPanel.width / 2, 110.0f};
  // Takes every touch the panel's buttons do not, so nothing under it acts.
  engine::RefPtr<engine::Widget> panel = engine::Widget::create();
  if (!panel) return;
  panel->setTag(kProfilesPanelTag);
  // The panel sits at the layer's origin rather than the visible one, hence the width that adds
  // origin_.x to reach the right edge.
  panel->setAnchorPoint({0.0f, 0.0f});
  panel->setContentSize({origin_.x + visible_.width, visible_.height});
  panel->setTouchEnabled(true);
  panel->setSwallowTouches(true);
  addRect(panel.get(), {40, 30, 80, 110}, {0, 0, origin_.x + visible_.width, visible_.height});
  addRect(panel.get(), style::kFrame,
          {corner.x - kFrameWidth, corner.y - kFrameWidth, kPanel.width + 2 * kFrameWidth,
           kPanel.height + 2 * kFrameWidth});
  addRect(panel.get(), style::kBoard, {corner, kPanel});
  addText(panel.get(), "Profiles: each child's own scores and history", style::kBodyText,
          style::kTitle, {corner.x, corner.y + kPanel.height - 30.0f}, kPanel.width);
  const engine::Widget::TouchHandler handler = buttonHandler();
  // Names past kShownProfiles get no button; their tags would run beyond the range that
  // onProfileButton() accepts.
  for (size_t i = 0; i < listed_.size() && i < static_cast<size_t>(kShownProfiles); ++i) {
    const std::string& name = listed_[i];
    std::string text = name.empty() ? "Main" : name;
    if (name == book.current()) text += " (playing)";
    if (name == selected_) text = "> " + text + " <";
    // Two columns filled row by row: entry 3 goes to the right column, 480 from the panel's left,
    // and to the second row, 46 below the first.
    const float x = corner.x + kPanel.width / 4 + static_cast<float>(i % 2) * kPanel.width / 2;
    const float y = corner.y + kPanel.height - 80.0f - static_cast<float>(i / 2) * 46.0f;
    // The tag carries the index into listed_, so listed_ must stay as it is until the panel is
    // rebuilt.
    addButton(panel.get(), kFirstProfileTag + static_cast<int>(i), text, {x, y}, handler,
              {280.0f, 36.0f});
  }
  constexpr std::array<int, 4> kActions = {kAddProfileTag, kRenameProfileTag, kRemoveProfileTag,
                                           kCloseProfilesTag};
  const std::array<std::string, 4> labels = {"Add", "Rename",
                                             removeAsked_ ? "Really remove?" : "Remove", "Close"};
  for (size_t i = 0; i < kActions.size(); ++i) {
    addButton(panel.get(), kActions[i], labels[i],
              {corner.x + 85.0f + static_cast<float>(i) * 156.0f, corner.y + 30.0f}, handler,
              {146.0f, 36.0f});
  }
  // Non-owning, and also the switch that sends buttons and the back key to the panel.
  profilesPanel_ = panel.get();
  addChild(panel, kMenuButtonZ + 10);
}

void ProgressScreen::closeProfiles() {
  if (profilesPanel_ == nullptr) return;
  // The panel may be closed from one of its own buttons: the widget keeps
  // itself alive through its touch.
  profilesPanel_->removeFromParent();
  profilesPanel_ = nullptr;
}

// Handles one tap in the panel, then rebuilds it. The book reports a refusal through `error`,
// which is shown at the end whichever action set it.
void ProgressScreen::onProfileButton(int tag) {
  ProfileBook& book = ProfileBook::shared();
  const bool wasAsked = removeAsked_;
  // Cleared before the tag is looked at, so a tap on any other panel button withdraws the
  // question; wasAsked keeps the old answer for the remove branch.
  removeAsked_ = false;
  std::string error;
  if (tag >= kFirstProfileTag && tag < kFirstProfileTag + kShownProfiles) {
    const auto index = static_cast<size_t>(tag - kFirstProfileTag);
    // The check covers a tag without a listed name, which leaves the selection alone.
    if (index < listed_.size()) selected_ = listed_[index];
  } else if (tag == kAddProfileTag) {
    const std::string name = book.add(&error);
    if (!name.empty()) {
      selected_ = name;
      showMessage("Added " + name + ": pick it on the home screen or start with --profile " + name);
    }
  } else if (tag == kRenameProfileTag) {
    const std::string name = book.rename(selected_, &error);
    if (!name.empty()) {
      // The message needs the old name, so it comes before selected_ takes the new one.
      showMessage("Renamed " + selected_ + " to " + name);
      selected_ = name;
    }
  } else if (tag == kRemoveProfileTag) {
    if (!wasAsked) {
      // The first tap only asks; the child's scores go on the second.
      error = book.changeProblem(selected_);
      // Asks for confirmation only if the book has no objection to changing this profile;
      // otherwise the reason is shown and the button keeps saying "Remove".
      removeAsked_ = error.empty();
    } else if (book.remove(selected_, &error)) {
      showMessage("Removed " + selected_ + " (kept in removed-profiles)");
      selected_.clear();
    }
  } else if (tag == kCloseProfilesTag || tag == kBackButtonTag) {
    // Returns at once, because the rebuild below would open the panel again.
    closeProfiles();
    return;
  }
  // The message line belongs to the layer, not to the panel, so the text outlives the rebuild that
  // follows.
  if (!error.empty()) showMessage("Cannot: " + error);
  showProfiles();
}
