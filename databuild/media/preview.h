#pragma once
// The contact sheet: for each character one picture of every store side by side, its movie
// with the parts in alternating colours, its animation and its stroke-order steps; then the
// shipped pictures. The way to look at what the build made.
#include <string>

#include "build_context.h"

namespace databuild::media {

// Reads the built stores under ctx.appDataDir; returns false (with a message on stderr) when
// the sheet cannot be written.
bool WritePreview(const BuildContext& ctx, const std::string& characters, const std::string& outPng);

}  // namespace databuild::media
