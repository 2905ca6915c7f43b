.pragma library

// A QDate reaches JavaScript as a Date at UTC midnight, which local getters
// read as the day before west of UTC; and handed back as it is, it comes back
// as that day before. So dates from the library are read with the UTC
// getters and given back as "yyyy-MM-dd" text, which Qt turns into the same
// QDate in every time zone. Date-times (QDateTime) are real moments and are
// read with the local getters.

var weekdayNames = ["日", "一", "二", "三", "四", "五", "六"]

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
    return d.getUTCFullYear() + "年" + (d.getUTCMonth() + 1) + "月" + d.getUTCDate() + "日 星期"
            + weekdayNames[d.getUTCDay()]
}

function monthText(d) {
    return isDate(d) ? d.getUTCFullYear() + "年" + (d.getUTCMonth() + 1) + "月" : ""
}

// Date and time of day of a date-time (QDateTime), in local time.
function isoOfMoment(t) {
    return isDate(t) ? t.getFullYear() + "-" + pad(t.getMonth() + 1) + "-" + pad(t.getDate()) : ""
}

function timeOfMoment(t) {
    return isDate(t) ? pad(t.getHours()) + ":" + pad(t.getMinutes()) : ""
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
    return isNaN(ms) ? "" : "星期" + weekdayNames[new Date(ms).getUTCDay()]
}

// "3月15日 星期五" of "yyyy-MM-dd".
function dayText(text) {
    var p = parseIso(text)
    return p ? p.month + "月" + p.day + "日 " + weekdayOfIso(text) : ""
}

// "3月17日" of "yyyy-MM-dd".
function shortDayText(text) {
    var p = parseIso(text)
    return p ? p.month + "月" + p.day + "日" : ""
}

// Whole days from a to b, both "yyyy-MM-dd".
function daysBetween(a, b) {
    return Math.round((utcOfIso(b) - utcOfIso(a)) / 86400000)
}

// "2024年3月15日" of "yyyy-MM-dd".
function fullDayText(text) {
    var p = parseIso(text)
    return p ? p.year + "年" + p.month + "月" + p.day + "日" : ""
}

// The alert lead as the event page offers it.
function leadText(mins) {
    if (mins >= 1440 && mins % 1440 === 0)
        return "提前" + (mins / 1440) + "天"
    if (mins >= 60 && mins % 60 === 0)
        return "提前" + (mins / 60) + "小时"
    return "提前" + mins + "分钟"
}

// By the repeat digit of CEvent.saveEvent; 5 and 6 go by the lunar calendar.
var repeatNames = ["不重复", "每天", "每周", "每月", "每年", "农历每月", "农历每年"]

function repeatText(kind) {
    return kind >= 0 && kind < repeatNames.length ? repeatNames[kind] : ""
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
    var shortMonth = dayName === "三十" ? "，小月在廿九" : ""
    if (kind === 5)
        return "将于每月农历" + dayName + "重复" + shortMonth
    if (monthName.charAt(0) === "闰")
        return "将于每年农历" + lunarDate + "重复，无" + monthName + "之年在" + monthName.slice(1) + dayName
               + shortMonth
    return "将于每年农历" + lunarDate + "重复" + shortMonth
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
