#include "render/pseudo_address.h"

#include "core/gbk_text.h"

namespace zintra::render {

std::string PseudoPayload(std::string_view address, std::string_view prefix) {
  return gbk::Trim(gbk::ReplaceAll(address, prefix, ""));
}

}  // namespace zintra::render
