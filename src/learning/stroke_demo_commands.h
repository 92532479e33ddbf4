#pragma once
// The ribbon command "演示" (32920): the stroke-order demonstration of the current character.
#include "frame/frame_controller.h"

namespace zintra {

class CShowHanZiStrokeDlg;

inline constexpr int ID_SHOW_HANZI_STROKE = 32920;

// Connects the demonstration window to the program (notices, focus, stroke names, movie store)
// and registers the command.
void RegisterStrokeDemo(FrameController& frame, CShowHanZiStrokeDlg& dialog);

// What "演示" and the exercises' demonstration key do: demonstrates the character and records it
// as not yet mastered.
void DemonstrateAndRecord(FrameController& frame, CShowHanZiStrokeDlg& dialog, const std::string& character);

}  // namespace zintra
