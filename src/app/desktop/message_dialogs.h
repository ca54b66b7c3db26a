// The questions and notices the desktop host shows the player. Behind an
// interface so that the host methods can be tested without a display.
#pragma once

#include <string>

struct SDL_Window;

namespace app {

class MessageDialogs {
 public:
  virtual ~MessageDialogs() = default;
  /// True when the player answers yes. A dialog that cannot be shown
  /// counts as no, so nothing irreversible happens unasked.
  virtual bool askYesNo(const std::string& title, const std::string& question) = 0;
  virtual void showText(const std::string& title, const std::string& text) = 0;
};

/// SDL message boxes over a window. Each call blocks until the player closes
/// the box; the frame loop waits meanwhile. Failures are logged.
class SdlMessageDialogs : public MessageDialogs {
 public:
  /// `parent` is not owned; null shows free-standing boxes.
  explicit SdlMessageDialogs(SDL_Window* parent) : parent_(parent) {}

  bool askYesNo(const std::string& title, const std::string& question) override;
  void showText(const std::string& title, const std::string& text) override;

 private:
  SDL_Window* parent_;
};

}  // namespace app
