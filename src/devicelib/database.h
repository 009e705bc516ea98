#pragma once
// A small wrapper over the sqlite3 C API: a connection, prepared statements with bound parameters, result
// sets read fully into memory, a transaction that rolls back unless committed, and the database error.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vantrel::devicelib {

// A failure reported by SQLite: its (extended) result code and its text.
class DbError : public std::runtime_error {
public:
    DbError(int code, std::string description);
    int code() const noexcept { return code_; }
    const std::string& description() const noexcept { return description_; }

private:
    int code_;
    std::string description_;
};

// One value of a column or a parameter: null, whole number, number or text.
class DbValue {
public:
    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(bool v) : v_(std::int64_t{v ? 1 : 0}) {}
    DbValue(int v) : v_(std::int64_t{v}) {}
    DbValue(std::int64_t v) : v_(v) {}
    DbValue(double v) : v_(v) {}
    DbValue(const char* v) : v_(std::string(v)) {}
    DbValue(std::string v) : v_(std::move(v)) {}
    DbValue(std::string_view v) : v_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Whole numbers and numbers as double; null is error 94, text error 13.
    double toDouble() const;
    // Whole numbers (numbers truncated toward zero); null is error 94, text error 13.
    std::int64_t toInt() const;
    // Flag: non-zero number is true; null is error 94, text error 13.
    bool toFlag() const;
    // Text as stored; numbers are error 13 (a text column never holds them here); null is error 94.
    const std::string& toText() const;

    bool operator==(const DbValue&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

using DbParams = std::vector<DbValue>;

// The rows of one query, read to the end; columns are found by their bare name (exact, first match).
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(std::vector<std::string> columns, std::vector<std::vector<DbValue>> rows);

    const std::vector<std::string>& columns() const { return columns_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Index of the named column; DbError when the result has no such column.
    std::size_t column(std::string_view name) const;

    const DbValue& value(std::size_t row, std::string_view name) const;
    const DbValue& value(std::size_t row, std::size_t col) const;
    double number(std::size_t row, std::string_view name) const { return value(row, name).toDouble(); }
    std::int64_t whole(std::size_t row, std::string_view name) const { return value(row, name).toInt(); }
    bool flag(std::size_t row, std::string_view name) const { return value(row, name).toFlag(); }
    const std::string& text(std::size_t row, std::string_view name) const { return value(row, name).toText(); }

    // Puts the rows in ascending order of the named columns, as SQLite's ORDER BY would (null first, then
    // numbers by value, then texts byte by byte); rows equal in all of them keep their order. A few rows sort
    // here for less than SQLite's sorter costs. DbError when a column is missing.
    void orderBy(std::initializer_list<std::string_view> names);

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<DbValue>> rows_;
};

class Database;

// The current row of a statement being read (see Database::queryEach); columns by index from 0. Its texts
// are valid until the next row.
class RowReader {
public:
    explicit RowReader(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // The text's bytes as stored (UTF-8 in a UTF-8 database), without the copy that SQLite makes to end a
    // text with a zero byte, when the column's value is a text (not null, not a number, not a blob).
    std::optional<std::string_view> storedTextIfText(int col) const;
    // Whole numbers (numbers truncated toward zero); null is error 94, text error 13, as DbValue::toInt.
    std::int64_t whole(int col) const;

private:
    sqlite3_stmt* stmt_;
};

// One prepared statement. Parameters are numbered from 1 in the order of their places ("?").
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds one value (index from 1).
    void bind(int index, const DbValue& value);
    // Binds the values in order to places 1..n; DbError when n differs from the statement's places.
    void bindAll(const DbParams& params);
    // Runs the statement to its end and returns every row; the statement is reset for another run.
    ResultSet query();
    // Runs a statement without rows; the number of rows it changed.
    int execute();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Tells whether a connection's database may have changed between two moments: equal stamps of the same
// connection mean no commit by another connection (SQLite's data version), no row changed by this one and no
// statement of this one that could write (schema changes and rolled back transactions included) in between.
struct DbChangeStamp {
    std::uint64_t connection = 0;  // which connection (a new one for every open)
    std::int64_t dataVersion = -1;
    std::int64_t totalChanges = -1;
    std::uint64_t writes = 0;
    bool operator==(const DbChangeStamp&) const = default;
};

enum class OpenMode {
    ReadWrite,        // an existing file, for reading and writing; never creates one
    ReadOnly,         // an existing file, for reading
    ReadWriteCreate,  // creates the file when missing (build tools and test fixtures)
};

// An open connection. Closed on destruction, after the statements it keeps prepared.
class Database {
public:
    // Opens the file; DbError (with SQLite's text and the path) when it cannot be opened.
    static Database open(const std::string& path, OpenMode mode);
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // True when SQLite opened the file for reading only (for example, lacking write permission).
    bool isReadOnly() const;
    // True when the file at path() is no longer the file this connection opened: renamed, replaced by
    // another file or removed since. The connection still reads the file it opened; SQLite refuses its
    // writes ("attempt to write a readonly database").
    bool hasMoved() const;

    // One statement with its values bound; all rows read. The statement is prepared once per connection and
    // kept, reset and with its values cleared, for the next call with the same text.
    ResultSet query(std::string_view sql, const DbParams& params = {});
    // One statement with its values bound, each row handed to onRow as it is read and nothing kept: many rows
    // read without a copy of each (prepared once and kept, like query).
    void queryEach(std::string_view sql, const DbParams& params, const std::function<void(const RowReader&)>& onRow);
    // One statement without rows (prepared once and kept, like query); the number of rows it changed.
    int execute(std::string_view sql, const DbParams& params = {});
    // Number of statements kept prepared (at most MaxCachedStatements).
    std::size_t cachedStatementCount() const { return cache_.size(); }
    static constexpr std::size_t MaxCachedStatements = 64;
    // Several statements of SQL text without parameters (schema scripts).
    void executeScript(const std::string& sql);
    // Key of the last inserted row.
    std::int64_t lastInsertRowId() const;
    // The database's state now: data read at an equal stamp is still what the database holds. Without
    // commits of other connections, it costs no query (dataVersion is then left -1).
    DbChangeStamp changeStamp(bool otherConnections = true);

private:
    friend class Transaction;
    Database(sqlite3* db, std::string path);
    // The kept statement for sql, prepared on first use; never one that is running.
    sqlite3_stmt* cachedStatement(std::string_view sql);
    void finalizeCachedStatements() noexcept;
    void close() noexcept;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;  // by statement text
    std::uint64_t serial_ = 0;  // this connection among all opened
    std::uint64_t writes_ = 0;  // statements run that may have written
};

// BEGIN on construction; ROLLBACK on destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// SQL identifier in double quotes, inner quotes doubled (for table names that must be built).
std::string quoteIdentifier(std::string_view name);

}  // namespace vantrel::devicelib
