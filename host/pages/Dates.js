.pragma library

// A QDate reaches JavaScript as a Date at UTC midnight, which local getters
// read as the day before west of UTC; and handed back as it is, it comes back
// as that day before. So dates from the library are read with the UTC
// getters and given back as "yyyy-MM-dd" text, which Qt turns into the same
// QDate in every time zone. Date-times (QDateTime) are real moments and are
// read with the local getters.

// Names in the pages' language (qsTr), so functions rather than tables:
// a table would keep the language it was first read in.
function weekdayNames() {
    return [qsTr("日", "weekday, short"), qsTr("一", "weekday, short"), qsTr("二", "weekday, short"),
            qsTr("三", "weekday, short"), qsTr("四", "weekday, short"), qsTr("五", "weekday, short"),
            qsTr("六", "weekday, short")]
}

function weekdayName(dayOfWeek) {
    return [qsTr("星期日"), qsTr("星期一"), qsTr("星期二"), qsTr("星期三"), qsTr("星期四"), qsTr("星期五"),
            qsTr("星期六")][dayOfWeek]
}

// "3月" / "Mar", month 1..12.
function monthName(month) {
    return [qsTr("1月"), qsTr("2月"), qsTr("3月"), qsTr("4月"), qsTr("5月"), qsTr("6月"), qsTr("7月"),
            qsTr("8月"), qsTr("9月"), qsTr("10月"), qsTr("11月"), qsTr("12月")][month - 1]
}

function pad(n) {
    return (n < 10 ? "0" : "") + n
}

function isDate(d) {
    return d instanceof Date && !isNaN(d.getTime())
}

// "yyyy-MM-dd" of a date that came from a QDate; "" for none.
function iso(d) {
    if (!isDate(d))
        return ""
    return d.getUTCFullYear() + "-" + pad(d.getUTCMonth() + 1) + "-" + pad(d.getUTCDate())
}

function year(d) { return isDate(d) ? d.getUTCFullYear() : 0 }
function month(d) { return isDate(d) ? d.getUTCMonth() + 1 : 0 }
function day(d) { return isDate(d) ? d.getUTCDate() : 0 }

// "2024年3月15日 星期五" for a date from a QDate.
function longText(d) {
    if (!isDate(d))
        return ""
    return qsTr("%1年%2%3日 %4", "year, month name, day, weekday").arg(d.getUTCFullYear())
            .arg(monthName(d.getUTCMonth() + 1)).arg(d.getUTCDate()).arg(weekdayName(d.getUTCDay()))
}

function monthText(d) {
    return isDate(d) ? qsTr("%1年%2", "year, month name").arg(d.getUTCFullYear()).arg(monthName(d.getUTCMonth() + 1))
                     : ""
}

// The local clock of a moment as a UTC date: one look-up of the time zone
// where each local getter would make its own (a day list reads hundreds).
function localClock(t) {
    return new Date(t.getTime() - t.getTimezoneOffset() * 60000)
}

// Date and time of day of a date-time (QDateTime), in local time.
function isoOfMoment(t) {
    return isDate(t) ? iso(localClock(t)) : ""
}

function timeOfMoment(t) {
    if (!isDate(t))
        return ""
    var c = localClock(t)
    return pad(c.getUTCHours()) + ":" + pad(c.getUTCMinutes())
}

// Both at once: {iso, time}, "" each for no moment.
function partsOfMoment(t) {
    if (!isDate(t))
        return { iso: "", time: "" }
    var c = localClock(t)
    return { iso: iso(c), time: pad(c.getUTCHours()) + ":" + pad(c.getUTCMinutes()) }
}

// {year, month, day} of "yyyy-MM-dd" when it names a real day, else null.
function parseIso(text) {
    var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text)
    if (!m)
        return null
    var y = parseInt(m[1], 10), mo = parseInt(m[2], 10), d = parseInt(m[3], 10)
    var probe = new Date(Date.UTC(y, mo - 1, d))
    if (probe.getUTCFullYear() !== y || probe.getUTCMonth() !== mo - 1 || probe.getUTCDate() !== d)
        return null
    return { year: y, month: mo, day: d }
}

