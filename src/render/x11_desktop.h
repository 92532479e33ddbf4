#pragma once
// The two things the window needs from the X desktop that Qt does not offer.
namespace zintra {

// True when a compositing manager runs (translucent windows blend), or on a non-X platform.
bool CompositingActive();
// Switches Num Lock on when it is off; nothing on other platforms.
void EnsureNumLockOn();

}  // namespace zintra
