/*
 * Checks the raw bytes of a calendar file and rewrites them as unfolded CRLF lines for libical, in
 * two passes. The first joins folded physical lines into content lines; the second walks those
 * with a stack of open components. A fault of the file as a whole sets error and ends the scan,
 * while a fault inside one event or zone is noted against it and the walk goes on. The same scan
 * object is returned either way, so after an error its text and events may be partly filled and
 * error has to be looked at first.
 */
#include "CIcsScan.h"

#include <QList>
#include <QTextCodec>

namespace {

// The colon that ends a content line's name and parameters: the first one
// outside a quoted parameter value; -1 when none.
int valueColon(const QByteArray &line)
{
    // In ATTENDEE;CN="a:b":mailto:x the colon after the closing quote is returned, not the one in
    // a:b or in mailto. A quote that is never closed hides the colons after it, and the line then
    // counts as having none.
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ':' && !quoted)
            return i;
    }
    return -1;
}

// A value with "\x" for an x that RFC 5545 does not escape read as x, as
// other readers do (libical makes a space of it).
QByteArray plainEscapes(const QByteArray &value)
{
    if (!value.contains('\\'))
        return value;
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value.at(i + 1);
            // An escape the standard knows is copied as a pair, so the second of two backslashes
            // is not taken for the start of another escape. Thus \' becomes ' while \\' stays as
            // it is. A lone backslash at the end of the value has no next character and is copied
            // below.
            if (next != '\\' && next != ';' && next != ',' && next != 'n' && next != 'N') {
                out += next;
                ++i;
                continue;
            }
            out += c;
            out += next;
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A UTC offset as RFC 5545 writes it: +hhmm or +hhmmss, hours below 24.
bool isOffset(const QByteArray &value)
{
    const QByteArray v = value.trimmed();
    // The size test comes first because at(0) needs a byte to read; it also fixes where the digit
    // pairs stand. +0800 passes, +08000 has six bytes and fails here, and +2400 fails the hour
    // test at the end.
    if ((v.size() != 5 && v.size() != 7) || (v.at(0) != '+' && v.at(0) != '-'))
        return false;
    for (int i = 1; i < v.size(); ++i)
        if (v.at(i) < '0' || v.at(i) > '9')
            return false;
    return v.mid(1, 2).toInt() < 24 && v.mid(3, 2).toInt() < 60 && (v.size() == 5 || v.mid(5, 2).toInt() < 60);
}

} // namespace

