// Feeds arbitrary texts to CEvent::saveEvent. Input: two bytes of alert
// minutes, then the date text, title and content separated by 0x01.

#include "CClock.h"
#include "CEvent.h"
#include "CEvtEditor.h"
#include "CMissedReminders.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// Ends the process on a broken rule, so that the fuzzer saves the input that led there.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_saveevent: %s\n", what);
        std::abort();
    }
}

// Digits at [pos, pos+n) of a Latin-1 text, or -1.
int number(const QString &text, int pos, int n)
{
    // at() must not be called past the end, so a short text is answered before the loop: pos 14
    // with n 2 needs 16 characters.
    if (pos + n > text.size())
        return -1;
    int v = 0;
    for (int i = pos; i < pos + n; ++i) {
        // Only ASCII digits count; a digit of another script gives -1 like any other character.
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A fully written "yyyy?MM?dd?hh:mm" at pos gives exactly that moment.
QDateTime plainMoment(const QString &text, int pos, bool *formed)
{
    // The start takes 16 characters: year at 0, month at 5, day at 8, hour at 11, minute at 14.
    // The characters between them are not looked at.
    const int y = number(text, pos, 4), mo = number(text, pos + 5, 2), d = number(text, pos + 8, 2);
    const int h = number(text, pos + 11, 2), mi = number(text, pos + 14, 2);
    *formed = y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0;
    const QDate date(y, mo, d);
    const QTime time(h, mi);
    // formed tells only that digits stand in every place. "2024-02-30 10:00" is formed and still
    // gives an invalid moment, which the caller then expects from saveEvent too.
    if (!*formed || !date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Set before the first local time is made. UTC has no daylight-saving gaps, so each written
    // hour exists and subtracting seconds moves the wall clock by as much.
    qputenv("TZ", "UTC");
    CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0), Qt::LocalTime));
    return 0;
}

// Saves one event and compares it with an independent reading of the same text. A refused event
// must be wholly cleared and ends the run early; an accepted one is checked field by field, then
// settled as the store does and checked again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // Low byte first, and signed: 05 00 gives 5 and FF FF gives -1, so alerts after the start are
    // tried as well.
    const int mins = int(int16_t(uint16_t(data[0]) | uint16_t(data[1]) << 8));
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data) + 2, int(size - 2)).split('\x01');
    // value() gives an empty array for a missing part, so an input without separators still saves,
    // with empty title and content. Parts after the third are ignored.
    const QString date = QString::fromUtf8(parts.value(0));
    const QString title = QString::fromUtf8(parts.value(1));
    const QString content = QString::fromUtf8(parts.value(2));

    CEvent e;
    e.saveEvent(date, mins, title, content);

    // Repeat kinds 7..9 are refused, and so are lunar kinds (5, 6) from a
    // start the lunar engine does not convert: nothing is taken over and
    // the start is cleared.
    const int repeat = date.size() > 34 && date.at(34) >= QLatin1Char('0') && date.at(34) <= QLatin1Char('9')
        ? date.at(34).unicode() - '0'
        : 0;
    bool formed = false;
    const QDateTime plainStart = plainMoment(date, 0, &formed);
    const bool inLunarRange = plainStart.date() >= QDate(1901, 12, 19) && plainStart.date() <= QDate(2079, 2, 1);
    // A refusal is recognised by the cleared values together with a repeat kind that can be
    // refused. Without the last condition, an unreadable date with an empty title and 5 alert
    // minutes would pass for one.
    const bool refused = !e.getStartDateTime().isValid() && e.getEvtTitle().isEmpty() && e.getRepeatSet() == 0
        && e.getAlartMinsBeforeEvt() == 5 && (repeat == 5 || repeat == 6 || repeat >= 7);
    if (repeat >= 7)
        check(refused, "repeat kind 7..9 not refused");
    // Both ends of the range are included: a lunar kind starting on 1901-12-19 must be accepted,
    // one starting the day before refused.
    if ((repeat == 5 || repeat == 6) && formed && plainStart.isValid())
        check(refused == !inLunarRange, "lunar start refused against the lunar range");
    if (refused) {
        check(!e.getRemindDateTime().isValid() && !e.getRemindAgainDateTime().isValid(), "refused but dated");
        check(e.getEvtContent().isEmpty() && !e.getIsTriggered(), "refused but filled");
        return 0;
    }

    check(e.getEvtTitle() == title && e.getEvtContent() == content, "title or content changed");
    check(e.getAlartMinsBeforeEvt() == mins, "alert minutes changed");
    check(!e.getIsOverdue(), "new event overdue");
    const QDateTime start = e.getStartDateTime();
    const QDateTime remind = e.getRemindDateTime();
    check(start.isValid() || !remind.isValid(), "remind time without a start");
    // With a start at 10:00, 15 minutes give 09:45 and -15 give 10:15; NO_ALERT leaves the remind
    // time at the start itself.
    if (start.isValid())
        check(remind == (mins == CEvent::NO_ALERT ? start : start.addSecs(-qint64(mins) * 60)),
              "remind is not start minus the alert");
    check(e.getRemindAgainDateTime() == remind, "remind-again differs from remind");
    if (remind.isValid()) {
        // A remind time equal to the clock counts as past. With the clock at 2024-03-15 10:00, a
        // remind time on 20 March is untriggered and dated the 19th, one on 10 March is triggered
        // and dated the 10th.
        const bool future = CClock::now() < remind;
        check(e.getIsTriggered() == !future, "triggered flag against the clock");
        check(e.getTriggeredDateOfRepeatEvt() == remind.date().addDays(future ? -1 : 0), "triggered date");
        // As the store writes it: nothing from before it was saved is owed.
        check(e.isServedUpToStore(), "saved but not left to the store to serve");
        // Changes e in place, so the checks that follow see the settled event. Only a repeating
        // event whose first alert is past may have its triggered date moved, and then no further
        // than today.
        CEvtEditor::settleServed(e, CClock::now());
        check(e.getIsTriggered() == !future, "triggered flag changed by the store");
        if (future || e.getRepeatSet() == CEvent::EVERY_NEVER)
            check(e.getTriggeredDateOfRepeatEvt() == remind.date().addDays(future ? -1 : 0), "stored triggered date");
        else
            check(e.getTriggeredDateOfRepeatEvt() >= remind.date()
                      && e.getTriggeredDateOfRepeatEvt() <= CClock::now().date(),
                  "triggered date of a repeating event stored after its first alert");
        check(CMissedReminders::decide(e, CClock::now()).action == CMissedReminders::Nothing,
              "an alert from before the event was saved is owed");
    }
    check(e.getRepeatSet() == repeat, "repeat kind is not the written digit");
    check(e.getEventType() >= 0 && e.getEventType() <= 9, "event type is not one digit");

    if (formed)
        check(start == plainStart, "start differs from the written digits");
    // Offset 17 is the 16 characters of the start and one separator. The end fills 17 to 32, which
    // leaves the repeat digit at 34 after another separator. formed is overwritten here and from
    // now on speaks of the end.
    const QDateTime plainEnd = plainMoment(date, 17, &formed);
    if (formed)
        check(e.getEndDateTime() == plainEnd, "end differs from the written digits");
    return 0;
}
