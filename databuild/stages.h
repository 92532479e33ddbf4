#pragma once
#include <vector>

#include "build_context.h"

namespace databuild {

// The stages in the order they run; later stages read what earlier ones wrote.
std::vector<Stage> AllStages();

// Each group of stages lives in its own folder.
std::vector<Stage> LexicalStages();    // lexical/: characters, readings, phrases, idioms, texts
std::vector<Stage> StructureStages();  // structure/: forms, components, stroke names
std::vector<Stage> MediaStages();      // media/: pictures, movies, animations, sounds

}  // namespace databuild