CIcsScan CIcsScan::of(const QByteArray &text)
{
    CIcsScan scan;
    QString &error = scan.error;
    if (text.trimmed().isEmpty()) {
        error = tr("文件是空的");
        return scan;
    }
    // A zero byte is valid UTF-8, so the decoding below would let it through, yet it ends a C
    // string early.
    if (text.contains('\0')) {
        error = tr("不是文本文件，不是 iCalendar");
        return scan;
    }
    // The decoded text is dropped; just the count of invalid sequences matters. A sequence cut off
    // at the very end is kept in the state as remaining, not invalid, and such a file fails the
    // END:VCALENDAR test instead.
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) {
        error = tr("不是 UTF-8 文本，不是 iCalendar");
        return scan;
    }

    // A file cut short ends anywhere but after its calendar.
    QByteArray tail = text.right(64).trimmed().toUpper();
    if (!tail.endsWith("END:VCALENDAR")) {
        error = text.trimmed().toUpper().startsWith("BEGIN:VCALENDAR")
                    ? tr("文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了")
                    : tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
        return scan;
    }

    // The physical lines unfolded into content lines first: a line may be
    // folded at any octet, also in its name or before its colon.
    struct Logical {
        QByteArray line;
        int lineNo;
    };
    // lineNo is the physical line a content line began on, so messages of the second pass point
    // into the file as a person sees it, not into the unfolded text.
    QList<Logical> lines;
    int lineNo = 0;
    // A byte order mark left in place would become part of the first name, which would then not
    // equal BEGIN.
    int from = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        ++lineNo;
        if (to - from > kMaxLineBytes) {
            error = tr("第 %1 行太长（%2 字节），不像 iCalendar").arg(lineNo).arg(to - from);
            return scan;
        }
        QByteArray line = text.mid(from, to - from);
        from = to + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // One leading space or tab is the fold mark and is dropped; what follows belongs to the
        // value, so a second space is kept. This test stands before the one for blank lines: a
        // line of spaces after a property is a continuation, not a gap.
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (lines.isEmpty()) {
                error = tr("第 %1 行在日历之外").arg(lineNo);
                return scan;
            }
            QByteArray &last = lines.last().line;
            if (last.size() + line.size() > kMaxLogicalBytes) {
                error = tr("第 %1 行所在的属性太长，不像 iCalendar").arg(lineNo);
                return scan;
            }
            last += line.mid(1);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        lines.append({line, lineNo});
    }

    // Names of the open components, trimmed and in upper case, outermost first. A size of 2 means
    // directly inside VCALENDAR.
    QList<QByteArray> stack;
    int components = 0;
    bool seenCalendar = false;
    QByteArray zoneId;    // the TZID of the VTIMEZONE being read
    QString zoneProblem;  // why it cannot be used
    QByteArray &out = scan.text;
    out.reserve(text.size());
    for (const Logical &l : qAsConst(lines)) {
        const QByteArray &line = l.line;
        const int colon = valueColon(line);
        // A semicolon after the colon belongs to the value: RRULE:FREQ=DAILY;COUNT=3 has the name
        // RRULE. With neither sign the result is -1 and the whole line is taken as the name.
        const int nameEnd = [&] {
            const int semi = line.indexOf(';');
            return semi >= 0 && (colon < 0 || semi < colon) ? semi : colon;
        }();
        const QByteArray name = (nameEnd < 0 ? line : line.left(nameEnd)).trimmed().toUpper();
        const QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
        const QByteArray component = value.trimmed().toUpper();
        if (!seenCalendar && !(name == "BEGIN" && component == "VCALENDAR")) {
            error = tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
            return scan;
        }
        seenCalendar = true;
        if (name == "BEGIN") {
            if (colon < 0) {
                error = tr("第 %1 行的 BEGIN 没有名字").arg(l.lineNo);
                return scan;
            }
            if (stack.size() >= kMaxDepth) {
                error = tr("第 %1 行：组件嵌套太深").arg(l.lineNo);
                return scan;
            }
            if (++components > kMaxComponents) {
                error = tr("组件太多（超过 %1 个）").arg(kMaxComponents);
                return scan;
            }
            if (stack.isEmpty() && component != "VCALENDAR") {
                error = tr("第 %1 行：%2 在日历之外").arg(l.lineNo).arg(QString::fromUtf8(component.left(40)));
                return scan;
            }
            stack.append(component);
            // A VEVENT nested deeper gets no entry, so events keeps step with the calendar's
            // direct children. Later uses of events.last() rely on this entry existing whenever
            // the second level of the stack is a VEVENT.
            if (component == "VEVENT" && stack.size() == 2)
                scan.events.append(EventScan());
            if (component == "VTIMEZONE") {
                zoneId.clear();
                zoneProblem.clear();
            }
        } else if (name == "END") {
            if (stack.isEmpty() || stack.last() != component) {
                error = tr("第 %1 行：END:%2 与前面的 BEGIN 不配对").arg(l.lineNo).arg(QString::fromUtf8(component.left(40)));
                return scan;
            }
            stack.removeLast();
            // Judged at the end of the zone because its TZID may follow the lines that caused the
            // problem. Without a TZID nothing could refer to the zone, and the problem is dropped.
            if (component == "VTIMEZONE" && !zoneId.isEmpty() && !zoneProblem.isEmpty())
                scan.badZones.insert(QString::fromUtf8(zoneId), zoneProblem);
        } else if (stack.isEmpty()) {
            error = tr("第 %1 行在日历之外").arg(l.lineNo);
            return scan;
        } else if (colon < 0) {
            // Not the file's fault as a whole: the event (or zone) it is in
            // is refused, a line of anything else the store does not read.
            const QString problem = tr("第 %1 行不是“名字:值”的形式").arg(l.lineNo);
            // The first problem of a zone or event is the one kept. The line itself never reaches
            // the output text.
            if (stack.contains("VTIMEZONE") && zoneProblem.isEmpty())
                zoneProblem = problem;
            else if (stack.size() >= 2 && stack.at(1) == "VEVENT" && scan.events.last().problem.isEmpty())
                scan.events.last().problem = problem;
            continue;
        } else if (stack.size() == 2 && stack.last() == "VEVENT" && (name == "SUMMARY" || name == "DESCRIPTION")) {
            // pad is a pair: spaces before the text, then spaces after it. The depth test above
            // keeps out the DESCRIPTION of an alarm inside the event.
            QByteArray *pad = name == "SUMMARY" ? scan.events.last().summary : scan.events.last().description;
            int lead = 0;
            while (lead < value.size() && (value.at(lead) == ' ' || value.at(lead) == '\t'))
                ++lead;
            // trail stops at lead, so a value of nothing but spaces counts once, as leading, and
            // its trailing part is empty.
            int trail = value.size();
            while (trail > lead && (value.at(trail - 1) == ' ' || value.at(trail - 1) == '\t'))
                --trail;
            pad[0] = value.left(lead);
            pad[1] = value.mid(trail);
        } else if (stack.contains("VTIMEZONE")) {
            // TZID counts directly in the VTIMEZONE, while the offsets are also accepted from its
            // STANDARD and DAYLIGHT parts. Its letter case is kept, since badZones is looked up by
            // the exact name.
            if (name == "TZID" && stack.last() == "VTIMEZONE")
                zoneId = value.trimmed();
            else if ((name == "TZOFFSETFROM" || name == "TZOFFSETTO") && !isOffset(value) && zoneProblem.isEmpty())
                zoneProblem = tr("时区定义里的 %1 “%2”不是有效的时差")
                                  .arg(QString::fromLatin1(name), QString::fromUtf8(value.trimmed().left(20)));
        }
        if (colon >= 0 && name != "BEGIN" && name != "END") {
            out += line.left(colon + 1);
            out += plainEscapes(value);
        } else {
            out += line;
        }
        out += "\r\n";
    }
    // The early test saw just the last bytes, which can belong to a value, as in
    // X-NOTE:END:VCALENDAR; the stack shows whether the calendar was really closed.
    if (!stack.isEmpty()) {
        error = tr("文件不完整（缺 END:%1），可能被截断了").arg(QString::fromUtf8(stack.last().left(40)));
        return scan;
    }
    return scan;
}

