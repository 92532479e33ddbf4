/*
 * Tests for and strips the scheme word of a page's pseudo-address clicks.
 */
#include "render/pseudo_address.h"

#include "core/gbk_text.h"

namespace zintra::render {

// substr clamps, so an address shorter than the scheme is no click.
bool IsClickOf(std::string_view address, std::string_view scheme) {
  return address.substr(0, scheme.size()) == scheme;
}

std::string PseudoPayload(std::string_view address, std::string_view prefix) {
  return gbk::Trim(gbk::ReplaceAll(address, prefix, ""));
}

}  // namespace zintra::render
