#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace vireo {

// One message box as the program asked for it.
struct MessageBoxCall {
  std::string text;
  std::string caption;
  int flags = 0;
  friend bool operator==(const MessageBoxCall&, const MessageBoxCall&) = default;
};

// For tests: while it lives, ShowMessageBox shows nothing, records each box and returns
// the scripted answers in order, then the default answer. Doubles nest: the newest one
// answers, and the previous one is back when it goes.
class ScopedMessageBoxDouble {
 public:
  explicit ScopedMessageBoxDouble(int defaultAnswer = IDOK);
  ~ScopedMessageBoxDouble();
  ScopedMessageBoxDouble(const ScopedMessageBoxDouble&) = delete;
  ScopedMessageBoxDouble& operator=(const ScopedMessageBoxDouble&) = delete;

  // Answers for the next boxes, first in first out.
  void QueueAnswers(std::initializer_list<int> answers);
  void SetDefaultAnswer(int answer);
  // Runs when a box is shown, after it is recorded: lets a test look at the program's
  // state at the moment the box is up.
  void SetOnShow(std::function<void(const MessageBoxCall&)> onShow);

  const std::vector<MessageBoxCall>& Calls() const { return calls_; }
  std::size_t Count() const { return calls_.size(); }
  const MessageBoxCall& Last() const;  // the most recent box; requires Count() > 0
  void Clear() { calls_.clear(); }

  // Used by ShowMessageBox.
  int Answer(const std::string& text, const std::string& caption, int flags);

 private:
  ScopedMessageBoxDouble* previous_;
  int defaultAnswer_;
  std::deque<int> answers_;
  std::vector<MessageBoxCall> calls_;
  std::function<void(const MessageBoxCall&)> onShow_;
};

}  // namespace vireo
