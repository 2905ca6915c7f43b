.pragma library
.import "Dates.js" as Dates

// What the device says when an alert page opens: the pages' own texts, with
// times and dates in the words a listener expects ("明天上午九点开始",
// "tomorrow at 9 am"), never digits read one by one. `language` is the
// pages' language, "zh_CN" or "en": the number words follow it.

var zhDigits = ["零", "一", "二", "三", "四", "五", "六", "七", "八", "九"] // untranslated: the Chinese voice's own number words

// 0..99 in Chinese words; `counting` says 两 for a lone 2 (两点, 两条).
function zhNumber(n, counting) {
    if (n === 2 && counting)
        return "两" // untranslated: the Chinese voice's own number word
    if (n < 10)
        return zhDigits[n]
    var tens = Math.floor(n / 10), ones = n % 10
    var head = tens === 1 ? "十" : zhDigits[tens] + "十" // untranslated: the Chinese voice's own number word
    return ones === 0 ? head : head + zhDigits[ones]
}

// "二〇二五" of 2025, as a Chinese year is read.
function zhYear(y) {
    var digits = String(y), out = ""
    for (var i = 0; i < digits.length; ++i)
        out += digits.charAt(i) === "0" ? "〇" : zhDigits[parseInt(digits.charAt(i), 10)] // untranslated: the year's own digits
    return out
}

function number(n, language, counting) {
    return language === "en" ? String(n) : zhNumber(n, counting)
}

// The time of day of hour 0..23 and minute 0..59.
function clockWords(hour, minute, language) {
    var h12 = hour % 12
    var hourWord = language === "en" ? String(h12 === 0 ? 12 : h12)
                                     : zhNumber(hour === 12 ? 12 : h12, true)
    var time
    if (minute === 0)
        time = qsTr("%1点", "spoken time: the hour on the hour").arg(hourWord)
    else if (minute === 30)
        time = qsTr("%1点半", "spoken time: half past the hour").arg(hourWord)
    else if (minute < 10)
        time = qsTr("%1点零%2分", "spoken time: hour, minute below ten").arg(hourWord).arg(number(minute, language))
    else
        time = qsTr("%1点%2分", "spoken time: hour, minute").arg(hourWord).arg(number(minute, language))
    if (hour < 5)
        return qsTr("凌晨%1", "spoken time: 0 to 5 o'clock").arg(time)
    if (hour < 9)
        return qsTr("早上%1", "spoken time: 5 to 9 o'clock").arg(time)
    if (hour < 12)
        return qsTr("上午%1", "spoken time: 9 to 12 o'clock").arg(time)
    if (hour < 13)
        return qsTr("中午%1", "spoken time: 12 to 13 o'clock").arg(time)
    if (hour < 18)
        return qsTr("下午%1", "spoken time: 13 to 18 o'clock").arg(time)
    return qsTr("晚上%1", "spoken time: 18 to 24 o'clock").arg(time)
}

function monthWord(month, language) {
    return language === "en" ? Qt.locale("en_GB").standaloneMonthName(month - 1)
                             : zhNumber(month, false)
}

// The day "yyyy-MM-dd" seen from today: 今天, 明天, "三月十七号星期日".
function dayWords(isoDate, todayIso, language) {
    var p = Dates.parseIso(isoDate)
    if (!p)
        return ""
    var ahead = Dates.daysBetween(todayIso, isoDate)
    if (ahead === 0)
        return qsTr("今天", "spoken day")
    if (ahead === 1)
        return qsTr("明天", "spoken day")
    if (ahead === -1)
        return qsTr("昨天", "spoken day")
    var weekday = Dates.weekdayOfIso(isoDate)
    if (isoDate.substr(0, 4) === todayIso.substr(0, 4))
        return qsTr("%1月%2号%3", "spoken date: month, day, weekday")
                .arg(monthWord(p.month, language)).arg(number(p.day, language, false)).arg(weekday)
    return qsTr("%4年%1月%2号%3", "spoken date: month, day, weekday, year")
            .arg(monthWord(p.month, language)).arg(number(p.day, language, false)).arg(weekday)
            .arg(language === "en" ? String(p.year) : zhYear(p.year))
}

function momentWords(isoDate, hour, minute, todayIso, language) {
    return qsTr("%1%2", "spoken moment: day, then time of day")
            .arg(dayWords(isoDate, todayIso, language)).arg(clockWords(hour, minute, language))
}

// One alert entry of the alert page: {title, date, start, late, dueMoment,
// allDay, lunarDate}. A late one says when it was due; a lunar repeat adds
// its lunar date in Chinese, where the calendar names it.
function entrySentence(row, todayIso, language) {
    var text
    if (row.late && Dates.isDate(row.dueMoment)) {
        var due = row.dueMoment
        text = qsTr("错过的提醒：%1，%2").arg(row.title)
                .arg(momentWords(Dates.isoOfMoment(due), due.getHours(), due.getMinutes(), todayIso, language))
    } else if (row.allDay) {
        text = qsTr("提醒：%1，%2全天").arg(row.title).arg(dayWords(row.date, todayIso, language))
    } else {
        var t = Dates.parseTime(row.start)
        if (!t)
            return qsTr("提醒：%1").arg(row.title)
        text = qsTr("提醒：%1，%2开始").arg(row.title).arg(momentWords(row.date, t.hour, t.minute, todayIso, language))
    }
    if (language !== "en" && row.lunarDate)
        text += "，农历" + row.lunarDate // untranslated: the lunar date is the calendar's own words
    return text
}

// At most three entries, each in turn, then how many more there are.
var spokenAtMost = 3

function sentences(rows, todayIso, language) {
    var parts = []
    for (var i = 0; i < rows.length && i < spokenAtMost; ++i)
        parts.push(entrySentence(rows[i], todayIso, language))
    if (rows.length > spokenAtMost)
        parts.push(qsTr("还有%1条提醒", "spoken: how many more alerts")
                   .arg(number(rows.length - spokenAtMost, language, true)))
    return parts.join(qsTr("。", "spoken: between two sentences"))
}
