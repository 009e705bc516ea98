#include "devicelib/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "form/runtimeerror.h"

namespace vantrel::devicelib {

namespace {

[[noreturn]] void throwDb(sqlite3* db, int rc) {
    // The connection's message is only meaningful when the failing call was made on it.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    throw DbError(code, text ? text : "");
}

[[noreturn]] void nullUse() { throw form::RuntimeError(94, "Invalid use of Null"); }

}  // namespace

DbError::DbError(int code, std::string description)
    : std::runtime_error(description), code_(code), description_(std::move(description)) {}

// ---- DbValue ----

double DbValue::toDouble() const {
    if (isNull()) nullUse();
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    throw form::RuntimeError(form::errTypeMismatch);
}

std::int64_t DbValue::toInt() const {
    if (isNull()) nullUse();
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    if (const auto* d = std::get_if<double>(&v_)) {
        if (!(*d >= -9.2e18 && *d <= 9.2e18)) throw form::RuntimeError(form::errOverflow);
        return static_cast<std::int64_t>(*d);
    }
    throw form::RuntimeError(form::errTypeMismatch);
}

bool DbValue::toFlag() const {
    if (isNull()) nullUse();
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i != 0;
    if (const auto* d = std::get_if<double>(&v_)) return *d != 0;
    throw form::RuntimeError(form::errTypeMismatch);
}

const std::string& DbValue::toText() const {
    if (isNull()) nullUse();
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    throw form::RuntimeError(form::errTypeMismatch);
}

// ---- ResultSet ----

ResultSet::ResultSet(std::vector<std::string> columns, std::vector<std::vector<DbValue>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

std::size_t ResultSet::column(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == name) return i;
    throw DbError(SQLITE_ERROR, "no such column in the result: " + std::string(name));
}

const DbValue& ResultSet::value(std::size_t row, std::string_view name) const {
    return value(row, column(name));
}

const DbValue& ResultSet::value(std::size_t row, std::size_t col) const {
    if (row >= rows_.size() || col >= columns_.size())
        throw DbError(SQLITE_RANGE, "no current row");  // reading past the end, as reading at EOF
    return rows_[row][col];
}

namespace {

// SQLite's order of values of different kinds, null first; whole numbers and numbers compare by value.
int kindRank(const DbValue& v) { return v.isNull() ? 0 : v.isText() ? 2 : 1; }

bool lessThan(const DbValue& a, const DbValue& b) {
    const int ka = kindRank(a), kb = kindRank(b);
    if (ka != kb) return ka < kb;
    if (ka == 0) return false;
    if (ka == 2) return a.toText() < b.toText();
    if (a.isInteger() && b.isInteger()) return a.toInt() < b.toInt();
    if (a.isReal() && b.isReal()) return a.toDouble() < b.toDouble();
    // A whole number against a number: exactly, also beyond 2^53.
    const bool aInt = a.isInteger();
    const std::int64_t i = aInt ? a.toInt() : b.toInt();
    const double d = aInt ? b.toDouble() : a.toDouble();
    const long double li = static_cast<long double>(i), ld = d;
    return aInt ? li < ld : ld < li;
}

}  // namespace

void ResultSet::orderBy(std::initializer_list<std::string_view> names) {
    std::vector<std::size_t> keys;
    for (std::string_view name : names) keys.push_back(column(name));
    std::stable_sort(rows_.begin(), rows_.end(), [&](const std::vector<DbValue>& a, const std::vector<DbValue>& b) {
        for (std::size_t k : keys) {
            if (lessThan(a[k], b[k])) return true;
            if (lessThan(b[k], a[k])) return false;
        }
        return false;
    });
}

// ---- RowReader ----

// Each column is taken once as SQLite's value and read from that: every sqlite3_column_ call goes through
// the statement's checks again, and a list of a hundred thousand parts makes several per row. The value
// is read on this thread only, before the next step, which is how SQLite allows it to be read.
std::int64_t RowReader::whole(int col) const {
    sqlite3_value* v = sqlite3_column_value(stmt_, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_FLOAT: return DbValue(sqlite3_value_double(v)).toInt();
    case SQLITE_NULL: nullUse();
    default: throw form::RuntimeError(form::errTypeMismatch);
    }
}

std::optional<std::string_view> RowReader::storedTextIfText(int col) const {
    sqlite3_value* v = sqlite3_column_value(stmt_, col);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    const int len = sqlite3_value_bytes(v);
    return p ? std::string_view(p, static_cast<std::size_t>(len)) : std::string_view();
}

// ---- Statement ----

namespace {

// Prepares exactly one statement of sql.
sqlite3_stmt* prepareOne(sqlite3* db, std::string_view sql) {
    if (!db) throw DbError(SQLITE_MISUSE, "the database connection is not open");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) throwDb(db, rc);
    if (!stmt) throw DbError(SQLITE_MISUSE, "empty statement");
    // A second statement in the text would be silently ignored; refuse it instead. The text ends with the
    // view, not at a terminating zero.
    const char* const end = sql.data() + sql.size();
    for (; tail && tail < end; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
            sqlite3_finalize(stmt);
            throw DbError(SQLITE_MISUSE, "only one statement may be run at a time");
        }
    }
    return stmt;
}

void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const DbValue& value) {
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (value.isInteger()) {
        rc = sqlite3_bind_int64(stmt, index, value.toInt());
    } else if (value.isReal()) {
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
    } else {
        const std::string& s = value.toText();
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throwDb(db, rc);
}

void bindValues(sqlite3* db, sqlite3_stmt* stmt, const DbParams& params) {
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt))
        throw DbError(SQLITE_RANGE, "the number of values does not match the statement's parameters");
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) bindValue(db, stmt, static_cast<int>(i) + 1, params[i]);
}

