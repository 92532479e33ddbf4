#pragma once
// Where the dictionary window opens and when it hides itself. Coordinates are screen pixels.
namespace zintra::reading {

// The reading view's timers of the dictionary window.
inline constexpr int kTimerDoubleClickLookup = 430;  // 100 ms after a double click, once
inline constexpr int kTimerLookupAutoHide = 450;     // every 4000 ms while the window shows
inline constexpr int kDoubleClickLookupDelayMs = 100;
inline constexpr int kLookupAutoHideMs = 4000;

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The Chinese lookup: at (150, 100), the screen less 300 wide and 200 high.
WindowRect ChineseLookupPlacement(int screenWidth, int screenHeight);

// The English lookup: 700 × 500 beside the cursor, moved left and up when the view's right or
// bottom edge is near.
WindowRect EnglishLookupPlacement(int cursorX, int cursorY, const ViewRect& view);

// Auto-hide: the window stays while the cursor is strictly inside its 700 × 500 area from its
// top-left corner.
bool KeepLookupWindow(int cursorX, int cursorY, int windowX, int windowY);

}  // namespace zintra::reading
