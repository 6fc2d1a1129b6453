#pragma once

#include "Backend/Database.h"

namespace Backend {

/// Makes the statements run while it lives one change on the disk: committed by `Commit`, undone otherwise. It takes
/// the write lock at once, so that a read followed by a write sees no other program's change in between.
class Transaction {
public:
  explicit Transaction(Database& database) : database(database) { database.Run("BEGIN IMMEDIATE"); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (committed) return;
    try {
      database.Run("ROLLBACK");
    } catch (const std::exception&) {
      // SQLite has already rolled back a transaction that failed on its own.
    }
  }

  void Commit() {
    database.Run("COMMIT");
    committed = true;
  }

private:
  Database& database;
  bool committed = false;
};

}  // namespace Backend
