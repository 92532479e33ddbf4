#pragma once
// Writes a generated store: a new SQLite file with one table `tablename`, all rows in one
// transaction, an index on the key. The file appears under its name only when complete, so an
// interrupted build never leaves a store that looks finished.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/store.h"

namespace databuild::media {

struct Blob {
  std::string bytes;
};
using CellValue = std::variant<std::string, std::int64_t, Blob>;

class StoreWriter {
 public:
  // `columns` are "name type" pairs in stored order; the first is the key `strkeyword`.
  StoreWriter(std::string path, const std::vector<std::string>& columns);
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Add(const std::vector<CellValue>& row);  // throws BuildError
  // Indexes, commits and moves the file into place. Returns the number of rows.
  std::size_t Finish();  // throws BuildError
  std::size_t rows() const { return rows_; }
  std::uint64_t contentBytes() const { return contentBytes_; }

 private:
  std::string path_, temp_;
  zintra::Store store_;
  sqlite3_stmt* insert_ = nullptr;
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  std::uint64_t contentBytes_ = 0;
};

// The common case: a blob store of key and content.
class BlobStoreWriter : public StoreWriter {
 public:
  explicit BlobStoreWriter(std::string path) : StoreWriter(std::move(path), {"strkeyword text", "content blob"}) {}
  void Add(const std::string& key, std::string bytes) { StoreWriter::Add({key, Blob{std::move(bytes)}}); }
};

}  // namespace databuild::media
