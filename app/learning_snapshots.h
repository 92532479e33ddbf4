#pragma once
// Pictures of the learning panes as the program shows them, for the documentation: the
// learning pane the moment half of a character's strokes are painted (with its relation page
// in place), and the card pane once its animated picture has been playing for a while.
#include <QObject>
#include <QString>

#include <functional>

namespace zintra {

class CWordManagementDlg;
class CHanZiCardDlg;

// Saves "NAME.png" (the screen) and "NAME-relations.png" (the relation page) into `folder`.
void SnapshotLearningPane(CWordManagementDlg& dialog, const QString& folder, const QString& name,
                          std::function<void()> done);
// Saves "NAME.png" (the screen) into `folder`.
void SnapshotCardPane(CHanZiCardDlg& dialog, const QString& folder, const QString& name, std::function<void()> done);

// Watches the event loop for `durationMs`: a 5 ms timer notes every gap between its ticks, so a
// step that holds the user-interface thread shows as a gap. Then prints the longest gap and the
// number over 50 ms on standard error and calls `done`.
void WatchStalls(QObject* owner, int durationMs, std::function<void()> done);

}  // namespace zintra
