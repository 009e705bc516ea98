// The SQLite wrapper: values travel as data, errors carry SQLite's code and text, transactions roll back.
#include "devicelib/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "fixtures.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {
namespace {

using testing::TempFolder;

// Each test gets a fresh temporary folder and a database created in it. `folder` is declared
// before `db`, so it is built first and `db` can take a file from it.
class DatabaseTest : public ::testing::Test {
protected:
    TempFolder folder;
    Database db = Database::open(folder.file("t.db"), OpenMode::ReadWriteCreate);
};

TEST_F(DatabaseTest, HostileTextsTravelAsData) {
    db.executeScript("CREATE TABLE t (k INTEGER PRIMARY KEY, s TEXT NOT NULL)");
    const std::string texts[] = {"DEMO-AMP-05'B",
                                 "a \"quoted\" name",
                                 "x'; DROP TABLE t; --",
                                 "SELECT * FROM t",
                                 "semi;colon",
                                 "Robert'); DELETE FROM t WHERE ('1'='1",
                                 "",
                                 "tab\tand\nnewline",
                                 "Ünïcødé Ω"};
    // Each text is bound as a value, so quotes, semicolons and SQL words in it are stored as they
    // are. The empty string and the tab and newline are stored that way too.
    for (const auto& s : texts) db.execute("INSERT INTO t (s) VALUES (?)", {s});
    for (const auto& s : texts) {
        SCOPED_TRACE(s);
        ResultSet rs = db.query("SELECT s FROM t WHERE s = ?", {s});
        // The nine texts all differ, so each lookup must match exactly one row.
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs.text(0, "s"), s);
    }
    // Nine rows after nine inserts: none of the texts ran as a statement of its own. The DROP or
    // DELETE in them would otherwise have removed rows or the table.
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 9);
}

TEST_F(DatabaseTest, ValuesKeepTheirKindAndConvertStrictly) {
    // `1 << 40` is 1099511627776, beyond 32 bits, so it only comes back whole if it is bound and
    // read as a 64-bit integer.
    ResultSet rs = db.query("SELECT 7 AS i, 2.5 AS r, 'x' AS s, NULL AS n, ? AS b, ? AS big", {true, std::int64_t{1} << 40});
    EXPECT_EQ(rs.whole(0, "i"), 7);
    EXPECT_DOUBLE_EQ(rs.number(0, "i"), 7.0);
    EXPECT_DOUBLE_EQ(rs.number(0, "r"), 2.5);
    // Reading the real 2.5 as a whole number gives 2.
    EXPECT_EQ(rs.whole(0, "r"), 2);
    EXPECT_TRUE(rs.flag(0, "b"));
    EXPECT_EQ(rs.whole(0, "big"), std::int64_t{1} << 40);
    EXPECT_TRUE(rs.value(0, "n").isNull());

    struct Case {
        const char* column;
        int kind;  // 0 number, 1 text, 2 flag
        int error;
    };
    // A null read as number, text or flag must raise error 94. A text read as number or flag, or
    // an integer read as text, must raise error 13.
    const Case cases[] = {{"n", 0, 94}, {"n", 1, 94}, {"n", 2, 94}, {"s", 0, 13}, {"s", 2, 13}, {"i", 1, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            if (c.kind == 0) rs.number(0, c.column);
            if (c.kind == 1) rs.text(0, c.column);
            if (c.kind == 2) rs.flag(0, c.column);
            // Reached only when no exception was thrown. ADD_FAILURE lets the loop go on to the
            // next case, where FAIL would end the test.
            ADD_FAILURE() << "no error";
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // A wrong column name or row index is a DbError, not the RuntimeError that a wrong kind of
    // value raises.
    EXPECT_THROW(rs.value(0, "nosuchcolumn"), DbError);
    EXPECT_THROW(rs.value(1, "i"), DbError);  // past the last row
}

TEST_F(DatabaseTest, ErrorsCarrySqliteCodeAndText) {
    try {
        db.query("SELEC 1");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_NE(e.description().find("syntax error"), std::string::npos);
    }
    db.executeScript("CREATE TABLE u (k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    try {
        // `nullptr` binds SQL NULL. The expected code is SQLite's extended constraint code, not
        // the plain SQLITE_CONSTRAINT.
        db.execute("INSERT INTO u (v) VALUES (?)", {nullptr});
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT_NOTNULL);
        EXPECT_NE(e.description().find("NOT NULL"), std::string::npos);
    }
    // A second statement hidden in the text is refused, not silently dropped; a wrong count of values too.
    EXPECT_THROW(db.query("SELECT 1; DROP TABLE u"), DbError);
    // A statement that is the start of a longer text is only that start.
    const std::string_view text = "SELECT count(*) AS n FROM u; DROP TABLE u";
    // The substring up to ';' is "SELECT count(*) AS n FROM u", a view that does not end with a
    // zero byte. The query must use only its length, and table u is empty, so the count is 0.
    EXPECT_EQ(db.query(text.substr(0, text.find(';'))).whole(0, "n"), 0);
    EXPECT_THROW(db.query("SELECT ?", {}), DbError);
    EXPECT_THROW(db.query("SELECT ?", {1, 2}), DbError);
    // Table u still exists, so the DROP in the refused two-statement text never ran.
    EXPECT_NO_THROW(db.query("SELECT * FROM u"));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    db.executeScript("CREATE TABLE t (v INTEGER)");
    try {
        // No commit: when the exception leaves this scope, the Transaction's destructor must roll
        // back the insert.
        Transaction tx(db);
        db.execute("INSERT INTO t VALUES (1)");
        throw std::runtime_error("failure in the middle");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 0);
    {
        Transaction tx(db);
        db.execute("INSERT INTO t VALUES (2)");
        // Committing before the end of the scope keeps the row.
        tx.commit();
    }
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 1);
}

