#pragma once
// The fallback chain of a prepared picture: the stores in a fixed order, then a shipped picture.
#include <initializer_list>
#include <string>

#include "core/query_layer.h"

namespace zintra {

// Copies a shipped picture over `outputPath`. When the shipped picture is missing the output
// is removed rather than left holding whatever an earlier page put there.
bool CopyFixedPicture(const std::string& fixedPath, const std::string& outputPath);

// Tries `sources` in order for `key`; when none has it, copies `fixedPath` over the output
// (an empty `fixedPath` leaves the output without a file). True when the output holds a picture.
bool ExtractWithFallback(QueryLayer& queries, const std::string& key, const std::string& outputPath,
                         std::initializer_list<int> sources, const std::string& fixedPath);

}  // namespace zintra
