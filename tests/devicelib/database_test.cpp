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
    for (const auto& s : texts) db.execute("INSERT INTO t (s) VALUES (?)", {s});
    for (const auto& s : texts) {
        SCOPED_TRACE(s);
        ResultSet rs = db.query("SELECT s FROM t WHERE s = ?", {s});
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs.text(0, "s"), s);
    }
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 9);
}

TEST_F(DatabaseTest, ValuesKeepTheirKindAndConvertStrictly) {
    ResultSet rs = db.query("SELECT 7 AS i, 2.5 AS r, 'x' AS s, NULL AS n, ? AS b, ? AS big", {true, std::int64_t{1} << 40});
    EXPECT_EQ(rs.whole(0, "i"), 7);
    EXPECT_DOUBLE_EQ(rs.number(0, "i"), 7.0);
    EXPECT_DOUBLE_EQ(rs.number(0, "r"), 2.5);
    EXPECT_EQ(rs.whole(0, "r"), 2);
    EXPECT_TRUE(rs.flag(0, "b"));
    EXPECT_EQ(rs.whole(0, "big"), std::int64_t{1} << 40);
    EXPECT_TRUE(rs.value(0, "n").isNull());

    struct Case {
        const char* column;
        int kind;  // 0 number, 1 text, 2 flag
        int error;
    };
    const Case cases[] = {{"n", 0, 94}, {"n", 1, 94}, {"n", 2, 94}, {"s", 0, 13}, {"s", 2, 13}, {"i", 1, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            if (c.kind == 0) rs.number(0, c.column);
            if (c.kind == 1) rs.text(0, c.column);
            if (c.kind == 2) rs.flag(0, c.column);
            ADD_FAILURE() << "no error";
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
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
    EXPECT_EQ(db.query(text.substr(0, text.find(';'))).whole(0, "n"), 0);
    EXPECT_THROW(db.query("SELECT ?", {}), DbError);
    EXPECT_THROW(db.query("SELECT ?", {1, 2}), DbError);
    EXPECT_NO_THROW(db.query("SELECT * FROM u"));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    db.executeScript("CREATE TABLE t (v INTEGER)");
    try {
        Transaction tx(db);
        db.execute("INSERT INTO t VALUES (1)");
        throw std::runtime_error("failure in the middle");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 0);
    {
        Transaction tx(db);
        db.execute("INSERT INTO t VALUES (2)");
        tx.commit();
    }
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM t").whole(0, "n"), 1);
}

TEST_F(DatabaseTest, QuotedIdentifiersNameOddTables) {
    for (const std::string name : {"SelectionTable_Balun 1:2", "SelectionTable_DGA/DSA", "we\"ird; DROP TABLE x"}) {
        SCOPED_TRACE(name);
        db.executeScript("CREATE TABLE " + quoteIdentifier(name) + " (a TEXT)");
        db.execute("INSERT INTO " + quoteIdentifier(name) + " VALUES (?)", {name});
        EXPECT_EQ(db.query("SELECT a FROM " + quoteIdentifier(name)).text(0, "a"), name);
    }
}

TEST(DatabaseOpen, MissingFileFailsWithoutCreatingIt) {
    TempFolder folder;
    const std::string path = folder.file("absent.db");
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
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vantrel::devicelib
