/*
 * Sums the on-disk size of each media store in the common directory for the build report, one
 * figure per store plus a total. The same fixed list of store names feeds the stage's inputs and
 * its run step, and the run throws on the first store it cannot size.
 */
#include "media/media_summary.h"

#include <filesystem>

namespace databuild::media {

const std::vector<std::string>& MediaStoreFiles() {
  // Built once on first call; inputs and run both iterate it, so they always name the same files
  // in the same order.
  static const std::vector<std::string> files = {
      "PinYinPng.data",          "PinYinBlackShowPng.data",    "HanZiWeakGrayPng.data",     "HZWeakBlackNoGridPng.data",
      "HZGreenNoGridPng.data",   "HZBlueNoGridPng.data",       "BookWeakBlackHanZiPng.data", "BookWeakGrayHanZiPng.data",
      "HZOnePartFormGreenPng.data", "HZEryPartFormPng.data",   "HanZiBiHuaPng.data",        "HanZiGif.data",
      "SWF.data",                "HanZiMP3.data"};
  return files;
}

Stage MediaSummaryStage() {
  Stage stage;
  stage.name = "media-summary";
  stage.inputs = [](const BuildContext& ctx) {
    std::vector<std::string> paths;
    // Plain concatenation, so commonDir must already end with a path separator.
    for (const auto& f : MediaStoreFiles()) paths.push_back(ctx.commonDir + f);
    return paths;
  };
  stage.run = [](const BuildContext& ctx) {
    std::uintmax_t total = 0;
    for (const auto& f : MediaStoreFiles()) {
      std::error_code ec;
      // The error_code overload reports a missing file through ec instead of throwing, so the
      // stage can raise its own BuildError naming the path.
      const auto size = std::filesystem::file_size(ctx.commonDir + f, ec);
      if (ec) throw BuildError{"missing media store " + ctx.commonDir + f};
      // Integer division truncates: a 1,572,864-byte store shows 1536 KiB, one of 1023 bytes shows
      // 0.
      ctx.report->Figure("media stores on disk", f, std::to_string(size / 1024) + " KiB");
      total += size;
    }
    // Summed in bytes before dividing, so per-store truncation does not add up in the total.
    ctx.report->Figure("media stores on disk", "total", std::to_string(total / (1024 * 1024)) + " MiB");
  };
  return stage;
}

}  // namespace databuild::media
