#include "reading/lookup_placement.h"

namespace zintra::reading {

WindowRect ChineseLookupPlacement(int screenWidth, int screenHeight) {
  return {150, 100, screenWidth - 300, screenHeight - 200};
}

WindowRect EnglishLookupPlacement(int cursorX, int cursorY, const ViewRect& view) {
  WindowRect r;
  r.x = view.right - cursorX < 700 ? view.right - 820 : cursorX - 120;
  r.y = view.bottom - cursorY < 500 ? cursorY - 530 : cursorY + 30;
  r.width = 700;
  r.height = 500;
  return r;
}

bool KeepLookupWindow(int cursorX, int cursorY, int windowX, int windowY) {
  return cursorX > windowX && cursorX < windowX + 700 && cursorY > windowY && cursorY < windowY + 500;
}

}  // namespace zintra::reading
