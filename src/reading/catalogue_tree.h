#pragma once
// The catalogue's library tree as plain data: the built-in and the learner's libraries and the
// learner's record lists, loaded on demand, searched by title, revealed after a save. The pane
// mirrors these items in its tree widgets and forwards clicks here.
#include <functional>
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/query_layer.h"
#include "core/user_records.h"

namespace zintra {

class CatalogueTree {
 public:
  enum Image { kClosedFolder = 0, kOpenFolder = 1, kDocument = 2, kSelectedDocument = 3 };

  struct Item {
    std::string text;
    int image = kClosedFolder;
    int parent = -1;
    std::vector<int> children;
    bool alive = true;
  };

  // What opening an item puts into the text box and the title line.
  struct Opened {
    bool ok = false;
    std::string text;       // trimmed; becomes the current text
    std::string titleLine;  // the item's path
    bool expanded = false;  // a folder was opened (true) or closed (false)
  };

  CatalogueTree(UserRecords& records, const QueryLayer& queries, NoticeSink notices)
      : records_(records), queries_(queries), notices_(std::move(notices)) {}

  // "用户资料库" first, then the built-in categories in reverse order.
  void Build();
  void LoadChildren(int item);
  std::string PathOf(int item) const;
  Opened Open(int item, std::vector<std::string>* syllabusList);

  // Depth-first among loaded items: `start` and its following siblings, children first.
  int FindItem(int start, const std::string& text) const;
  // After a save under "用户资料库+...": rebuilds that branch and returns the item reached.
  int Reveal(const std::string& savedPath);
  // Deletes a document or folder of the learner's library; false when not allowed or failed.
  bool CanDelete(int item) const;
  bool Delete(int item);

  const std::vector<int>& topItems() const { return top_; }
  const Item& item(int i) const { return items_[static_cast<std::size_t>(i)]; }

  // Title search: learner's titles first, then built-in ones (without the syllabus entries),
  // each holding every distinct word. Fills the result tree.
  bool Search(const std::string& query);
  const std::vector<int>& resultTopItems() const { return resultTop_; }
  const Item& resultItem(int i) const { return results_[static_cast<std::size_t>(i)]; }
  std::string ResultPathOf(int item) const;
  Opened OpenResult(int item);

 private:
  int Add(std::vector<Item>& items, std::vector<int>& top, int parent, const std::string& text, int image);
  void Notice(int kind, const std::string& text, int seconds) const {
    if (notices_) notices_(kind, text, seconds);
  }
  static void Toggle(Item& it, Opened& opened);

  UserRecords& records_;
  const QueryLayer& queries_;
  NoticeSink notices_;
  std::vector<Item> items_;
  std::vector<int> top_;
  std::vector<Item> results_;
  std::vector<int> resultTop_;
  std::vector<std::string> builtInTitles_;  // read at the first search
  bool builtInTitlesRead_ = false;
};

}  // namespace zintra
