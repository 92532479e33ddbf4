#include "media/blob_store_writer.h"

#include <filesystem>

#include "build_context.h"

namespace databuild::media {

StoreWriter::StoreWriter(std::string path, const std::vector<std::string>& columns)
    : path_(std::move(path)), temp_(path_ + ".building"), columns_(columns.size()) {
  std::filesystem::remove(temp_);
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
  store_ = zintra::Store::Open(temp_, true);
  if (!store_) throw BuildError{"cannot create " + temp_};
  std::string cols, marks;
  for (const auto& c : columns) {
    cols += (cols.empty() ? "" : ", ") + c;
    marks += marks.empty() ? "?" : ", ?";
  }
  // Pictures of one to twenty kilobytes would leave most of a small page empty; large pages
  // hold many of them. A generated file that is rebuilt whole needs no journal.
  store_.Run("PRAGMA page_size=65536");
  store_.Run("PRAGMA journal_mode=OFF");
  store_.Run("PRAGMA synchronous=OFF");
  if (store_.Run("CREATE TABLE tablename(" + cols + ")") != SQLITE_OK || store_.Run("BEGIN") != SQLITE_OK)
    throw BuildError{"cannot create the table of " + path_ + ": " + store_.LastError()};
  const std::string sql = "INSERT INTO tablename VALUES(" + marks + ")";
  if (sqlite3_prepare_v2(store_.handle(), sql.c_str(), -1, &insert_, nullptr) != SQLITE_OK)
    throw BuildError{"cannot prepare the insert into " + path_ + ": " + store_.LastError()};
}

StoreWriter::~StoreWriter() {
  if (insert_) sqlite3_finalize(insert_);
  if (store_) {
    store_ = zintra::Store();
    std::filesystem::remove(temp_);  // not finished: nothing is left behind
  }
}

void StoreWriter::Add(const std::vector<CellValue>& row) {
  if (row.size() != columns_) throw BuildError{"a row of " + path_ + " has the wrong number of cells"};
  sqlite3_reset(insert_);
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    if (const auto* s = std::get_if<std::string>(&row[i])) {
      sqlite3_bind_text(insert_, at, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else if (const auto* n = std::get_if<std::int64_t>(&row[i])) {
      sqlite3_bind_int64(insert_, at, *n);
    } else {
      const auto& b = std::get<Blob>(row[i]).bytes;
      sqlite3_bind_blob(insert_, at, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
      contentBytes_ += b.size();
    }
  }
  if (sqlite3_step(insert_) != SQLITE_DONE) throw BuildError{"cannot write into " + path_ + ": " + store_.LastError()};
  sqlite3_clear_bindings(insert_);
  ++rows_;
}

std::size_t StoreWriter::Finish() {
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  if (store_.Run("CREATE INDEX index_strkeyword ON tablename(strkeyword)") != SQLITE_OK ||
      store_.Run("COMMIT") != SQLITE_OK)
    throw BuildError{"cannot finish " + path_ + ": " + store_.LastError()};
  store_ = zintra::Store();
  std::error_code ec;
  std::filesystem::rename(temp_, path_, ec);
  if (ec) throw BuildError{"cannot move " + temp_ + " into place: " + ec.message()};
  return rows_;
}

}  // namespace databuild::media
