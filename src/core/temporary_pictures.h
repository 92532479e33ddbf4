#pragma once
// The folders that pages and preparation tasks fill with pictures nobody keeps track of.
#include "core/path_table.h"

namespace zintra {

// Deletes every file below the temporary picture folder and the test and game picture folders;
// the folders themselves stay. A file that cannot be deleted is skipped.
void ClearTemporaryPictures(const PathTable& paths);

}  // namespace zintra
