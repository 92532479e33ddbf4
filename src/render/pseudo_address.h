#pragma once
// A click in a page arrives as a navigation to a pseudo-address, a scheme word, a colon and the
// payload ("clickpart:3"). The receiving dialog cancels it before the browser acts on it and
// turns it into a call of its own; each feature keeps its own rules beside its dialog.
#include <functional>
#include <string>
#include <string_view>

namespace zintra::render {

inline constexpr std::string_view kStrokeClick = "clickbihua:";
inline constexpr std::string_view kPartClick = "clickpart:";
inline constexpr std::string_view kHanziClick = "clickhanzi:";
inline constexpr std::string_view kAnswerClick = "clickanswer:";

// What a handler makes of an address: every occurrence of the prefix removed, blanks trimmed.
std::string PseudoPayload(std::string_view address, std::string_view prefix);

// True when `address` is a click of `scheme` (it starts with the scheme word).
bool IsClickOf(std::string_view address, std::string_view scheme);

using AddressHandler = std::function<void(const std::string& address)>;
// Hands the address to the handler, when there is one.
inline void Dispatch(const AddressHandler& handler, const std::string& address) {
  if (handler) handler(address);
}

}  // namespace zintra::render
