#include "devicelib/database.h"

#include <sqlite3.h>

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

// ---- Statement ----

Statement::Statement(Database& db, std::string_view sql) : db_(db.handle()) {
    if (!db_) throw DbError(SQLITE_MISUSE, "the database connection is not open");
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) throwDb(db_, rc);
    if (!stmt_) throw DbError(SQLITE_MISUSE, "empty statement");
    // A second statement in the text would be silently ignored; refuse it instead. The text ends with the
    // view, not at a terminating zero.
    const char* const end = sql.data() + sql.size();
    for (; tail && tail < end; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(SQLITE_MISUSE, "only one statement may be run at a time");
        }
    }
}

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

void Statement::bind(int index, const DbValue& value) {
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (value.isInteger()) {
        rc = sqlite3_bind_int64(stmt_, index, value.toInt());
    } else if (value.isReal()) {
        rc = sqlite3_bind_double(stmt_, index, value.toDouble());
    } else {
        const std::string& s = value.toText();
        rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throwDb(db_, rc);
}

void Statement::bindAll(const DbParams& params) {
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_))
        throw DbError(SQLITE_RANGE, "the number of values does not match the statement's parameters");
    sqlite3_clear_bindings(stmt_);
    for (std::size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i) + 1, params[i]);
}

ResultSet Statement::query() {
    const int n = sqlite3_column_count(stmt_);
    std::vector<std::string> columns;
    columns.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        const char* name = sqlite3_column_name(stmt_, c);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<DbValue>> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt_);
            throwDb(db_, rc);
        }
        std::vector<DbValue> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt_, c)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt_, c)); break;
            case SQLITE_NULL: row.emplace_back(); break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
                const int len = sqlite3_column_bytes(stmt_, c);
                row.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(len)));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt_);
    return ResultSet(std::move(columns), std::move(rows));
}

int Statement::execute() {
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt_);
            throwDb(db_, rc);
        }
    }
    sqlite3_reset(stmt_);
    return sqlite3_changes(db_);
}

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

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

Database::Database(Database&& o) noexcept : db_(std::exchange(o.db_, nullptr)), path_(std::move(o.path_)) {}

Database& Database::operator=(Database&& o) noexcept {
    if (this != &o) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(o.db_, nullptr);
        path_ = std::move(o.path_);
    }
    return *this;
}

bool Database::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

ResultSet Database::query(std::string_view sql, const DbParams& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.query();
}

int Database::execute(std::string_view sql, const DbParams& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.execute();
}

void Database::executeScript(const std::string& sql) {
    if (!db_) throw DbError(SQLITE_MISUSE, "the database connection is not open");
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string text = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(sqlite3_extended_errcode(db_), text);
    }
}

std::int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) { db_.executeScript("BEGIN"); }

Transaction::~Transaction() {
    if (!done_) {
        // A failed ROLLBACK (the transaction already ended by an error) leaves nothing to undo.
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
