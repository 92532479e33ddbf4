#include "core/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zintra::testing {

ScratchFolder::ScratchFolder(const std::string& parent) {
  const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
  std::string tmpl = (base / "zintra-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void MakeStore(const std::string& path, const std::string& createSql, const std::string& insertSql,
               const std::vector<std::vector<SqlValue>>& rows) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  Store s = Store::Open(path, true);
  if (!s || s.Run(createSql) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
  for (const auto& row : rows)
    if (s.Run(insertSql, row) != SQLITE_OK) throw std::runtime_error("cannot insert into " + path + ": " + s.LastError());
}

}  // namespace zintra::testing
