#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace PetalServer {

// One prepared SQLite statement. Values are only ever bound, never spliced into the text. Failures throw, so the
// surrounding transaction rolls back and the request answers with the database-error code.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Clears the bindings and rewinds, ready for the next use.
    Statement& Reset();

    // Parameters count from 1, as SQLite numbers them.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // Steps once: true while a row is there.
    bool Step();
    // Steps a statement that gives no rows.
    void Run();

    std::int64_t Int64(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;

    // The first column of the first row, or none without a row.
    std::optional<std::int64_t> ScalarInt64();

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace PetalServer
