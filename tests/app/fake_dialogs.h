// Dialogs that record what they were asked and shown, for tests without a
// display.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/message_dialogs.h"

namespace app {

class FakeDialogs : public MessageDialogs {
 public:
  bool askYesNo(const std::string& title, const std::string& question) override {
    asked.push_back(title + ": " + question);
    return answer;
  }
  void showText(const std::string& title, const std::string& text) override {
    shown.push_back(title + ": " + text);
  }

  bool answer = false;
  std::vector<std::string> asked;
  std::vector<std::string> shown;
};

}  // namespace app