// Resets the statement on every way out, so that it never stays running (holding a read lock, or blocking
// a later DROP TABLE or COMMIT) after a failure while its rows were read.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() { sqlite3_reset(stmt_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

ResultSet readAll(sqlite3* db, sqlite3_stmt* stmt) {
    ResetOnExit reset(stmt);
    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;
    int n = 0;
    for (bool first = true;; first = false) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            throwDb(db, rc);
        }
        if (first) {
            // Only now: a kept statement is prepared again at its first step after a change of the schema,
            // and its columns may have changed with it ("SELECT *").
            n = sqlite3_column_count(stmt);
            columns.reserve(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) {
                const char* name = sqlite3_column_name(stmt, c);
                columns.emplace_back(name ? name : "");
            }
        }
        if (rc == SQLITE_DONE) break;
        std::vector<DbValue> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: row.emplace_back(); break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const int len = sqlite3_column_bytes(stmt, c);
                row.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(len)));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    return ResultSet(std::move(columns), std::move(rows));
}

void readEach(sqlite3* db, sqlite3_stmt* stmt, const std::function<void(const RowReader&)>& onRow) {
    ResetOnExit reset(stmt);
    const RowReader row(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            throwDb(db, rc);
        }
        onRow(row);
    }
}

int runToEnd(sqlite3* db, sqlite3_stmt* stmt) {
    readEach(db, stmt, [](const RowReader&) {});
    return sqlite3_changes(db);
}

}  // namespace

Statement::Statement(Database& db, std::string_view sql) : db_(db.handle()), stmt_(prepareOne(db_, sql)) {}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(std::exchange(o.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = std::exchange(o.stmt_, nullptr);
    }
    return *this;
}

void Statement::bind(int index, const DbValue& value) { bindValue(db_, stmt_, index, value); }

void Statement::bindAll(const DbParams& params) { bindValues(db_, stmt_, params); }

ResultSet Statement::query() { return readAll(db_, stmt_); }

int Statement::execute() { return runToEnd(db_, stmt_); }

// ---- Database ----

Database Database::open(const std::string& path, OpenMode mode) {
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw DbError(code, text + ": " + path);
    }
    sqlite3_extended_result_codes(db, 1);
    // Another instance of the program may hold a write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    return Database(db, path);
}

Database::Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
    static std::atomic<std::uint64_t> opened{0};
    serial_ = ++opened;
}

Database::~Database() { close(); }

Database::Database(Database&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)),
      path_(std::move(o.path_)),
      cache_(std::move(o.cache_)),
      serial_(std::exchange(o.serial_, 0)),
      writes_(o.writes_) {
    o.cache_.clear();
}

Database& Database::operator=(Database&& o) noexcept {
    if (this != &o) {
        close();
        db_ = std::exchange(o.db_, nullptr);
        path_ = std::move(o.path_);
        cache_ = std::move(o.cache_);
        o.cache_.clear();
        serial_ = std::exchange(o.serial_, 0);
        writes_ = o.writes_;
    }
    return *this;
}

void Database::finalizeCachedStatements() noexcept {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
}

void Database::close() noexcept {
    // The kept statements belong to this connection: finalized first, the connection really closes here
    // rather than lingering as a zombie until they go.
    finalizeCachedStatements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* Database::cachedStatement(std::string_view sql) {
    if (const auto it = cache_.find(sql); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = prepareOne(db_, sql);
    // Texts built with changing names (tables of an export) must not grow the cache without end.
    if (cache_.size() >= MaxCachedStatements) finalizeCachedStatements();
    cache_.emplace(std::string(sql), stmt);
    return stmt;
}

bool Database::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool Database::hasMoved() const {
    if (!db_) return false;
    // SQLite compares the file it holds open with the one now at its path, as it does before every write.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

ResultSet Database::query(std::string_view sql, const DbParams& params) {
    sqlite3_stmt* stmt = cachedStatement(sql);
    if (!sqlite3_stmt_readonly(stmt)) ++writes_;
    bindValues(db_, stmt, params);
    return readAll(db_, stmt);
}

void Database::queryEach(std::string_view sql, const DbParams& params,
                         const std::function<void(const RowReader&)>& onRow) {
    sqlite3_stmt* stmt = cachedStatement(sql);
    if (!sqlite3_stmt_readonly(stmt)) ++writes_;
    bindValues(db_, stmt, params);
    readEach(db_, stmt, onRow);
}

int Database::execute(std::string_view sql, const DbParams& params) {
    ++writes_;
    sqlite3_stmt* stmt = cachedStatement(sql);
    bindValues(db_, stmt, params);
    return runToEnd(db_, stmt);
}

void Database::executeScript(const std::string& sql) {
    if (!db_) throw DbError(SQLITE_MISUSE, "the database connection is not open");
    ++writes_;
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string text = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(sqlite3_extended_errcode(db_), text);
    }
}

std::int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

DbChangeStamp Database::changeStamp(bool otherConnections) {
    if (!db_) throw DbError(SQLITE_MISUSE, "the database connection is not open");
    DbChangeStamp stamp;
    stamp.connection = serial_;
    if (otherConnections) stamp.dataVersion = query("PRAGMA data_version").whole(0, "data_version");
    stamp.totalChanges = sqlite3_total_changes64(db_);
    stamp.writes = writes_;
    return stamp;
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) { db_.executeScript("BEGIN"); }

Transaction::~Transaction() {
    if (!done_) {
        // A failed ROLLBACK (the transaction already ended by an error) leaves nothing to undo.
        ++db_.writes_;
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    db_.executeScript("COMMIT");
    done_ = true;
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace vantrel::devicelib
