#pragma once
// The ribbon command "演示": the stroke-order demonstration of the current character.
#include <string>

#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

class CShowHanZiStrokeDlg;

// Connects the demonstration window to the program (notices, focus, stroke names, movie store)
// and declares the command.
void RegisterStrokeDemo(FeatureHost& host, const Services& services, CShowHanZiStrokeDlg& dialog);

// What "演示" and the exercises' demonstration key do: demonstrates the character and records it
// as not yet mastered.
void DemonstrateAndRecord(const Services& services, CShowHanZiStrokeDlg& dialog, const std::string& character);

}  // namespace zintra
