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
