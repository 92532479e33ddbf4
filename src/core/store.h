#pragma once
// The SQLite layer: a connection per operation, statements with bound parameters, and the
// grid-of-text result that callers read by column position.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zintra {

// A value bound to a '?' of a statement.
using SqlValue = std::variant<std::string, long long, std::nullptr_t>;

// A whole-table result: the header row of column names first, then the data rows.
struct TableResult {
  int rows = 0;     // data rows, header not counted
  int columns = 0;
  std::vector<std::string> cells;  // (rows + 1) * columns, header first

  // Cell (r, c) of the data, counting from 0.
  const std::string& Cell(int r, int c) const { return cells[static_cast<std::size_t>(columns * (r + 1) + c)]; }
  const std::string& Header(int c) const { return cells[static_cast<std::size_t>(c)]; }
};

class Store {
 public:
  Store() = default;
  Store(Store&&) noexcept;
  Store& operator=(Store&&) noexcept;
  ~Store();

  explicit operator bool() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Opens read-write; with `create`, a missing file is created empty.
  static Store Open(const std::string& path, bool create);

  // Runs a statement that returns no rows. Returns SQLite's result code.
  int Run(const std::string& sql, const std::vector<SqlValue>& params = {}) const;
  // Runs a query and returns its grid, or nullopt when the statement fails.
  std::optional<TableResult> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) const;
  // Runs a query and calls `row` for each row with the statement positioned on it; `row`
  // returns false to stop. Returns false when the statement cannot be prepared or the store
  // fails part way (a damaged page), so that callers can tell a short answer from a full one.
  template <typename F>
  bool ForEach(const std::string& sql, const std::vector<SqlValue>& params, F&& row) const;

  // Runs `work` inside one transaction: every write it makes lands together or not at all,
  // even when the process dies part way. `work` returns a result code; anything but SQLITE_OK
  // rolls back. Returns SQLITE_OK only when committed, else the first failing code.
  template <typename F>
  int Transaction(F&& work) const;

  std::string LastError() const;

 private:
  sqlite3_stmt* Prepare(const std::string& sql, const std::vector<SqlValue>& params) const;
  sqlite3* db_ = nullptr;
};

// Column helpers for ForEach callbacks.
std::string ColumnText(sqlite3_stmt* st, int col);
std::string ColumnBlob(sqlite3_stmt* st, int col);

template <typename F>
bool Store::ForEach(const std::string& sql, const std::vector<SqlValue>& params, F&& row) const {
  sqlite3_stmt* st = Prepare(sql, params);
  if (!st) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (!row(st)) {
      rc = SQLITE_DONE;
      break;
    }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

template <typename F>
int Store::Transaction(F&& work) const {
  // Immediate: the write lock is taken now, so a second writer waits here instead of failing
  // at commit after its work is done.
  int rc = Run("begin immediate");
  if (rc != SQLITE_OK) return rc;
  if (const int failed = work(); failed != SQLITE_OK) {
    Run("rollback");
    return failed;
  }
  rc = Run("commit");
  if (rc != SQLITE_OK) Run("rollback");
  return rc;
}

// The query-layer operations on an open connection.
inline Store OpenStore(const std::string& path, bool create) { return Store::Open(path, create); }
std::optional<TableResult> QueryTable(const Store& store, const std::string& sql,
                                      const std::vector<SqlValue>& params = {});
int RunStatement(const Store& store, const std::string& sql, const std::vector<SqlValue>& params = {});

}  // namespace zintra