TEST_F(DatabaseTest, QuotedIdentifiersNameOddTables) {
    for (const std::string name : {"SelectionTable_Balun 1:2", "SelectionTable_DGA/DSA", "we\"ird; DROP TABLE x"}) {
        SCOPED_TRACE(name);
        // Each name has a space, colon, slash, double quote or semicolon. Quoted, it must still
        // name exactly one table, and the third name must not run its DROP.
        db.executeScript("CREATE TABLE " + quoteIdentifier(name) + " (a TEXT)");
        db.execute("INSERT INTO " + quoteIdentifier(name) + " VALUES (?)", {name});
        EXPECT_EQ(db.query("SELECT a FROM " + quoteIdentifier(name)).text(0, "a"), name);
    }
}

TEST_F(DatabaseTest, KeptStatementsRunAgainWithTheirNewValues) {
    db.executeScript("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
    // The same SQL text run three times with different values must reuse one kept statement.
    for (int k = 1; k <= 3; ++k) db.execute("INSERT INTO t (k, v) VALUES (?, ?)", {k, "v" + std::to_string(k)});
    EXPECT_EQ(db.cachedStatementCount(), 1u);
    for (int k : {2, 1, 3, 2})
        EXPECT_EQ(db.query("SELECT v FROM t WHERE k = ?", {k}).text(0, "v"), "v" + std::to_string(k));
    // A null bound after a text: nothing of the earlier run is left bound.
    EXPECT_TRUE(db.query("SELECT v FROM t WHERE k = ?", {nullptr}).empty());
    // The SELECT, run five times with integers and once with a null, adds only one more kept
    // statement.
    EXPECT_EQ(db.cachedStatementCount(), 2u);

    // A kept "SELECT *" follows a change of the table.
    EXPECT_EQ(db.query("SELECT * FROM t").columns().size(), 2u);
    db.executeScript("ALTER TABLE t ADD COLUMN w REAL");
    // The kept "SELECT *" must show column w, added after it was first run.
    EXPECT_EQ(db.query("SELECT * FROM t").columns(), (std::vector<std::string>{"k", "v", "w"}));

    // A run that fails after its first row leaves the statement reset: the table can be dropped (a running
    // statement would lock it) and the statement runs again.
    const char* failing = "SELECT CASE WHEN k = 2 THEN abs(-9223372036854775807 - 1) ELSE k END AS x FROM t ORDER BY k";
    EXPECT_THROW(db.query(failing), DbError);
    // A second run fails the same way, so the first failure left the statement ready to run again.
    EXPECT_THROW(db.query(failing), DbError);
    // The drop only succeeds if the failed statement was reset rather than left running.
    EXPECT_NO_THROW(db.execute("DROP TABLE t"));
    // The kept SELECT on t now fails, because its table is gone.
    EXPECT_THROW(db.query("SELECT v FROM t WHERE k = ?", {1}), DbError);
}

TEST_F(DatabaseTest, RowsOrderedHereAsSqliteOrdersThem) {
    // Nulls, whole numbers and numbers side by side (also beyond 2^53, where a double cannot tell them
    // apart), texts with a common start, and ties that only the next column or the row order breaks.
    db.executeScript("CREATE TABLE t (id INTEGER PRIMARY KEY, a, b)");
    // 9007199254740993 is 2^53 + 1 and 9007199254740992.0 is 2^53. As doubles both would be 2^53,
    // so the order must compare the integer exactly. -1 with -1.0 and 3 with 3.0 are equal and
    // tie.
    const DbValue as[] = {nullptr, 3, 2.5, std::int64_t{9007199254740993}, 9007199254740992.0, "b", "ab", "a", -1, -1.0, 3.0};
    int id = 0;
    // 11 values of a times 5 values of b gives 55 rows with ids 1 to 55. b holds 1 twice, so some
    // ties only the id breaks.
    for (const DbValue& a : as)
        for (const DbValue& b : {DbValue(2), DbValue(1), DbValue("x"), DbValue(nullptr), DbValue(1)})
            db.execute("INSERT INTO t (id, a, b) VALUES (?, ?, ?)", {++id, a, b});
    const ResultSet sqlite = db.query("SELECT id, a, b FROM t ORDER BY a, b, id");
    ResultSet here = db.query("SELECT id, a, b FROM t ORDER BY id");
    // The rows arrive in id order, so ties on a and b must keep that order to match SQLite's final
    // "id" key.
    here.orderBy({"a", "b"});
    ASSERT_EQ(here.size(), sqlite.size());
    for (std::size_t r = 0; r < here.size(); ++r) EXPECT_EQ(here.whole(r, "id"), sqlite.whole(r, "id")) << r;
    EXPECT_THROW(here.orderBy({"a", "missing"}), DbError);
}

TEST_F(DatabaseTest, AnotherConnectionCanWriteBetweenQueries) {
    db.executeScript("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2)");
    EXPECT_EQ(db.query("SELECT v FROM t ORDER BY v").size(), 2u);
    Database other = Database::open(db.path(), OpenMode::ReadWrite);
    // `execute` returns the number of rows changed, here 1.
    EXPECT_EQ(other.execute("INSERT INTO t VALUES (3)"), 1);
    // db sees the other connection's row, so it holds no read open between its queries.
    EXPECT_EQ(db.query("SELECT v FROM t ORDER BY v").size(), 3u);
}

// The change stamp stays equal while only reads happen, and changes with every kind of write.
TEST_F(DatabaseTest, ChangeStampMovesWithWritesOnly) {
    db.executeScript("CREATE TABLE t (v INTEGER)");
    Database other = Database::open(db.path(), OpenMode::ReadWrite);
    DbChangeStamp last = db.changeStamp();
    // Reports whether the stamp moved since the last call, then remembers the current stamp.
    const auto changed = [&] {
        const DbChangeStamp now = db.changeStamp();
        const bool moved = !(now == last);
        last = now;
        return moved;
    };
    db.query("SELECT count(*) FROM t");
    db.query("PRAGMA mmap_size");
    EXPECT_FALSE(changed()) << "reads only";
    other.execute("INSERT INTO t VALUES (1)");
    EXPECT_TRUE(changed()) << "another connection's commit";
    // The stamp moves for a statement that may write, even when no row matched.
    db.execute("UPDATE t SET v = 2 WHERE v = 5");  // changes no row
    EXPECT_TRUE(changed()) << "a statement that may write";
    db.query("INSERT INTO t VALUES (3) RETURNING v");
    EXPECT_TRUE(changed()) << "a writing statement run as a query";
    { Transaction t(db); }
    EXPECT_TRUE(changed()) << "a transaction rolled back";
    // Nothing ran since the last check, so the stamp is unchanged.
    EXPECT_FALSE(changed());
    Database again = Database::open(db.path(), OpenMode::ReadWrite);
    EXPECT_FALSE(again.changeStamp() == last) << "another connection has stamps of its own";
}

TEST_F(DatabaseTest, KeptStatementsAreBoundedInNumber) {
    // 150 different SQL texts: the kept statements must be dropped as needed to stay within
    // MaxCachedStatements.
    for (int i = 0; i < 150; ++i) {
        const std::string sql = "SELECT " + std::to_string(i) + " AS n";
        ASSERT_EQ(db.query(sql).whole(0, "n"), i);
        ASSERT_LE(db.cachedStatementCount(), Database::MaxCachedStatements);
    }
}

// Descriptors of this process open on the file.
int descriptorsOn(const std::string& path) {
    // Counts the entries of /proc/self/fd whose link target is exactly `path`.
    int n = 0;
    std::error_code ec;
    // With an error code, a folder that cannot be read ends the loop at once, and the count is 0.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code link;
        // A link that cannot be read gives an empty path, which matches no file.
        if (std::filesystem::read_symlink(fd.path(), link) == std::filesystem::path(path)) ++n;
    }
    return n;
}

