// The month marks from one read (CEvtDayList::datesHaveEvt) against the
// has-event statements (isDateHasEvt) on rows of arbitrary texts, and on
// lunar rows, which no statement knows, against their occurrences worked
// out from the lunar engine's month lengths. Input:
// one byte of storage flags (the seventh bit: run the catch-up pass first,
// whose read gives the marks' rows) and one of day offset, then repeatSet,
// startDate and weekNum separated by NUL bytes; each is stored as text, or
// as a blob or NULL as the flags say, in a real database file.

#include "CEvtManage.h"
#include "LunarRepeatOracle.h"
#include "CEvtManageAccess.h"

#include <QBitArray>
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDays = 7;

QTemporaryDir *g_dir = nullptr;
CEvtManage *g_manager = nullptr;
sqlite3 *g_raw = nullptr;

void bind(sqlite3_stmt *stmt, int index, const QByteArray &value, int flags)
{
    switch (flags & 3) {
    case 1:
        sqlite3_bind_blob(stmt, index, value.constData(), value.size(), SQLITE_TRANSIENT);
        break;
    case 2:
        sqlite3_bind_null(stmt, index);
        break;
    default:
        sqlite3_bind_text(stmt, index, value.constData(), value.size(), SQLITE_TRANSIENT);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=false"));
    g_dir = new QTemporaryDir;
    const QByteArray path = g_dir->filePath(QStringLiteral("reminder.db")).toUtf8();
    qputenv("REMINDER_DB_PATH", path);
    g_manager = new CEvtManage;
    if (!g_manager->creatEvtTableIfNoHave() || sqlite3_open(path.constData(), &g_raw) != SQLITE_OK)
        std::abort();
    // Only the rate of inputs gains; a crash loses nothing worth keeping.
    sqlite3_exec(g_raw, "pragma synchronous = off; pragma journal_mode = memory;", nullptr, nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int flags = data[0];
    // Days around the plain dates of the seeds, and a few far ones.
    const QDate first = QDate(2024, 1, 1).addDays((int(data[1]) - 128) * 11);
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data) + 2, int(size - 2)).split('\0');

    sqlite3_exec(g_raw, "delete from evtListTable;", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(g_raw, "insert into evtListTable (id, title, repeatSet, startDate, weekNum) values (NULL, 't', ?1, ?2, ?3);",
                       -1, &insert, nullptr);
    for (int p = 0; p < 3; ++p)
        bind(insert, p + 1, parts.value(p), flags >> (2 * p));
    sqlite3_step(insert);
    sqlite3_finalize(insert);

    // A lunar row: repeatSet exactly the text "5" or "6", its start read as
    // the record decoder reads it (up to a NUL byte, eight digits).
    QList<QDate> lunar;
    const QByteArray kind = parts.value(0);
    const bool kindIsText = (flags & 3) != 1 && (flags & 3) != 2;
    if (kindIsText && (kind == "5" || kind == "6") && ((flags >> 2) & 3) != 2) {
        const QByteArray text = parts.value(1);
        const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        const QDate start = text.size() == 8 && digits
            ? QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt())
            : QDate();
        lunar = LunarRepeatOracle::occurrences(kind.toInt(), start, first, first.addDays(kDays - 1));
    }

    // The seventh flag: the rows come from the catch-up pass's read, which
    // gives the marks' cells beside its own.
    if (flags & 0x40)
        CEvtManageAccess::catchUpAndNextAlert(*g_manager);
    const QBitArray fast = CEvtManageAccess::datesHaveEvt(*g_manager, first, kDays);
    for (int i = 0; i < kDays; ++i) {
        if (fast.testBit(i) != (g_manager->isDateHasEvt(first.addDays(i)) || lunar.contains(first.addDays(i)))) {
            std::fprintf(stderr, "fuzz_monthmarks: marks differ on %s\n",
                         qPrintable(first.addDays(i).toString(Qt::ISODate)));
            std::abort();
        }
    }
    return 0;
}
