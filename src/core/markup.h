#pragma once
// Text put into the XML and HTML the program writes (pages, pictures, grammars).
#include <string>
#include <string_view>

namespace zintra {

// The text with & < > " ' written as entities, fit for element text and attribute values.
inline std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace zintra
