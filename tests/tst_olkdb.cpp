/*
 * Exercises the C-style olk_* database calls against real SQLite files in a temporary folder, and
 * checks that CDbConnection reports the same failures. Qt Test runs init() and cleanup() around
 * every test, and for data-driven tests around every data row, so each starts with a new file
 * holding table t and its two rows. A test passes SQL through the shared handle m_db, then
 * inspects the return code, where 0 means success, and the row, column and result fields that a
 * read leaves on the handle. Tests needing a bad path or a foreign file make their own handle and
 * release it themselves.
 */
#include "CDbConnection.h"
#include "olk_db.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class TestOlkDb : public QObject
{
    Q_OBJECT
private:
    // One folder serves the whole run, so files persist from test to test until something removes
    // them.
    QTemporaryDir m_dir;
    olk_db_t *m_db = nullptr;

    // Returned by value: a constData() pointer taken from it is valid only until the end of the
    // calling expression.
    QByteArray dbPath() const { return m_dir.filePath(QStringLiteral("t.db")).toUtf8(); }

private slots:
    void init()
    {
        // Deleting the file also drops SQLite's AUTOINCREMENT counter, so ids start at 1 again.
        // The result is ignored because the first test finds no file.
        QFile::remove(QString::fromUtf8(dbPath()));
        QCOMPARE(olk_db_new(&m_db, dbPath().constData()), 0);
        QCOMPARE(olk_open_db(m_db), 0);
        QCOMPARE(olk_write_to_db(m_db, "create table t (id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT, b TEXT);"), 0);
        // Both statements go in one call, giving ids 1 and 2; later tests rely on id 1 being
        // taken.
        QCOMPARE(olk_write_to_db(m_db, "insert into t values (NULL, 'x', '1'); insert into t values (NULL, 'y', '2');"), 0);
    }

    void cleanup()
    {
        olk_db_release(m_db);
        m_db = nullptr;
    }

    void readGivesHeaderAndRows()
    {
        // result is one flat array: the column names first, then the cells row by row, and row
        // does not count the names. Cell (r, c), from zero, sits at (r + 1) * column + c, so the
        // second row's b is at (1 + 1) * 2 + 1 = 5.
        QCOMPARE(olk_read_from_db(m_db, "select a, b from t order by id;"), 0);
        QCOMPARE(m_db->row, 2);
        QCOMPARE(m_db->column, 2);
        QCOMPARE(m_db->result[0], "a");
        QCOMPARE(m_db->result[1], "b");
        QCOMPARE(m_db->result[2], "x");
        QCOMPARE(m_db->result[5], "2");
    }

    void failedReadLeavesNoRows()
    {
        // A successful read comes first, so the checks after the failing one prove that old rows
        // are cleared, not merely never set.
        QCOMPARE(olk_read_from_db(m_db, "select * from t;"), 0);
        QCOMPARE(m_db->row, 2);
        QVERIFY(olk_read_from_db(m_db, "select * from nosuchtable;") != 0);
        QCOMPARE(m_db->row, 0);
        QCOMPARE(m_db->column, 0);
        QVERIFY(!m_db->result);
    }

    void emptyResultAndNullCells()
    {
        QCOMPARE(olk_read_from_db(m_db, "select * from t where a = 'none';"), 0);
        QCOMPARE(m_db->row, 0);
        QCOMPARE(olk_read_from_db(m_db, "select NULL, 'z';"), 0);
        QCOMPARE(m_db->row, 1);
        QCOMPARE(m_db->result[2], ""); // a NULL cell reads as empty text, never a null pointer
    }

    // A statement that returns no rows is still carried out by the read call and succeeds with row
    // 0.
    void deleteThroughRead()
    {
        QCOMPARE(olk_read_from_db(m_db, "delete from t where a = 'x'"), 0);
        QCOMPARE(m_db->row, 0);
        QCOMPARE(olk_read_from_db(m_db, "select * from t;"), 0);
        QCOMPARE(m_db->row, 1);
    }

    // The handle keeps its own snapshot: after the delete, row and result still describe the table
    // as it was last read.
    void writeKeepsTheLastReadResult()
    {
        QCOMPARE(olk_read_from_db(m_db, "select a from t order by id;"), 0);
        QCOMPARE(olk_write_to_db(m_db, "delete from t;"), 0);
        QCOMPARE(m_db->row, 2);
        QCOMPARE(m_db->result[1], "x");
    }

    void nullArgumentsFail()
    {
        QVERIFY(olk_read_from_db(nullptr, "select 1;") != 0);
        QVERIFY(olk_read_from_db(m_db, nullptr) != 0);
        QVERIFY(olk_write_to_db(nullptr, "select 1;") != 0);
        QVERIFY(olk_write_to_db(m_db, nullptr) != 0);
        QVERIFY(olk_open_db(nullptr) != 0);
        unsigned char exist = 0;
        // The null second argument is not what fails here: createdTableNeverReusesIds passes it
        // too and succeeds.
        QVERIFY(olk_is_db_table_exist(nullptr, nullptr, "t", &exist) != 0);
        QVERIFY(olk_create_db_table(nullptr, "t", nullptr, 0) != 0);
        QVERIFY(olk_close_db(nullptr) != 0);
        QVERIFY(olk_db_release(nullptr) != 0);
        QVERIFY(olk_db_new(nullptr, "x") != 0);
        olk_db_t *db = nullptr;
        QVERIFY(olk_db_new(&db, nullptr) != 0);
        // A failed creation must leave the caller's pointer null, so there is nothing to release.
        QVERIFY(!db);
    }

    void unopenedHandleFails()
    {
        olk_db_t *db = nullptr;
        // Creating a handle succeeds even for a path that cannot be opened; only olk_open_db
        // reports it. The handle must still be released.
        QCOMPARE(olk_db_new(&db, "/nonexistent-folder/x.db"), 0);
        QVERIFY(olk_open_db(db) != 0);
        QVERIFY(olk_read_from_db(db, "select 1;") != 0);
        QCOMPARE(db->row, 0);
        QVERIFY(olk_write_to_db(db, "select 1;") != 0);
        olk_db_release(db);
    }

    void notADatabaseFailsToOpen()
    {
        const QString path = m_dir.filePath(QStringLiteral("junk.db"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // SQLite reads a file's header lazily, so this content is noticed at opening only if
        // olk_open_db makes SQLite read the file.
        f.write(QByteArray(4096, '\x5a'));
        // Flushes the buffered bytes to disk before the library looks at the file.
        f.close();
        olk_db_t *db = nullptr;
        olk_db_new(&db, path.toUtf8().constData());
        QVERIFY(olk_open_db(db) != 0);
        olk_db_release(db);
    }

    // Deletes the highest id and inserts again. A plain INTEGER PRIMARY KEY would hand out 2 a
    // second time; the expected 3 shows that the key column counts on.
    void createdTableNeverReusesIds()
    {
        olk_db_column_t cols[2];
        memset(cols, 0, sizeof cols);
        // Pins the struct's layout: a changed field size or added padding fails here.
        QCOMPARE(int(sizeof(olk_db_column_t)), 31);
        strcpy(cols[0].name, "id");
        strcpy(cols[0].type, "INTEGER");
        cols[0].key = 1;
        strcpy(cols[1].name, "title");
        strcpy(cols[1].type, "TEXT");
        unsigned char exist = 0;
        // The return code says only whether the lookup worked; the answer itself comes back in
        // exist.
        QCOMPARE(olk_is_db_table_exist(m_db, nullptr, "k", &exist), 0);
        QCOMPARE(exist, (unsigned char)0);
        QCOMPARE(olk_create_db_table(m_db, "k", cols, 2), 0);
        QCOMPARE(olk_is_db_table_exist(m_db, nullptr, "k", &exist), 0);
        QCOMPARE(exist, (unsigned char)1);

        QCOMPARE(olk_write_to_db(m_db, "insert into k values (NULL, 'a'); insert into k values (NULL, 'b');"), 0);
        QCOMPARE(olk_write_to_db(m_db, "delete from k where id = 2;"), 0);
        QCOMPARE(olk_write_to_db(m_db, "insert into k values (NULL, 'c');"), 0);
        QCOMPARE(olk_read_from_db(m_db, "select id from k where title = 'c';"), 0);
        QCOMPARE(m_db->result[1], "3");
    }

    void createRefusesOddNames()
    {
        olk_db_column_t col;
        memset(&col, 0, sizeof col);
        strcpy(col.name, "a;drop");
        strcpy(col.type, "TEXT");
        QVERIFY(olk_create_db_table(m_db, "z", &col, 1) != 0);
        // A valid column name again, so the next refusal can only come from the table name.
        strcpy(col.name, "a");
        QVERIFY(olk_create_db_table(m_db, "z x", &col, 1) != 0);
    }

    // A failure in the field can only be diagnosed from SQLite's own words:
    // the stand-in says them at warning level, and the library keeps the
    // statement and the code that failed.
    void failuresCarrySqliteMessage_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        // As the line shows it: each quoted text as its length only, so that
        // no title or note of the user reaches the log.
        QTest::addColumn<QString>("logged");
        QTest::newRow("read, no table") << false << "select * from nosuchtable;" << "no such table: nosuchtable"
                                        << "select * from nosuchtable;";
        QTest::newRow("write, syntax") << true << "insert into t valuez (1);" << "syntax error"
                                       << "insert into t valuez (1);";
        QTest::newRow("write, constraint") << true << "insert into t values (1, 'dup', '');"
                                           << "UNIQUE constraint failed: t.id"
                                           << "insert into t values (1, '<3 bytes>', '<0 bytes>');";
        // Lengths are UTF-8 bytes of the text's value: the doubled quote counts once, so 5 ASCII
        // bytes plus 2 characters of 3 bytes make 11.
        QTest::newRow("write, quote and Chinese") << true << "insert into t values (1, 'it''s 体检', 'x');"
                                                  << "UNIQUE constraint failed: t.id"
                                                  << "insert into t values (1, '<11 bytes>', '<1 bytes>');";
        // The open literal is masked inside SQLite's own message as well, and the logged statement
        // shows it with a closing quote.
        QTest::newRow("write, literal not closed") << true << "insert into t values (1, 'unterminated"
                                                   << "unrecognized token: \"'<12 bytes>\""
                                                   << "insert into t values (1, '<12 bytes>'";
    }

    void failuresCarrySqliteMessage()
    {
        QFETCH(bool, write);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        // Must be registered before the call that warns; a message that never comes fails the
        // test. All texts go into one arg() call, so a percent sign in them is not taken for a
        // placeholder.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^olk_%1_db: .*%2.*: %3$")
                                                    .arg(write ? QStringLiteral("write_to") : QStringLiteral("read_from"),
                                                         QRegularExpression::escape(message),
                                                         QRegularExpression::escape(logged))));
        const int code = write ? olk_write_to_db(m_db, statement.toUtf8().constData())
                               : olk_read_from_db(m_db, statement.toUtf8().constData());
        QVERIFY(code != 0);

        // The same statement again through a second connection to the same file, which must start
        // with no recorded failure.
        CDbConnection connection;
        QVERIFY(connection.open(QString::fromUtf8(dbPath())));
        QVERIFY(connection.lastFailure().statement.isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        const int again = write ? connection.write(statement) : connection.read(statement);
        QVERIFY(again != 0);
        // Unlike the log line, lastFailure() holds the statement in full, with its quoted texts.
        QCOMPARE(connection.lastFailure().statement, statement);
        QCOMPARE(connection.lastFailure().code, again);
        QVERIFY(connection.read(QStringLiteral("select 1;")) == 0);
        QCOMPARE(connection.lastFailure().statement, statement); // kept until the next failure
    }

    void lockedDatabaseFailsAfterShortWait()
    {
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(dbPath().constData(), &other), SQLITE_OK);
        // The exclusive transaction shuts out readers as well as writers, so both calls on m_db
        // fail until the rollback.
        QCOMPARE(sqlite3_exec(other, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(olk_write_to_db(m_db, "insert into t values (NULL, 'z', '3');") != 0);
        QVERIFY(olk_read_from_db(m_db, "select * from t;") != 0);
        QCOMPARE(m_db->row, 0);
        sqlite3_exec(other, "rollback;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The same handle works again once the lock is gone, and the count of 2 shows the refused
        // insert left nothing behind.
        QCOMPARE(olk_read_from_db(m_db, "select * from t;"), 0);
        QCOMPARE(m_db->row, 2);
    }
};

QTEST_GUILESS_MAIN(TestOlkDb)
#include "tst_olkdb.moc"
