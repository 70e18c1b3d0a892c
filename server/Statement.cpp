/*
 * Wraps one SQLite statement from preparation to finalizing. A use runs through Reset, the binds,
 * then Step or Run, with columns read while Step has returned true. Errors from preparing, binding
 * and stepping become exceptions carrying the connection's message, so the connection must outlive
 * the statement.
 */
#include "server/Statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace PetalServer {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    // The length is passed, so sql need not end in a null byte. On failure SQLite leaves the
    // handle null, so nothing is left to finalize.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_statement,
                           nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement() {
    sqlite3_finalize(_statement);
}

Statement& Statement::Reset() {
    // sqlite3_reset keeps the bindings, so they are cleared separately. Its return code repeats a
    // failure of the last step, which Step has already thrown.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) {
        Fail(_db, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before the step.
    if (sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        Fail(_db, "bind");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(_db, "bind");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(_statement, index) != SQLITE_OK) {
        Fail(_db, "bind");
    }
    return *this;
}

bool Statement::Step() {
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(_db, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string Statement::Text(int column) const {
    // Fetched before the size, since the fetch may convert the value and change its length.
    const auto* text = sqlite3_column_text(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

std::string Statement::Blob(int column) const {
    // SQL NULL and an empty blob both give a null pointer, hence an empty string; IsNull tells
    // them apart.
    const void* bytes = sqlite3_column_blob(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

std::optional<std::int64_t> Statement::ScalarInt64() {
    if (!Step()) {
        return std::nullopt;
    }
    // A NULL column reads as 0.
    return Int64(0);
}

} // namespace PetalServer
