#pragma once
#include <functional>
#include <string>

namespace zintra {

// Notice kinds: a refusal or problem is drawn red, information or progress green.
enum NoticeKind : int { kNoticeProblem = 1, kNoticeInfo = 3 };

// Where the core's operations tell the learner something; the main frame connects it to its
// notice slot. Without a sink notices are dropped.
// A problem found at start-up: a short text for the notice window and the whole story (paths,
// what to do) for the caption bar and standard error.
struct StartupProblem {
  std::string notice;
  std::string detail;
};

using NoticeSink = std::function<void(int kind, const std::string& text, int seconds)>;

}  // namespace zintra
