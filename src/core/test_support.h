#pragma once
// Small fixtures for the core's tests: a scratch program folder and hand-built stores.
#include <string>
#include <vector>

#include "core/store.h"

namespace zintra::testing {

// A fresh folder below the system's temporary folder (or below `parent`), removed when the
// object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& parent = {});
  ~ScratchFolder();
  const std::string& path() const { return path_; }  // with a trailing '/'

 private:
  std::string path_;
};

// Creates `path` with table `tablename` from a create statement and rows of bound values.
void MakeStore(const std::string& path, const std::string& createSql, const std::string& insertSql,
               const std::vector<std::vector<SqlValue>>& rows);

}  // namespace zintra::testing
