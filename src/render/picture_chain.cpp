/*
 * Puts a picture at the output path from each listed store in turn, then from a shipped file,
 * removing the output first so that a failed copy leaves none.
 */
#include "render/picture_chain.h"

#include <filesystem>

namespace zintra {

bool CopyFixedPicture(const std::string& fixedPath, const std::string& outputPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Removal comes first, so an empty path or a failing copy leaves no file; errors go to ec.
  fs::remove(outputPath, ec);
  if (fixedPath.empty()) return false;
  return fs::copy_file(fixedPath, outputPath, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool ExtractWithFallback(QueryLayer& queries, const std::string& key, const std::string& outputPath,
                         std::initializer_list<int> sources, const std::string& fixedPath) {
  for (int source : sources)
    if (queries.ExtractPicture(key, outputPath, source)) return true;
  if (fixedPath.empty()) {
    // No source given at all still must not leave an older picture standing.
    if (sources.size() == 0) CopyFixedPicture({}, outputPath);
    return false;
  }
  return CopyFixedPicture(fixedPath, outputPath);
}

}  // namespace zintra
