// Decodes arbitrary result rows with CEvtManage::createEvtFromSqlResult.
// Input: the 18 cells of one row separated by NUL bytes; missing cells are
// null pointers, as a failed or short read could leave them.

#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtRecord.h"
#include "ReminderDomain.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTextCodec>
#include <QTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kColumns = CEvtRecord::ColumnCount;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_evtrecord: %s\n", what);
        std::abort();
    }
}

bool allDigits(const char *text, std::size_t n)
{
    if (!text || std::strlen(text) != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

int field(const char *text, int pos, int n)
{
    int v = 0;
    for (int i = pos; i < pos + n; ++i)
        v = v * 10 + (text[i] - '0');
    return v;
}

// Only cells of the stored form that name a real moment decode to a valid
// date-time, and it writes back to exactly those cells.
void checkMoment(const QDateTime &value, const char *date, const char *time, const char *what)
{
    const bool formed = allDigits(date, 8) && allDigits(time, 6);
    const bool real = formed && QDate(field(date, 0, 4), field(date, 4, 2), field(date, 6, 2)).isValid()
                      && QTime(field(time, 0, 2), field(time, 2, 2), field(time, 4, 2)).isValid();
    check(value.isValid() == real, what);
    if (!real)
        return;
    check(CEvtRecord::dateText(value.date()) == QLatin1String(date), what);
    check(CEvtRecord::timeText(value.time()) == QLatin1String(time), what);
}

CEvtManage *g_manager = nullptr;

bool isUtf8(const char *cell)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(cell, int(std::strlen(cell)), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // No daylight saving, so every written local moment exists.
    qputenv("TZ", "UTC");
    g_manager = new CEvtManage;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\0');
    QList<QByteArray> names;
    char *table[2 * kColumns];
    for (int c = 0; c < kColumns; ++c) {
        names << QByteArray("c") + QByteArray::number(c);
        table[c] = names.last().data();
    }
    QList<QByteArray> cells = parts.mid(0, kColumns);
    for (int c = 0; c < kColumns; ++c)
        table[kColumns + c] = c < cells.size() ? cells[c].data() : nullptr;
    auto at = [&](int c) { return table[kColumns + c]; };
    auto text = [&](int c) { return at(c) ? at(c) : ""; };

    CEvent *e = g_manager->createEvtFromSqlResult(table, kColumns);
    check(e != nullptr, "no event");
    check(e->parent() == g_manager, "event not owned by the manager");
    // A UTF-8 cell reads as it is; one that is not (a row another program
    // wrote in its 8-bit encoding) reads as some text all the same.
    for (const auto &t : {std::make_pair(CEvtRecord::Title, e->getEvtTitle()),
                          std::make_pair(CEvtRecord::Content, e->getEvtContent())}) {
        const char *cell = text(t.first);
        if (isUtf8(cell))
            check(t.second == QString::fromUtf8(cell), t.first == CEvtRecord::Title ? "title" : "content");
        else
            check(!t.second.isEmpty(), "a cell that is not UTF-8 read as nothing");
    }
    check(e->getIsTriggered() == (std::strcmp(text(CEvtRecord::IsTriggered), "1") == 0), "triggered flag");
    check(e->getIsOverdue() == (std::strcmp(text(CEvtRecord::IsOverdue), "1") == 0), "overdue flag");

    static const int kMinutes[] = {5, 15, 30, 60, 1440};
    const char *code = text(CEvtRecord::RemindMins);
    if (std::strlen(code) == 1 && code[0] >= '0' && code[0] <= '4')
        check(e->getAlartMinsBeforeEvt() == kMinutes[code[0] - '0'], "alert minutes of a plain code");
    // Any other code: the whole minutes from the remind moment to the start.
    const int mins = e->getAlartMinsBeforeEvt();
    const QDateTime remind = e->getRemindDateTime();
    const QDateTime start = e->getStartDateTime();
    const qint64 gap = remind.isValid() && start.isValid() ? remind.secsTo(start) / 60 : -1;
    const int fromColumns = gap >= 0 && gap <= 0x7fffffff ? int(gap) : 0;
    // The code of no alert, however written as a number, is no alert.
    if (CEvtRecord::parseInt(code) == ReminderDomain::kNoAlertCode)
        check(mins == CEvent::NO_ALERT, "alert minutes of the no-alert code");
    else
        check(mins == 5 || mins == 15 || mins == 30 || mins == 60 || mins == 1440 || mins == fromColumns,
              "alert minutes");

    checkMoment(e->getRemindDateTime(), at(CEvtRecord::RemindDate), at(CEvtRecord::RemindTime), "remind");
    checkMoment(e->getStartDateTime(), at(CEvtRecord::StartDate), at(CEvtRecord::StartTime), "start");
    checkMoment(e->getEndDateTime(), at(CEvtRecord::EndDate), at(CEvtRecord::EndTime), "end");
    checkMoment(e->getRemindAgainDateTime(), at(CEvtRecord::AgainRemindDate), at(CEvtRecord::AgainRemindTime),
                "remind again");
    const QDate triggered = e->getTriggeredDateOfRepeatEvt();
    if (triggered.isValid())
        check(CEvtRecord::dateText(triggered) == QLatin1String(text(CEvtRecord::TriggeredDate)), "triggered date");
    check(e->getStartDateOfRepeatEvt().isNull(), "occurrence date set by decoding");
    delete e;
    return 0;
}
