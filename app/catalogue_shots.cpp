// Screenshots of the catalogue and the copybook text in the running program: a built-in text
// opened, a title search, and an annotated copybook text. Run under a virtual display:
//   catalogue_shots OUTPUT_FOLDER
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "frame/ribbon_bar.h"
#include "kernel/command_ids.h"
#include "program_features.h"
#include "shot_window.h"
#include "reading/main_playlist_dlg.h"
#include "sheets/hanzi_tie_dlg.h"

using namespace zintra;

namespace {
CZintraApp theApp;

void Shoot(CMainFrame& frame, const QString& file) { ShootWidget(frame, file); }

QTreeWidgetItem* FirstDocumentBelow(CMainPlaylistDlg* dlg, QTreeWidgetItem* folder, int depth = 0) {
  auto* c = dlg->controller();
  dlg->catalogueTree()->setCurrentItem(folder);
  if (folder->childCount() == 0) c->OpenSelectedItem();
  for (int i = 0; i < folder->childCount() && depth < 4; ++i) {
    QTreeWidgetItem* child = folder->child(i);
    if (c->tree().item(child->data(0, Qt::UserRole + 1).toInt()).image >= CatalogueTree::kDocument) return child;
    if (QTreeWidgetItem* d = FirstDocumentBelow(dlg, child, depth + 1)) return d;
  }
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const QString out = ShotFolder(argc, argv);
  ShotWindow shot(theApp);
  CMainFrame& frame = shot.frame;
  frame.controller().onStartupNotice = [&] {
    QTimer::singleShot(800, [&] {
      auto* dlg = frame.findChild<CMainPlaylistDlg*>();
      QTreeWidget* tree = dlg->catalogueTree();
      // The first category that holds a text: open its first text.
      QTreeWidgetItem* doc = nullptr;
      for (int i = 1; i < tree->topLevelItemCount() && !doc; ++i) {
        const QString name = tree->topLevelItem(i)->text(0);
        if (name.startsWith(QStringLiteral("用户")) || name.startsWith(QStringLiteral("大纲"))) continue;
        doc = FirstDocumentBelow(dlg, tree->topLevelItem(i));
      }
      if (doc) {
        tree->setCurrentItem(doc);
        dlg->controller()->OpenSelectedItem();
      }
      Shoot(frame, out + QStringLiteral("/catalogue-poem.png"));
      const QString word = doc ? doc->text(0).left(1) : QStringLiteral("春");
      dlg->searchBox()->setText(word);
      emit dlg->searchBox()->returnPressed();
      Shoot(frame, out + QStringLiteral("/catalogue-search.png"));
      const QString text = dlg->textBox()->toPlainText();
      frame.ribbon()->SelectCategory(QStringLiteral("书写"));
      QTimer::singleShot(500, [&frame, text, out] {
        auto* tie = frame.findChild<CHanZiTieDlg*>();
        tie->titleField()->setText(QStringLiteral("我的字帖"));
        // A character left with two readings shows the marking.
        tie->textField()->setPlainText(QStringLiteral("长大了，行不行？\n") + text);
        frame.controller().Execute(ID_GETPINYIN_FROMHANZI);
        QTimer::singleShot(300, [&frame, out] {
          Shoot(frame, out + QStringLiteral("/copybook-annotated.png"));
          QApplication::exit(0);
        });
      });
    });
  };
  return qapp.exec();
}
