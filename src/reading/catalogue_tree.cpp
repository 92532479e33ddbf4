#include "reading/catalogue_tree.h"

#include <algorithm>
#include <set>

#include "core/gbk_text.h"

namespace zintra {

int CatalogueTree::Add(std::vector<Item>& items, std::vector<int>& top, int parent, const std::string& text, int image) {
  const int id = static_cast<int>(items.size());
  items.push_back({text, image, parent, {}, true});
  if (parent < 0)
    top.push_back(id);
  else
    items[static_cast<std::size_t>(parent)].children.push_back(id);
  return id;
}

void CatalogueTree::Build() {
  items_.clear();
  top_.clear();
  Add(items_, top_, -1, UserRecords::kUserRoot, kClosedFolder);
  const auto titles = records_.LibraryTitles();
  for (std::size_t i = titles.size(); i-- > 1;) Add(items_, top_, -1, titles[i], kClosedFolder);
}

void CatalogueTree::LoadChildren(int item) {
  for (const auto& child : records_.LibraryChildren(PathOf(item)))
    Add(items_, top_, item, child.name, child.isFolder ? kClosedFolder : kDocument);
}

std::string CatalogueTree::PathOf(int item) const {
  std::string path;
  for (int i = item; i >= 0; i = items_[static_cast<std::size_t>(i)].parent)
    path = path.empty() ? items_[static_cast<std::size_t>(i)].text : items_[static_cast<std::size_t>(i)].text + "+" + path;
  return path;
}

void CatalogueTree::Toggle(Item& it, Opened& opened) {
  if (it.image == kClosedFolder) {
    it.image = kOpenFolder;
    opened.expanded = true;
  } else if (it.image == kOpenFolder) {
    it.image = kClosedFolder;
  }
}

CatalogueTree::Opened CatalogueTree::Open(int item, std::vector<std::string>* syllabusList) {
  Opened r;
  if (item < 0 || item >= static_cast<int>(items_.size()) || !items_[static_cast<std::size_t>(item)].alive) return r;
  r.ok = true;
  const std::string path = PathOf(item);
  std::string text;
  if (path.rfind("用户数据", 0) == 0) {
    text = gbk::ContainsAfterStart(path, "考试记录") ? records_.StudyLogText() : records_.RecordList(path);
  } else if (path.rfind("大纲要求", 0) == 0) {
    text = gbk::Trim(records_.LibraryText(path));
    std::string bare = text;
    for (const char* drop : {"\n", "\t", "\r"}) bare = gbk::ReplaceAll(bare, drop, "");
    bare = gbk::Trim(bare);
    if (gbk::Width(bare) == 2) {
      queries_.CharactersUpToLevel(bare, syllabusList);
      Notice(kNoticeInfo, "成功设定用户的大纲要求会写汉字。", 3);
    }
  } else {
    text = records_.LibraryText(path);
  }
  r.text = gbk::Trim(text);
  r.titleLine = path;
  Item& it = items_[static_cast<std::size_t>(item)];
  if (it.image == kClosedFolder && it.children.empty()) LoadChildren(item);
  Toggle(items_[static_cast<std::size_t>(item)], r);
  return r;
}

int CatalogueTree::FindItem(int start, const std::string& text) const {
  // Siblings of `start` from `start` on, each searched before its children are.
  if (start < 0) return -1;
  const Item& first = items_[static_cast<std::size_t>(start)];
  const std::vector<int>& siblings =
      first.parent < 0 ? top_ : items_[static_cast<std::size_t>(first.parent)].children;
  auto it = std::find(siblings.begin(), siblings.end(), start);
  for (; it != siblings.end(); ++it) {
    const Item& cur = items_[static_cast<std::size_t>(*it)];
    if (!cur.alive) continue;
    if (cur.text == text) return *it;
    auto live = std::find_if(cur.children.begin(), cur.children.end(),
                             [&](int c) { return items_[static_cast<std::size_t>(c)].alive; });
    if (live != cur.children.end()) {
      const int found = FindItem(*live, text);
      if (found >= 0) return found;
    }
  }
  return -1;
}

int CatalogueTree::Reveal(const std::string& savedPath) {
  if (top_.empty()) return -1;
  const int root = FindItem(top_.front(), UserRecords::kUserRoot);
  if (root < 0) return -1;
  Item& r = items_[static_cast<std::size_t>(root)];
  std::vector<int> stack(r.children.begin(), r.children.end());
  while (!stack.empty()) {
    Item& dead = items_[static_cast<std::size_t>(stack.back())];
    stack.pop_back();
    queries_.AppendLog(dead.text);
    dead.alive = false;
    stack.insert(stack.end(), dead.children.begin(), dead.children.end());
  }
  items_[static_cast<std::size_t>(root)].children.clear();
  items_[static_cast<std::size_t>(root)].image = kClosedFolder;
  const auto parts = gbk::Split(savedPath, "+");
  int current = root;
  for (std::size_t i = 1; i < parts.size() && current >= 0; ++i) {
    Item& cur = items_[static_cast<std::size_t>(current)];
    if (cur.children.empty() && cur.image == kClosedFolder) {
      LoadChildren(current);
      items_[static_cast<std::size_t>(current)].image = kOpenFolder;
    }
    const auto& children = items_[static_cast<std::size_t>(current)].children;
    current = children.empty() ? -1 : FindItem(children.front(), parts[i]);
  }
  return current;
}

bool CatalogueTree::CanDelete(int item) const {
  if (item < 0 || items_[static_cast<std::size_t>(item)].parent < 0) return false;
  int top = item;
  while (items_[static_cast<std::size_t>(top)].parent >= 0) top = items_[static_cast<std::size_t>(top)].parent;
  return items_[static_cast<std::size_t>(top)].text == UserRecords::kUserRoot;
}

bool CatalogueTree::Delete(int item) {
  if (!CanDelete(item)) return false;
  if (!records_.DeleteLibraryBranch(PathOf(item))) {
    Notice(kNoticeProblem, "删除失败！", 3);
    return false;
  }
  Item& it = items_[static_cast<std::size_t>(item)];
  it.alive = false;
  auto& siblings = items_[static_cast<std::size_t>(it.parent)].children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
  Notice(kNoticeInfo, "删除成功！", 3);
  return true;
}

bool CatalogueTree::Search(const std::string& query) {
  const std::string q = gbk::Trim(query);
  if (q.empty()) {
    Notice(kNoticeProblem, "请输入关键字！", 5);
    return false;
  }
  std::vector<std::string> words;
  for (const auto& w : gbk::Split(q, " "))
    if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
  if (!builtInTitlesRead_) {
    builtInTitles_ = records_.BuiltInKeys();
    builtInTitlesRead_ = true;
  }
  std::vector<std::string> matches;
  auto consider = [&](const std::string& key) {
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return gbk::Contains(key, w); }))
      matches.push_back(key);
  };
  for (const auto& key : records_.UserLibraryKeys()) consider(key);
  for (const auto& key : builtInTitles_)
    if (key.rfind("大纲要求会写汉字", 0) != 0) consider(key);
  if (matches.empty()) {
    Notice(kNoticeProblem, "没有检索到数据！", 5);
    return false;
  }
  results_.clear();
  resultTop_.clear();
  std::vector<std::pair<std::string, int>> tops;
  auto topOf = [&](const std::string& name) {
    for (const auto& [n, id] : tops)
      if (n == name) return id;
    const int id = Add(results_, resultTop_, -1, name, kClosedFolder);
    tops.emplace_back(name, id);
    return id;
  };
  for (const auto& m : matches) topOf(m.substr(0, m.find('+')));
  for (const auto& m : matches) {
    const std::size_t plus = m.find('+');
    if (plus == std::string::npos) continue;  // a title without a category is its own top item
    Add(results_, resultTop_, topOf(m.substr(0, plus)), m.substr(plus + 1), kDocument);
  }
  for (int t : resultTop_) results_[static_cast<std::size_t>(t)].image = kOpenFolder;
  return true;
}

std::string CatalogueTree::ResultPathOf(int item) const {
  std::string path;
  for (int i = item; i >= 0; i = results_[static_cast<std::size_t>(i)].parent)
    path = path.empty() ? results_[static_cast<std::size_t>(i)].text : results_[static_cast<std::size_t>(i)].text + "+" + path;
  return path;
}

CatalogueTree::Opened CatalogueTree::OpenResult(int item) {
  Opened r;
  if (item < 0 || item >= static_cast<int>(results_.size())) return r;
  r.ok = true;
  r.titleLine = ResultPathOf(item);
  r.text = gbk::Trim(records_.LibraryText(r.titleLine));
  Toggle(results_[static_cast<std::size_t>(item)], r);
  return r;
}

}  // namespace zintra
