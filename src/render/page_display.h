#pragma once
// Putting a written page into a page browser.
#include <string>

namespace zintra {
struct PathTable;
}

namespace zintra::render {

class CExplorer1;

// Points the browser at the page file's absolute path.
void ShowPage(CExplorer1& browser, const std::string& pagePath);
// Shows the page again after its file was rewritten in place.
void ReloadPage(CExplorer1& browser);
// The empty grey page.
void ClearBrowser(CExplorer1& browser, const PathTable& paths);

}  // namespace zintra::render
