#pragma once
// The fixed pictures, pages and the empty movie that the program shows when a store has no
// picture, as cells, marks and spacers, each where the pages look for it.
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild::media {

struct ShippedFile {
  std::string path;   // relative to AppData/
  std::string bytes;
};
std::vector<ShippedFile> ShippedFiles();

Stage ShippedFileStage();

}  // namespace databuild::media