TEST(DatabaseClose, AConnectionWithKeptStatementsReallyCloses) {
    TempFolder folder;
    const std::string path = folder.file("t.db");
    {
        Database db = Database::open(path, OpenMode::ReadWriteCreate);
        db.executeScript("CREATE TABLE t (v INTEGER)");
        db.execute("INSERT INTO t VALUES (?)", {1});
        db.query("SELECT v FROM t");
        ASSERT_EQ(descriptorsOn(path), 1);
        // Moved into another object: the statements travel with the connection.
        Database moved = std::move(db);
        EXPECT_EQ(moved.query("SELECT v FROM t").whole(0, "v"), 1);
        // Replaced by another connection: the first one closes now.
        moved = Database::open(folder.file("u.db"), OpenMode::ReadWriteCreate);
        EXPECT_EQ(descriptorsOn(path), 0);
        EXPECT_EQ(moved.query("SELECT 5 AS n").whole(0, "n"), 5);
    }
    {
        Database db = Database::open(path, OpenMode::ReadWrite);
        db.query("SELECT v FROM t");
    }
    // A connection that ends with a kept statement still releases the file.
    EXPECT_EQ(descriptorsOn(path), 0);
}

TEST(DatabaseOpen, MissingFileFailsWithoutCreatingIt) {
    TempFolder folder;
    const std::string path = folder.file("absent.db");
    // Neither mode may create the file. Both must fail with SQLITE_CANTOPEN and a message that
    // names the path.
    for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
        try {
            Database::open(path, mode);
            FAIL();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
            EXPECT_NE(e.description().find("unable to open database file"), std::string::npos);
            EXPECT_NE(e.description().find(path), std::string::npos);
        }
    }
    // Checked after both attempts, so neither left a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vantrel::devicelib
