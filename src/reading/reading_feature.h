#pragma once
// The reading subsystem's entries: the reading view with its format commands, the players'
// speed and volume, the dictionary window, the desktop subtitle; and the catalogue pane.
#include <vector>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "render/lyrics_window.h"

namespace zintra {

class CMiniHtmlDlg;
class CZintraView;
namespace reading {
class VlcPlayer;
}

// The windows the reading feature works on; the composition makes them, since other features
// use them through the services too.
struct ReadingParts {
  CZintraView& view;
  CMiniHtmlDlg& dictionary;
  std::vector<reading::VlcPlayer*> players;
  SubtitleSurface& subtitles;
};

void RegisterReading(FeatureHost& host, const Services& services, ReadingParts parts);

// The catalogue pane; "汉字注音" rewrites the reading view.
void RegisterCatalogue(FeatureHost& host, const Services& services, CZintraView& view);

// The dictionary window's sources from the program's data and the stored settings.
void ConnectDictionary(CMiniHtmlDlg& dictionary, CZintraApp& app);

}  // namespace zintra