// {hour, minute} of "hh:mm", else null.
function parseTime(text) {
    var m = /^(\d{2}):(\d{2})$/.exec(text)
    if (!m)
        return null
    var h = parseInt(m[1], 10), mi = parseInt(m[2], 10)
    if (h > 23 || mi > 59)
        return null
    return { hour: h, minute: mi }
}

// "yyyy-MM-dd" of a year, month and day that are known to name a day.
function isoOf(y, mo, d) {
    return y + "-" + pad(mo) + "-" + pad(d)
}

function daysInMonth(y, mo) {
    return new Date(Date.UTC(y, mo, 0)).getUTCDate()
}

// The UTC midnight of "yyyy-MM-dd", for day arithmetic that no time zone moves.
function utcOfIso(text) {
    var p = parseIso(text)
    return p ? Date.UTC(p.year, p.month - 1, p.day) : NaN
}

function isoOfUtc(ms) {
    var d = new Date(ms)
    return isoOf(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate())
}

function addDays(text, n) {
    return isoOfUtc(utcOfIso(text) + n * 86400000)
}

// Minutes since midnight of "hh:mm"; -1 when it is no time of day.
function minutesOf(text) {
    var t = parseTime(text)
    return t ? t.hour * 60 + t.minute : -1
}

function timeOfMinutes(m) {
    return pad(Math.floor(m / 60)) + ":" + pad(m % 60)
}

// Minutes from 1970 of a day and a time of day, for comparing and shifting.
function stamp(isoDate, time) {
    return utcOfIso(isoDate) / 60000 + minutesOf(time)
}

function isoOfStamp(s) {
    return isoOfUtc(Math.floor(s / 1440) * 86400000)
}

function timeOfStamp(s) {
    return timeOfMinutes(((s % 1440) + 1440) % 1440)
}

function weekdayOfIso(text) {
    var ms = utcOfIso(text)
    return isNaN(ms) ? "" : weekdayName(new Date(ms).getUTCDay())
}

// "3月15日 星期五" of "yyyy-MM-dd".
function dayText(text) {
    var p = parseIso(text)
    return p ? qsTr("%1%2日 %3", "month name, day, weekday").arg(monthName(p.month)).arg(p.day).arg(weekdayOfIso(text))
             : ""
}

// "3月17日" of "yyyy-MM-dd".
function shortDayText(text) {
    var p = parseIso(text)
    return p ? qsTr("%1%2日", "month name, day").arg(monthName(p.month)).arg(p.day) : ""
}

// Whole days from a to b, both "yyyy-MM-dd".
function daysBetween(a, b) {
    return Math.round((utcOfIso(b) - utcOfIso(a)) / 86400000)
}

// "2024年3月15日" of "yyyy-MM-dd".
function fullDayText(text) {
    var p = parseIso(text)
    return p ? qsTr("%1年%2%3日", "year, month name, day").arg(p.year).arg(monthName(p.month)).arg(p.day) : ""
}

// "2024年3月15日 星期五" / "Friday, 15 March 2024" of "yyyy-MM-dd".
function fullDayWeekdayText(text) {
    var p = parseIso(text)
    return p ? qsTr("%1年%2%3日 %4", "year, month name, day, weekday").arg(p.year).arg(monthName(p.month))
                   .arg(p.day).arg(weekdayOfIso(text))
             : ""
}

// When a moment (QDateTime) was, seen from `todayIso`: "09:30" today,
// "昨天 09:30", "3月19日 09:30" in the same year, else with the year.
function momentText(t, todayIso) {
    if (!isDate(t))
        return ""
    var parts = partsOfMoment(t)
    var day = parts.iso, time = parts.time
    if (day === todayIso)
        return time
    if (day === addDays(todayIso, -1))
        return qsTr("昨天 %1").arg(time)
    if (day === addDays(todayIso, 1))
        return qsTr("明天 %1").arg(time)
    var p = parseIso(day)
    if (day.substr(0, 4) === todayIso.substr(0, 4))
        return qsTr("%1%2日 %3", "month name, day, time").arg(monthName(p.month)).arg(p.day).arg(time)
    return qsTr("%1年%2%3日 %4", "year, month name, day, time").arg(p.year).arg(monthName(p.month)).arg(p.day)
            .arg(time)
}

