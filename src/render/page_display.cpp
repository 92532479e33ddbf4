#include "render/page_display.h"

#include <filesystem>

#include "core/path_table.h"
#include "render/explorer.h"

namespace zintra::render {

void ShowPage(CExplorer1& browser, const std::string& pagePath) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(pagePath, ec);
  browser.Navigate(ec ? pagePath : absolute.lexically_normal().string());
}

void ReloadPage(CExplorer1& browser) { browser.Refresh(); }

void ClearBrowser(CExplorer1& browser, const PathTable& paths) { ShowPage(browser, paths.grayBlankPage); }

}  // namespace zintra::render
