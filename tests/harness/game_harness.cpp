/*
 * Boots a game for each test, passes the test's touches, keys and time steps to it, and reads back
 * what it shows and logs. SetUp prepares the folder, options and recorder before the boot, because
 * the boot uses the first two and is itself recorded. Node lookups start from the running scene at
 * the moment of the call, so their results last no longer than that scene. TearDown stops the game
 * before it drops what the game was running on.
 */
#include "game_harness.h"

#include "app/runner/node_dump.h"
#include "app/runner/node_query.h"
#include "engine/base/log.h"
#include "engine/base/log_trace.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"

// The autoplayer is given the game in the constructor, so game_ must stay declared before
// autoplayer_: members are built in that order.
GameHarness::GameHarness() : autoplayer_(game_) {}

GameHarness::~GameHarness() = default;

void GameHarness::configure(app::BootOptions& /*options*/) {}

void GameHarness::SetUp() {
  data_ = std::make_unique<app::TempFolder>("tindrovel-test-");
  ASSERT_FALSE(data_->path().empty()) << "no temporary data folder";
  options_ = {};
  options_.dataDir = data_->path();
  options_.clockEpoch = kDefaultEpoch;
  options_.audioDriver = "dummy";
  // Runs after the defaults, so an override can replace them, and before the boot, which reads
  // them.
  configure(options_);
  engine::setLogToStderr(false);
  recorder_ = std::make_unique<engine::TraceRecorder>();
  // Installed before the boot, so the lines written while booting are kept; the failure message
  // below is made of them.
  engine::installLogTrace();
  ASSERT_TRUE(boot()) << "the game did not boot; log:\n"
                      << [this] {
                           std::string all;
                           for (const auto& line : logLines()) all += line + "\n";
                           return all;
                         }();
}

void GameHarness::TearDown() {
  game_.stop(app::ShutdownMode::NextBoot);
  engine::removeLogTrace();
  recorder_.reset();
  engine::setLogToStderr(true);
  data_.reset();
}

bool GameHarness::boot() {
  return game_.start(options_);
}

// The recorder stays, so the trace goes on across the restart, and the options are reused as they
// are: configure() does not run again.
bool GameHarness::restart() {
  game_.stop(app::ShutdownMode::NextBoot);
  return boot();
}

// True means that a node was found and touched, not that its handler did anything with the tap.
bool GameHarness::tap(int tag) {
  engine::Node* node = find(tag);
  if (!node) return false;
  game_.tapAt(app::worldCentre(node));
  return true;
}

void GameHarness::tapAt(engine::Vec2 point) {
  game_.tapAt(point);
}

// False when there is no such node, and also when the game refuses the press, as it does while
// another touch is down.
bool GameHarness::press(int tag) {
  engine::Node* node = find(tag);
  return node && game_.pressAt(app::worldCentre(node));
}

bool GameHarness::pressAt(engine::Vec2 point) {
  return game_.pressAt(point);
}
bool GameHarness::moveTo(engine::Vec2 point) {
  return game_.moveTo(point);
}
bool GameHarness::release() {
  return game_.release();
}
void GameHarness::keyBack() {
  game_.keyBack();
}
void GameHarness::background() {
  game_.enterBackground();
}
void GameHarness::foreground() {
  game_.enterForeground();
}
void GameHarness::controlSound(int value) {
  game_.controlSound(value);
}

void GameHarness::step(double seconds) {
  game_.stepSeconds(seconds);
}
void GameHarness::frames(int count) {
  game_.stepFrames(count);
}
double GameHarness::now() const {
  return engine::Director::instance().totalTime();
}

bool GameHarness::answer(bool right, std::string* error) {
  // Takes the message when the caller passes no string, so the autoplayer has somewhere to write
  // in either case.
  std::string ignored;
  return autoplayer_.answer(right, error ? error : &ignored);
}

int GameHarness::autoplay(double probability, double seconds, bool cycle) {
  return autoplayer_.autoplay(probability, seconds, cycle);
}

engine::Scene* GameHarness::scene() const {
  return app::runningScene();
}

std::string GameHarness::layerName() const {
  engine::Node* layer = app::firstLayer(scene());
  return layer ? layer->typeName() : "";
}

engine::Node* GameHarness::find(int tag) const {
  return app::findTopmostVisible(scene(), tag);
}

std::vector<engine::Node*> GameHarness::findAll(int tag) const {
  std::vector<engine::Node*> nodes;
  for (const auto& found : app::findAllWithTag(scene(), tag)) nodes.push_back(found.node);
  return nodes;
}

// Looks for the node itself among those sharing its tag, since a tag need not be unique. A node
// outside the running scene gets an empty path; null is not allowed.
nlohmann::json GameHarness::describe(engine::Node* node) const {
  for (const auto& found : app::findAllWithTag(scene(), node->getTag())) {
    if (found.node == node) return app::nodeEvent(node, found.path);
  }
  return app::nodeEvent(node, "");
}

engine::SettingsStore& GameHarness::store() const {
  return engine::SettingsStore::shared();
}

std::vector<nlohmann::json> GameHarness::traceOf(std::string_view ev) const {
  return recorder_->eventsOf(ev);
}

std::vector<std::string> GameHarness::logLines() const {
  std::vector<std::string> lines;
  // There is no recorder before SetUp makes it or after TearDown drops it; the log then counts as
  // empty.
  if (!recorder_) return lines;
  for (const auto& event : recorder_->eventsOf("log")) lines.push_back(event.value("text", ""));
  return lines;
}

bool GameHarness::logged(std::string_view text) const {
  for (const auto& line : logLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}