// The alert lead as the event page offers it: 0 at the start, -1 none.
function leadText(mins) {
    if (mins === 0)
        return qsTr("准时")
    if (mins < 0)
        return qsTr("不提醒")
    if (mins >= 1440 && mins % 1440 === 0)
        return qsTr("提前%n天", "", mins / 1440)
    if (mins >= 60 && mins % 60 === 0)
        return qsTr("提前%n小时", "", mins / 60)
    return qsTr("提前%n分钟", "", mins)
}

// A lead as a choice of the event page, where room is short.
function leadChoiceText(mins) {
    if (mins === 0)
        return qsTr("准时", "lead choice")
    if (mins < 0)
        return qsTr("不提醒", "lead choice")
    if (mins >= 1440 && mins % 1440 === 0)
        return qsTr("提前%n天", "lead choice", mins / 1440)
    if (mins >= 60 && mins % 60 === 0)
        return qsTr("提前%n小时", "lead choice", mins / 60)
    return qsTr("提前%n分钟", "lead choice", mins)
}

// By the repeat digit of CEvent.saveEvent; 5 and 6 go by the lunar calendar.
var repeatKinds = 7

function repeatNames() {
    return [qsTr("不重复"), qsTr("每天"), qsTr("每周"), qsTr("每月"), qsTr("每年"), qsTr("农历每月"), qsTr("农历每年")]
}

function repeatText(kind) {
    return kind >= 0 && kind < repeatKinds ? repeatNames()[kind] : ""
}

function isLunarKind(kind) {
    return kind === 5 || kind === 6
}

// "农历每年 · 八月十五": the kind and the lunar date of an occurrence
// (mCalendar.GetLunarDateText); the kind alone when the date is unknown.
function lunarRepeatText(kind, lunarDate) {
    if (!isLunarKind(kind))
        return ""
    return lunarDate !== "" ? repeatText(kind) + " · " + lunarDate : repeatText(kind)
}

// What a lunar repeat from a start on `lunarDate` ("八月十五", "闰二月初一")
// keeps, as the event page says it; "" for the other kinds. A lunar day
// 30 falls on the 29th of a short month; a start in a leap month repeats in
// the regular month of the years without that leap month.
function lunarRepeatHint(kind, lunarDate) {
    if (!isLunarKind(kind) || lunarDate.length < 4)
        return ""
    var dayName = lunarDate.slice(-2)
    var monthName = lunarDate.slice(0, -2)
    var shortMonth = dayName === "三十" ? qsTr("，小月在廿九") : "" // untranslated: the lunar day's own name
    if (kind === 5)
        return qsTr("将于每月农历%1重复").arg(dayName) + shortMonth
    if (monthName.charAt(0) === "闰") // untranslated: the lunar leap month's own mark
        return qsTr("将于每年农历%1重复，无%2之年在%3").arg(lunarDate).arg(monthName).arg(monthName.slice(1) + dayName)
               + shortMonth
    return qsTr("将于每年农历%1重复").arg(lunarDate) + shortMonth
}

// {date, start, end} of the library's alert line "dd.MM.yyyy  hh:mm - hh:mm AM",
// whose end is in 12-hour form; null for any other text.
function parseAlertLine(text) {
    var m = /^(\d{2})\.(\d{2})\.(\d{4})\s+(\d{2}):(\d{2}) - (\d{2}):(\d{2}) (AM|PM)$/.exec(text)
    if (!m)
        return null
    var h = parseInt(m[6], 10) % 12 + (m[8] === "PM" ? 12 : 0)
    return {
        date: m[3] + "-" + m[2] + "-" + m[1],
        start: m[4] + ":" + m[5],
        end: pad(h) + ":" + m[7]
    }
}

