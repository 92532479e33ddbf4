#pragma once
// What the character exercise's page browser does with a click.
#include <functional>
#include <string>

#include "render/pseudo_address.h"

namespace zintra {

class QueryLayer;

// The character exercise's page browser: a stroke-type or component click goes to its answer
// handler; every navigation is logged.
class ExerciseNavigation {
 public:
  explicit ExerciseNavigation(const QueryLayer& log) : log_(log) {}
  void OnBeforeNavigate(const std::string& address, bool& cancel) const;

  render::AddressHandler onStrokeAnswer;  // whole address, "clickbihua:N"
  render::AddressHandler onPartAnswer;    // whole address, "clickpart:N"

 private:
  const QueryLayer& log_;
};

}  // namespace zintra
