#include "core/temporary_pictures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/query_layer.h"

namespace zintra {

void ClearTemporaryPictures(const PathTable& paths) {
  for (const auto& folder : {paths.tempPngFolder, paths.testPngFolder, paths.gamePngFolder}) {
    std::vector<std::string> files;
    ListFilesRecursively(folder, "", files);
    for (const auto& f : files) {
      std::error_code ec;
      std::filesystem::remove(f, ec);  // a file in use is skipped
    }
  }
}

}  // namespace zintra