// The weekday, ISO 1 Monday .. 7 Sunday, as a repeat's summary names it.
function repeatWeekday(day) {
    return [qsTr("周一", "weekday in a repeat"), qsTr("周二", "weekday in a repeat"),
            qsTr("周三", "weekday in a repeat"), qsTr("周四", "weekday in a repeat"),
            qsTr("周五", "weekday in a repeat"), qsTr("周六", "weekday in a repeat"),
            qsTr("周日", "weekday in a repeat")][day - 1]
}

// "周一、周三、周五" / "Monday, Wednesday and Friday".
function listText(items) {
    if (items.length < 2)
        return items.join("")
    return items.slice(0, -1).join(qsTr("、", "between items of a list"))
            + qsTr("、", "before the last item of a list") + items[items.length - 1]
}

// The interval's part of a summary: "每 2 周" / "Every 2 weeks".
function repeatEvery(kind, n) {
    if (n === 1)
        return repeatText(kind)
    if (kind === 1)
        return qsTr("每 %1 天").arg(n)
    if (kind === 2)
        return qsTr("每 %1 周").arg(n)
    if (kind === 3)
        return qsTr("每 %1 个月").arg(n)
    return kind === 4 ? qsTr("每 %1 年").arg(n) : ""
}

// A monthly repeat's day: "15 日" / "day 15".
function monthDayText(day) {
    return qsTr("%1 日", "day of a month").arg(day)
}

// "第二个周日", "最后一个周五" (week -1) / "the second Sunday", "the last Friday".
function monthWeekText(week, weekday) {
    var nth = week === -1 ? qsTr("最后一个") : [qsTr("第一个"), qsTr("第二个"), qsTr("第三个"), qsTr("第四个"),
                                                 qsTr("第五个")][week - 1]
    return qsTr("%1%2", "n-th, weekday").arg(nth).arg(repeatWeekday(weekday))
}

// The one line that says a repeat: "每 2 周的周一、周三", "每月第二个周日",
// "每 3 个月的最后一天". weekdays (ISO, ascending) for a weekly repeat;
// monthWeek 1..5 or -1 and lastDay for a monthly one, of the start's
// monthDay and weekday.
function repeatSummary(kind, interval, weekdays, monthWeek, lastDay, monthDay, weekday) {
    if (kind < 1 || kind > 4)
        return repeatText(kind)
    var every = repeatEvery(kind, interval)
    if (kind === 2) {
        var days = weekdays.length > 0 ? weekdays : weekday > 0 ? [weekday] : []
        if (days.length === 0)
            return every
        var what = days.join("") === "12345" ? qsTr("工作日")
                 : listText(days.map(function(d) { return repeatWeekday(d) }))
        if (days.join("") === "12345" && interval === 1)
            return qsTr("每个工作日")
        return qsTr("%1的%2", "every so many weeks, on which days").arg(every).arg(what)
    }
    if (kind === 3) {
        if (!lastDay && monthWeek === 0) {
            if (monthDay <= 0)
                return every
            return interval === 1 ? qsTr("每月 %1 日").arg(monthDay)
                                  : qsTr("%1的 %2 日", "every so many months, on which day").arg(every).arg(monthDay)
        }
        var part = lastDay ? qsTr("最后一天") : monthWeekText(monthWeek, weekday)
        return interval === 1 ? qsTr("每月%1", "monthly, on which day").arg(part)
                              : qsTr("%1的%2", "every so many months, on which day").arg(every).arg(part)
    }
    return every
}

// The repeat of a day-list row: its form's summary (mRepeatForms.formOf) on
// the occurrence's day iso, the kind's name for a plain form.
function formSummary(kind, form, iso) {
    var p = parseIso(iso)
    if (!form || !p || (form.interval === 1 && form.weekdays.length <= 1 && form.monthWeek === 0 && !form.lastDay))
        return repeatText(kind)
    var weekday = (new Date(Date.UTC(p.year, p.month - 1, p.day)).getUTCDay() + 6) % 7 + 1
    if (form.monthWeek !== 0 && form.weekdays.length === 1)
        weekday = form.weekdays[0]
    return repeatSummary(kind, form.interval, kind === 2 ? form.weekdays : [], form.monthWeek, form.lastDay, p.day,
                         weekday)
}
