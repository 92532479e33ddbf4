#pragma once
// What the test dialog's page browser does with a click.
#include <functional>
#include <string>

#include "render/pseudo_address.h"

namespace zintra {

// The test dialog: a click on an answer gives the answer text.
class TestNavigation {
 public:
  void OnBeforeNavigate(const std::string& address, bool& cancel) const;

  std::function<void(const std::string& answer)> onAnswer;
};

}  // namespace zintra
