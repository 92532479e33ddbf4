#pragma once
// The last media stage: the size of every media store on disk and their total, for the report.
// Its inputs are the stores themselves, so it runs again whenever any of them was rebuilt.
#include "build_context.h"

namespace databuild::media {

const std::vector<std::string>& MediaStoreFiles();  // under Common/
Stage MediaSummaryStage();

}  // namespace databuild::media
