/*
 * Records the first owner of each kind-and-key pair; any later claim, even by that same owner,
 * fails and adds a conflict message.
 */
#include "kernel/feature_host.h"

namespace zintra {

bool IdOwners::Claim(const std::string& kind, const std::string& key, const std::string& owner) {
  const auto [it, fresh] = owners_.emplace(std::make_pair(kind, key), owner);
  if (!fresh) conflicts_.push_back(kind + " " + key + " 注册了两次：先是「" + it->second + "」，又是「" + owner + "」");
  return fresh;
}

}  // namespace zintra
