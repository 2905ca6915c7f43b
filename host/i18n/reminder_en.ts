<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AlertAnswers</name>
    <message numerus="yes">
        <source>全部稍后 %n 分钟</source>
        <translation>
            <numerusform>Snooze all %n minute</numerusform>
            <numerusform>Snooze all %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>稍后提醒 %n 分钟</source>
        <translation>
            <numerusform>Snooze %n minute</numerusform>
            <numerusform>Snooze %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>全部知道了</source>
        <translation>All OK</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AlertList</name>
    <message>
        <source>错过 — 应在 %1 提醒</source>
        <translation>missed — due %1</translation>
    </message>
</context>
<context>
    <name>AlertPage</name>
    <message>
        <source>提醒（%1）</source>
        <translation>Reminders (%1)</translation>
    </message>
    <message>
        <source>♪ 提醒音</source>
        <translation>♪ Chime</translation>
    </message>
</context>
<context>
    <name>AllDaySwitch</name>
    <message>
        <source>全天</source>
        <translation>All day</translation>
    </message>
</context>
<context>
    <name>CIcsBounds</name>
    <message>
        <source>“%1”改过的单次太多（超过 %2 个）</source>
        <translation>“%1” has too many changed occurrences (more than %2)</translation>
    </message>
    <message>
        <source>“%1”的重复规则 %2 展开要走 %3 步（上限 %4）</source>
        <translation>The repeat rule %2 of “%1” takes %3 steps to expand (the limit is %4)</translation>
    </message>
    <message>
        <source>时区 %1 的规则 %2 展开要走 %3 步（上限 %4）</source>
        <translation>The rule %2 of the time zone %1 takes %3 steps to expand (the limit is %4)</translation>
    </message>
    <message>
        <source>时区的变化太多：展开会有 %1 个以上（上限 %2）</source>
        <translation>Too many time zone changes: expanding gives more than %1 (the limit is %2)</translation>
    </message>
    <message>
        <source>文件里的重复规则合起来展开要走 %1 步（上限 %2）</source>
        <translation>The repeat rules of the file together take %1 steps to expand (the limit is %2)</translation>
    </message>
</context>
<context>
    <name>CIcsExporter</name>
    <message>
        <source>读不出提醒，没有导出</source>
        <translation>Could not read the reminders; nothing exported</translation>
    </message>
    <message>
        <source>存储的开始时间或重复种类无效</source>
        <translation>Invalid stored start time or repeat kind</translation>
    </message>
    <message>
        <source>读不出重复的改动，没有导出</source>
        <translation>Could not read the series changes; nothing exported</translation>
    </message>
    <message numerus="yes">
        <source>导出了 %n 条提醒</source>
        <translation>
            <numerusform>Exported %n reminder</numerusform>
            <numerusform>Exported %n reminders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，%n 条无效的没有导出</source>
        <translation>
            <numerusform>, %n invalid one not exported</numerusform>
            <numerusform>, %n invalid ones not exported</numerusform>
        </translation>
    </message>
    <message>
        <source>（UID 没能存下，下次导出会换新的 UID）</source>
        <translation> (UIDs not saved: the next export gets new UIDs)</translation>
    </message>
    <message>
        <source>不认识的导出形式“%1”（只有 dates 和 rule），没有导出</source>
        <translation>Unknown export form “%1” (only dates and rule); nothing exported</translation>
    </message>
</context>
<context>
    <name>CIcsImportJob</name>
    <message>
        <source>正在导入另一个文件，请等它结束</source>
        <translation>Another file is being imported; wait until it has finished</translation>
    </message>
    <message>
        <source>导入已取消，没有导入任何提醒</source>
        <translation>Import cancelled; no reminder was imported</translation>
    </message>
</context>
<context>
    <name>CIcsImporter</name>
    <message>
        <source>文件是空的</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>不是文本文件，不是 iCalendar</source>
        <translation>Not a text file, so not iCalendar</translation>
    </message>
    <message>
        <source>不是 UTF-8 文本，不是 iCalendar</source>
        <translation>Not UTF-8 text, so not iCalendar</translation>
    </message>
    <message>
        <source>文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了</source>
        <translation>The file is incomplete (it does not end with END:VCALENDAR); it may be cut off</translation>
    </message>
    <message>
        <source>不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）</source>
        <translation>Not an iCalendar file (it does not start with BEGIN:VCALENDAR)</translation>
    </message>
    <message>
        <source>第 %1 行太长（%2 字节），不像 iCalendar</source>
        <translation>Line %1 is too long for iCalendar (%2 bytes)</translation>
    </message>
    <message>
        <source>第 %1 行所在的属性太长，不像 iCalendar</source>
        <translation>The property at line %1 is too long for iCalendar</translation>
    </message>
    <message>
        <source>第 %1 行在日历之外</source>
        <translation>Line %1 is outside the calendar</translation>
    </message>
    <message>
        <source>第 %1 行的 BEGIN 没有名字</source>
        <translation>The BEGIN at line %1 has no name</translation>
    </message>
    <message>
        <source>第 %1 行：组件嵌套太深</source>
        <translation>Line %1: components nested too deep</translation>
    </message>
    <message>
        <source>组件太多（超过 %1 个）</source>
        <translation>Too many components (over %1)</translation>
    </message>
    <message>
        <source>第 %1 行：%2 在日历之外</source>
        <translation>Line %1: %2 is outside the calendar</translation>
    </message>
    <message>
        <source>第 %1 行：END:%2 与前面的 BEGIN 不配对</source>
        <translation>Line %1: END:%2 does not match the BEGIN before it</translation>
    </message>
    <message>
        <source>第 %1 行不是“名字:值”的形式</source>
        <translation>Line %1 is not of the form “name:value”</translation>
    </message>
    <message>
        <source>文件不完整（缺 END:%1），可能被截断了</source>
        <translation>The file is incomplete (END:%1 is missing); it may be cut off</translation>
    </message>
    <message>
        <source>libical 读不出这个文件</source>
        <translation>libical cannot read this file</translation>
    </message>
    <message>
        <source>不是事件（%1），本机只保存事件</source>
        <translation>Not an event (%1); this device keeps events only</translation>
    </message>
    <message>
        <source>改过的这一次找不到它所属的重复（同一 UID、那一天）</source>
        <translation>A changed occurrence without its series (same UID, that day)</translation>
    </message>
    <message>
        <source>取消的这一次就是整个事件，没有导入</source>
        <translation>The cancelled occurrence is the whole event; not imported</translation>
    </message>
    <message>
        <source>打不开文件 %1</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>文件太大（%1 字节，最多 %2），没有导入</source>
        <translation>The file is too large (%1 bytes, at most %2); nothing imported</translation>
    </message>
    <message>
        <source>文件太大，没有导入</source>
        <translation>The file is too large; nothing imported</translation>
    </message>
    <message>
        <source>数据库忙或不能写，没有导入</source>
        <translation>The database is busy or cannot be written; nothing imported</translation>
    </message>
    <message>
        <source>数据库不能写，没有导入</source>
        <translation>The database cannot be written; nothing imported</translation>
    </message>
    <message>
        <source>读不出已有的提醒，没有导入</source>
        <translation>Could not read the stored reminders; nothing imported</translation>
    </message>
    <message>
        <source>已经有这个提醒（同一 UID，或同样的标题和开始时间）</source>
        <translation>Already here (same UID, or same title and start)</translation>
    </message>
    <message numerus="yes">
        <source>其中 %n 个已经有了</source>
        <translation>
            <numerusform>%n of them already here</numerusform>
            <numerusform>%n of them already here</numerusform>
        </translation>
    </message>
    <message>
        <source>导入后会超过 %1 条提醒（已有 %2 条，要加 %3 条），没有导入任何提醒</source>
        <translation>That would be over %1 reminders (%2 stored, %3 to add); nothing imported</translation>
    </message>
    <message>
        <source>写入数据库失败，没有导入任何提醒</source>
        <translation>Writing to the database failed; nothing imported</translation>
    </message>
    <message numerus="yes">
        <source>文件里有 %n 个事件</source>
        <translation>
            <numerusform>The file has %n event</numerusform>
            <numerusform>The file has %n events</numerusform>
        </translation>
    </message>
    <message>
        <source>：%1 个照原样，%2 个有变通，%3 个没有导入；</source>
        <translation>: %1 as they are, %2 adapted, %3 not imported; </translation>
    </message>
    <message numerus="yes">
        <source>添加了 %n 条提醒</source>
        <translation>
            <numerusform>%n reminder added</numerusform>
            <numerusform>%n reminders added</numerusform>
        </translation>
    </message>
    <message>
        <source>；</source>
        <comment>between two reasons</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>导入已取消</source>
        <translation>Import cancelled</translation>
    </message>
    <message>
        <source>标题超过 %1 个字或备注超过 %2 个字，多出的部分没有导入</source>
        <translation>Title longer than %1 characters or note longer than %2: the rest was not imported</translation>
    </message>
    <message>
        <source>时区定义里的 %1 “%2”不是有效的时差</source>
        <translation>%1 “%2” in the time zone&apos;s definition is no valid UTC offset</translation>
    </message>
    <message>
        <source>时区“%1”的定义有读不出的部分</source>
        <translation>Part of the definition of time zone “%1” cannot be read</translation>
    </message>
    <message>
        <source>UID 与文件里前面的“%1”（%2）相同，同一个 UID 只导入一次</source>
        <translation>Its UID is the one of “%1” (%2) earlier in the file; a UID is imported once</translation>
    </message>
    <message>
        <source>%1，没有导入任何提醒</source>
        <comment>why the file is refused</comment>
        <translation>%1; no reminder was imported</translation>
    </message>
    <message>
        <source>它所属的重复没有添加（已经有了或没有导入），这一次的改动也没有添加</source>
        <translation>Its series was not added (already there or not imported), so this change was not added either</translation>
    </message>
</context>
<context>
    <name>CIcsMapping</name>
    <message>
        <source>单独改过的一次重复（RECURRENCE-ID）要和它的重复一起导入</source>
        <translation>A changed occurrence (RECURRENCE-ID) is imported with its series only</translation>
    </message>
    <message>
        <source>事件已取消</source>
        <translation>The event is cancelled</translation>
    </message>
    <message>
        <source>没有开始时间（DTSTART）</source>
        <translation>No start time (DTSTART)</translation>
    </message>
    <message>
        <source>开始时间无效</source>
        <translation>Invalid start time</translation>
    </message>
    <message>
        <source>开始时间的秒数舍去了</source>
        <translation>Seconds of the start dropped</translation>
    </message>
    <message>
        <source>结束早于开始，按开始时间保存</source>
        <translation>Ends before it starts; saved as ending at the start</translation>
    </message>
    <message>
        <source>地点：</source>
        <translation>Location: </translation>
    </message>
    <message>
        <source>地点写进了内容</source>
        <translation>Location put into the notes</translation>
    </message>
    <message>
        <source>不提醒暂时不能保存，改为准时提醒</source>
        <translation>No alert cannot be stored yet; alerts at the start instead</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 个提醒，只保留了最早的一个（提前 %1 分钟）</source>
        <translation>
            <numerusform>%n alert; only the earliest kept (%1 min before)</numerusform>
            <numerusform>%n alerts; only the earliest kept (%1 min before)</numerusform>
        </translation>
    </message>
    <message>
        <source>提醒时间不在开始之前的整分钟上，改为提前 %1 分钟</source>
        <translation>Alert not whole minutes before the start; set to %1 min before</translation>
    </message>
    <message>
        <source>有几条重复规则，只用了第一条</source>
        <translation>Several repeat rules; only the first used</translation>
    </message>
    <message>
        <source>重复规则 %1 本机存不下，只保存了第一次</source>
        <translation>This device cannot hold the repeat rule %1; only the first time saved</translation>
    </message>
    <message>
        <source>农历重复的开始 %1 不在 1901-12-19 到 2079-02-01 之间</source>
        <translation>The lunar repeat starts %1, outside 1901-12-19 to 2079-02-01</translation>
    </message>
    <message>
        <source>缺这一天（闰月、三十）的年月本机提前到平月或二十九，不像 SKIP=%1 那样</source>
        <translation>In years without this day (leap month, 30th) this device moves it to the plain month or the 29th, not as SKIP=%1</translation>
    </message>
    <message>
        <source>农历规则与开始日不符，只保存了第一次</source>
        <translation>The lunar rule does not fit the start day; only the first time saved</translation>
    </message>
    <message>
        <source>本机没有 %1 历法的重复</source>
        <translation>This device has no repeats in the %1 calendar</translation>
    </message>
    <message>
        <source>另加的日期（RDATE）%1 保存为单独的提醒</source>
        <translation>Extra date (RDATE) %1 saved as a reminder of its own</translation>
    </message>
    <message>
        <source>另加的日期（RDATE）无法读出，没有保存</source>
        <translation>Unreadable extra date (RDATE) not saved</translation>
    </message>
    <message>
        <source>另加的日期太多</source>
        <translation>Too many extra dates</translation>
    </message>
    <message>
        <source>跳过的日期（EXDATE）无法读出，没有保存</source>
        <translation>Unreadable skipped date (EXDATE) not saved</translation>
    </message>
    <message>
        <source>没有重复，跳过的日期和结束也就不用了</source>
        <translation>No repeat, so the skipped dates and the end are not used</translation>
    </message>
    <message>
        <source>没有 RECURRENCE-ID</source>
        <translation>No RECURRENCE-ID</translation>
    </message>
    <message>
        <source>改过的那一次（RECURRENCE-ID）日期无效</source>
        <translation>Invalid date of the changed occurrence (RECURRENCE-ID)</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between two reasons</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>提醒</source>
        <comment>the alarm text of an untitled event</comment>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>它所属的重复不在文件里，这一次作为单独的提醒导入</source>
        <translation>Its series is not in the file; this occurrence was imported as a reminder of its own</translation>
    </message>
    <message>
        <source>%1 没有值</source>
        <translation>%1 has no value</translation>
    </message>
    <message>
        <source>%1 的值“%2”读不出</source>
        <translation>The value “%2” of %1 cannot be read</translation>
    </message>
    <message>
        <source>%1 的时区“%2”本机不认识，按本机时间读</source>
        <translation>The time zone “%2” of %1 is unknown here; read as the device&apos;s time</translation>
    </message>
    <message>
        <source>有几个 DTSTART，用了第一个</source>
        <translation>There are several DTSTARTs; the first was used</translation>
    </message>
    <message>
        <source>开始时间早于 1900 年，换成本机时间会差几分钟</source>
        <translation>The start is before 1900, where converting it to the device&apos;s time would move it by minutes</translation>
    </message>
    <message>
        <source>DURATION 是负的（%1），结束会早于开始</source>
        <translation>DURATION is negative (%1): the end would be before the start</translation>
    </message>
    <message numerus="yes">
        <source>重复规则 %1 拆成了 %n 个提醒（%2）</source>
        <translation>
            <numerusform>Repeat rule %1 split into %n reminder (%2)</numerusform>
            <numerusform>Repeat rule %1 split into %n reminders (%2)</numerusform>
        </translation>
    </message>
    <message>
        <source>RANGE=THISANDFUTURE：只改了 %1 这一次，以后的各次没有改</source>
        <translation>RANGE=THISANDFUTURE: only the occurrence of %1 was changed, not the following ones</translation>
    </message>
</context>
<context>
    <name>CIcsNewFile</name>
    <message>
        <source>存储空间已满，没有导出（%1）</source>
        <translation>The storage is full; nothing was exported (%1)</translation>
    </message>
    <message>
        <source>存储是只读的（U 盘有写保护？），没有导出（%1）</source>
        <translation>The storage is read-only (is the USB stick write-protected?); nothing was exported (%1)</translation>
    </message>
    <message>
        <source>没有写入权限，没有导出（%1）</source>
        <translation>No permission to write; nothing was exported (%1)</translation>
    </message>
    <message>
        <source>%1 不是文件夹（或者是一个链接），没有导出</source>
        <translation>%1 is not a folder (or is a link); nothing was exported</translation>
    </message>
    <message>
        <source>写不了文件 %1，没有导出</source>
        <translation>Cannot write the file %1; nothing exported</translation>
    </message>
    <message>
        <source>文件名无效，没有导出</source>
        <translation>Invalid file name; nothing was exported</translation>
    </message>
    <message>
        <source>%1 里同名的文件太多，没有导出</source>
        <translation>Too many files of that name in %1; nothing was exported</translation>
    </message>
</context>
<context>
    <name>CIcsReport</name>
    <message>
        <source>已导出：</source>
        <translation>Exported:</translation>
    </message>
    <message>
        <source>已导入：</source>
        <translation>Imported:</translation>
    </message>
    <message>
        <source>有变通：</source>
        <translation>Adapted:</translation>
    </message>
    <message>
        <source>没有导出：</source>
        <translation>Not exported:</translation>
    </message>
    <message>
        <source>没有导入：</source>
        <translation>Not imported:</translation>
    </message>
</context>
<context>
    <name>CIcsRuleSplit</name>
    <message numerus="yes">
        <source>%n 个一次性</source>
        <translation>
            <numerusform>%n one-time</numerusform>
            <numerusform>%n one-time</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个每天重复</source>
        <translation>
            <numerusform>%n daily</numerusform>
            <numerusform>%n daily</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个每周重复</source>
        <translation>
            <numerusform>%n weekly</numerusform>
            <numerusform>%n weekly</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个每月重复</source>
        <translation>
            <numerusform>%n monthly</numerusform>
            <numerusform>%n monthly</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个每年重复</source>
        <translation>
            <numerusform>%n yearly</numerusform>
            <numerusform>%n yearly</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <comment>between two kinds</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>拆开的重复不能按次数（COUNT）结束，改为一直重复</source>
        <translation>A split repeat cannot end after a count (COUNT); it repeats forever instead</translation>
    </message>
    <message>
        <source>来源时区的夏令时改变本机的时刻：按它的变化分段保存，到 %1 为止每次都在原来的时刻；以后的各次都按 %2，来源时区改时间的期间差 %3 分钟</source>
        <translation>Daylight saving time of the source time zone moves the time here: stored in parts at its changes, every occurrence is at its own time until %1; later ones are all at %2, %3 minutes off while the source zone has changed its clocks</translation>
    </message>
    <message>
        <source>来源时区的夏令时改变本机的时刻：本机按 %1 重复，到 %2 为止的 %3 次里有 %4 次差 %5 分钟</source>
        <translation>Daylight saving time of the source time zone moves the time here: this device repeats at %1; of the %3 occurrences until %2, %4 are %5 minutes off</translation>
    </message>
</context>
<context>
    <name>CIcsTime</name>
    <message>
        <source>时区“%1”按 %2 读</source>
        <translation>Time zone “%1” read as %2</translation>
    </message>
</context>
<context>
    <name>CIcsTransfer</name>
    <message>
        <source>不能导出到这个文件夹</source>
        <translation>Cannot export to this folder</translation>
    </message>
    <message>
        <source>只能导入所给文件夹里的 .ics 文件</source>
        <translation>Only .ics files in the offered folders can be imported</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>年</source>
        <comment>wheel suffix of a year</comment>
        <translation> </translation>
    </message>
    <message>
        <source>月</source>
        <comment>wheel suffix of a month</comment>
        <translation> </translation>
    </message>
    <message>
        <source>日</source>
        <comment>wheel suffix of a day</comment>
        <translation> </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>公历</source>
        <translation>Gregorian</translation>
    </message>
    <message>
        <source>农历</source>
        <translation>Lunar</translation>
    </message>
    <message>
        <source>5 分钟一格</source>
        <translation>5 min steps</translation>
    </message>
    <message>
        <source>每分钟</source>
        <translation>Every minute</translation>
    </message>
</context>
<context>
    <name>Dates</name>
    <message>
        <source>日</source>
        <comment>weekday, short</comment>
        <translation>Sun</translation>
    </message>
    <message>
        <source>一</source>
        <comment>weekday, short</comment>
        <translation>Mon</translation>
    </message>
    <message>
        <source>二</source>
        <comment>weekday, short</comment>
        <translation>Tue</translation>
    </message>
    <message>
        <source>三</source>
        <comment>weekday, short</comment>
        <translation>Wed</translation>
    </message>
    <message>
        <source>四</source>
        <comment>weekday, short</comment>
        <translation>Thu</translation>
    </message>
    <message>
        <source>五</source>
        <comment>weekday, short</comment>
        <translation>Fri</translation>
    </message>
    <message>
        <source>六</source>
        <comment>weekday, short</comment>
        <translation>Sat</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>1月</source>
        <translation>January</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>February</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>March</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>April</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>June</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>July</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>August</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>September</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>October</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>November</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>December</translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, weekday</comment>
        <translation>%4, %3 %2 %1</translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, weekday</comment>
        <translation>%3, %2 %1</translation>
    </message>
    <message>
        <source>%1年%2%3日</source>
        <comment>year, month name, day</comment>
        <translation>%3 %2 %1</translation>
    </message>
    <message>
        <source>昨天 %1</source>
        <translation>yesterday %1</translation>
    </message>
    <message>
        <source>明天 %1</source>
        <translation>tomorrow %1</translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, time</comment>
        <translation>%2 %1 %3</translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, time</comment>
        <translation>%3 %2 %1 %4</translation>
    </message>
    <message>
        <source>准时</source>
        <translation>at the start</translation>
    </message>
    <message>
        <source>不提醒</source>
        <translation>no alert</translation>
    </message>
    <message numerus="yes">
        <source>提前%n天</source>
        <translation>
            <numerusform>%n day before</numerusform>
            <numerusform>%n days before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <translation>
            <numerusform>%n hour before</numerusform>
            <numerusform>%n hours before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <translation>
            <numerusform>%n min before</numerusform>
            <numerusform>%n min before</numerusform>
        </translation>
    </message>
    <message>
        <source>不重复</source>
        <translation>Once</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>每周</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>每月</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>每年</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>农历每月</source>
        <translation>Lunar monthly</translation>
    </message>
    <message>
        <source>农历每年</source>
        <translation>Lunar yearly</translation>
    </message>
    <message>
        <source>，小月在廿九</source>
        <translation>, on the 29th in a short month</translation>
    </message>
    <message>
        <source>将于每月农历%1重复</source>
        <translation>Repeats on lunar day %1 of every month</translation>
    </message>
    <message>
        <source>将于每年农历%1重复，无%2之年在%3</source>
        <translation>Repeats every lunar year on %1; in years without %2, on %3</translation>
    </message>
    <message>
        <source>将于每年农历%1重复</source>
        <translation>Repeats every lunar year on %1</translation>
    </message>
    <message>
        <source>准时</source>
        <comment>lead choice</comment>
        <translation>On time</translation>
    </message>
    <message>
        <source>不提醒</source>
        <comment>lead choice</comment>
        <translation>None</translation>
    </message>
    <message numerus="yes">
        <source>提前%n天</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%2日</source>
        <comment>month name, day</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>周一</source>
        <comment>weekday in a repeat</comment>
        <translation>Monday</translation>
    </message>
    <message>
        <source>周二</source>
        <comment>weekday in a repeat</comment>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>周三</source>
        <comment>weekday in a repeat</comment>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>周四</source>
        <comment>weekday in a repeat</comment>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>周五</source>
        <comment>weekday in a repeat</comment>
        <translation>Friday</translation>
    </message>
    <message>
        <source>周六</source>
        <comment>weekday in a repeat</comment>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>周日</source>
        <comment>weekday in a repeat</comment>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>、</source>
        <comment>before the last item of a list</comment>
        <translation> and </translation>
    </message>
    <message>
        <source>每 %1 天</source>
        <translation>Every %1 days</translation>
    </message>
    <message>
        <source>每 %1 周</source>
        <translation>Every %1 weeks</translation>
    </message>
    <message>
        <source>每 %1 个月</source>
        <translation>Every %1 months</translation>
    </message>
    <message>
        <source>每 %1 年</source>
        <translation>Every %1 years</translation>
    </message>
    <message>
        <source>%1 日</source>
        <comment>day of a month</comment>
        <translation>day %1</translation>
    </message>
    <message>
        <source>最后一个</source>
        <translation>the last</translation>
    </message>
    <message>
        <source>第一个</source>
        <translation>the first</translation>
    </message>
    <message>
        <source>第二个</source>
        <translation>the second</translation>
    </message>
    <message>
        <source>第三个</source>
        <translation>the third</translation>
    </message>
    <message>
        <source>第四个</source>
        <translation>the fourth</translation>
    </message>
    <message>
        <source>第五个</source>
        <translation>the fifth</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>n-th, weekday</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>weekdays</translation>
    </message>
    <message>
        <source>每个工作日</source>
        <translation>Every weekday</translation>
    </message>
    <message>
        <source>%1的%2</source>
        <comment>every so many weeks, on which days</comment>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>最后一天</source>
        <translation>the last day</translation>
    </message>
    <message>
        <source>每月%1</source>
        <comment>monthly, on which day</comment>
        <translation>Monthly on %1</translation>
    </message>
    <message>
        <source>%1的%2</source>
        <comment>every so many months, on which day</comment>
        <translation>%1 on %2</translation>
    </message>
    <message>
        <source>每月 %1 日</source>
        <translation>Monthly on day %1</translation>
    </message>
    <message>
        <source>%1的 %2 日</source>
        <comment>every so many months, on which day</comment>
        <translation>%1 on day %2</translation>
    </message>
</context>
<context>
    <name>DayEventList</name>
    <message>
        <source>全天</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>前一天 09:00</source>
        <translation>day before 09:00</translation>
    </message>
    <message>
        <source>当天 09:00</source>
        <translation>same day 09:00</translation>
    </message>
    <message>
        <source>已错过</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>这一天没有事件</source>
        <translation>No events on this day</translation>
    </message>
    <message>
        <source>持续 · 至%1</source>
        <translation>continues · until %1</translation>
    </message>
    <message>
        <source>至%1</source>
        <translation>until %1</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>这个事件已经不在了</source>
        <translation>This event is gone</translation>
    </message>
    <message>
        <source>保存失败，事件没有改动</source>
        <translation>Not saved: the event is unchanged</translation>
    </message>
    <message>
        <source>已有同一标题、同一开始时间的事件</source>
        <translation>An event with this title and start exists</translation>
    </message>
    <message>
        <source>保存失败，事件没有存入</source>
        <translation>Not saved: the event was not stored</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Not deleted</translation>
    </message>
</context>
<context>
    <name>EventDeleteDialog</name>
    <message>
        <source>删除整个重复系列？</source>
        <translation>Delete the whole series?</translation>
    </message>
    <message>
        <source>删除这个事件？</source>
        <translation>Delete this event?</translation>
    </message>
    <message>
        <source>“%1”在所有日期上都会删除。删除后不能恢复。</source>
        <translation>“%1” is deleted on every day. This cannot be undone.</translation>
    </message>
    <message>
        <source>“%1”将被删除。删除后不能恢复。</source>
        <translation>“%1” will be deleted. This cannot be undone.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>EventHeading</name>
    <message>
        <source>新建事件</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>编辑事件</source>
        <translation>Edit event</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>EventPage</name>
    <message>
        <source>开始时间</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>Repeat until</translation>
    </message>
</context>
<context>
    <name>EventTextFields</name>
    <message>
        <source>请输入标题</source>
        <translation>Enter a title</translation>
    </message>
    <message>
        <source>标题最多 %1 个字</source>
        <translation>Max. %1 characters</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>事件标题</source>
        <translation>Event title</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>备注（可不填）</source>
        <translation>Notes (optional)</translation>
    </message>
    <message>
        <source>备注最多 %1 个字</source>
        <translation>Max. %1 characters</translation>
    </message>
</context>
<context>
    <name>EventTimeFields</name>
    <message>
        <source>结束时间早于开始时间</source>
        <translation>Ends before it starts</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>农历%1</source>
        <translation>Lunar %1</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>IcsFolderPanel</name>
    <message>
        <source>本机数据文件夹</source>
        <translation>Device data folder</translation>
    </message>
    <message>
        <source>U 盘 %1</source>
        <translation>USB drive %1</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>没有可用的文件夹：请插入 U 盘</source>
        <translation>No folder available: plug in a USB drive</translation>
    </message>
    <message>
        <source>农历重复写成</source>
        <translation>Write lunar repeats as</translation>
    </message>
    <message>
        <source>日期（给手机等其他日历）</source>
        <translation>Dates (for phones and other calendars)</translation>
    </message>
    <message>
        <source>农历规则（给本机）</source>
        <translation>The lunar rule (for this device)</translation>
    </message>
    <message>
        <source>导出全部提醒到这里</source>
        <translation>Export all reminders here</translation>
    </message>
    <message>
        <source>点一个文件导入：</source>
        <translation>Tap a file to import it:</translation>
    </message>
    <message>
        <source>这里没有 .ics 文件</source>
        <translation>No .ics files here</translation>
    </message>
    <message>
        <source>导入 %1</source>
        <translation>Import %1</translation>
    </message>
</context>
<context>
    <name>IcsImportProgress</name>
    <message>
        <source>正在读取 %1 …</source>
        <translation>Reading %1 …</translation>
    </message>
    <message>
        <source>已读 %1 / %2 个事件</source>
        <translation>%1 of %2 events read</translation>
    </message>
    <message>
        <source>正在打开文件…</source>
        <translation>Opening the file…</translation>
    </message>
    <message>
        <source>读完后一次写入；取消则什么都不写入。</source>
        <translation>Everything is written at once when reading ends; a cancel writes nothing.</translation>
    </message>
    <message>
        <source>取消导入</source>
        <translation>Cancel import</translation>
    </message>
</context>
<context>
    <name>IcsTransfer</name>
    <message>
        <source>已导出</source>
        <translation>Exported</translation>
    </message>
    <message>
        <source>有变通</source>
        <translation>Adapted</translation>
    </message>
    <message>
        <source>没有导出</source>
        <translation>Not exported</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>没有导入</source>
        <translation>Not imported</translation>
    </message>
    <message>
        <source>导入和导出（iCalendar 文件）</source>
        <translation>Import and export (iCalendar files)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>导出：写一个新文件，包括全部提醒。导入：只添加文件里本机还没有的提醒。</source>
        <translation>Export writes a new file with all reminders. Import adds only the reminders of the file that this device does not have yet.</translation>
    </message>
</context>
<context>
    <name>LeadChoices</name>
    <message>
        <source>当天 09:00</source>
        <translation>Same day 09:00</translation>
    </message>
    <message>
        <source>前一天 09:00</source>
        <translation>Day before 09:00</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Alert</translation>
    </message>
</context>
<context>
    <name>LunarDateWheels</name>
    <message>
        <source>年</source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>MissedBanner</name>
    <message numerus="yes">
        <source>%n 条提醒在关机期间错过</source>
        <translation>
            <numerusform>%n reminder was missed while the device was off</numerusform>
            <numerusform>%n reminders were missed while the device was off</numerusform>
        </translation>
    </message>
    <message>
        <source>查看 ›</source>
        <translation>Show ›</translation>
    </message>
</context>
<context>
    <name>MissedList</name>
    <message>
        <source>关机期间错过的提醒</source>
        <translation>Missed while the device was off</translation>
    </message>
    <message>
        <source>应于 %1 提醒</source>
        <translation>due %1</translation>
    </message>
    <message>
        <source>没有错过的提醒</source>
        <translation>Nothing was missed</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MonthHeader</name>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>提醒音</source>
        <translation>Chime</translation>
    </message>
</context>
<context>
    <name>MonthPage</name>
    <message>
        <source>＋ 新建事件</source>
        <translation>＋ New</translation>
    </message>
    <message>
        <source>导出/导入</source>
        <translation>iCalendar</translation>
    </message>
    <message>
        <source>朗读提醒（没有声音设备）</source>
        <translation>Read aloud (no sound)</translation>
    </message>
    <message>
        <source>朗读提醒（没有语音）</source>
        <translation>Read aloud (no voices)</translation>
    </message>
    <message>
        <source>朗读提醒</source>
        <translation>Read reminders aloud</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
</context>
<context>
    <name>ReminderDump</name>
    <message>
        <source>用法：reminder-dump
列出事件数据库里存的每个事件，一行一个。
数据库：%1（REMINDER_DB_PATH 指定别的文件）。
退出状态：0 已列出，1 数据库不存在、打不开或读不出，2 参数有误。
</source>
        <translation>Usage: reminder-dump
Lists every event stored in the event database, one line each.
The database: %1 (REMINDER_DB_PATH names another file).
Exit status: 0 listed, 1 the database is not there or cannot be opened or read, 2 bad arguments.
</translation>
    </message>
    <message>
        <source>reminder-dump：不认识的参数“%1”；见 reminder-dump --help
</source>
        <translation>reminder-dump: unknown argument &quot;%1&quot;; see reminder-dump --help
</translation>
    </message>
    <message>
        <source>reminder-dump：没有事件数据库 %1；%2
</source>
        <translation>reminder-dump: no event database at %1; %2
</translation>
    </message>
    <message>
        <source>reminder-dump：打不开事件数据库 %1；%2
</source>
        <translation>reminder-dump: cannot open the event database %1; %2
</translation>
    </message>
    <message>
        <source>reminder-dump：读不出事件数据库 %1
</source>
        <translation>reminder-dump: cannot read the event database %1
</translation>
    </message>
    <message numerus="yes">
        <source>%1：%n 个事件
</source>
        <translation>
            <numerusform>%1: %n event
</numerusform>
            <numerusform>%1: %n events
</numerusform>
        </translation>
    </message>
    <message>
        <source>重复 %1</source>
        <translation>repeat %1</translation>
    </message>
    <message>
        <source>不提醒</source>
        <translation>no alert</translation>
    </message>
    <message>
        <source>提前 %1 分钟</source>
        <translation>alert %1 min before</translation>
    </message>
    <message>
        <source>已提醒</source>
        <translation>alerted</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>overdue</translation>
    </message>
</context>
<context>
    <name>ReminderIcs</name>
    <message>
        <source>reminder-ics：没有事件数据库 %1；%2
</source>
        <translation>reminder-ics: no event database at %1; %2
</translation>
    </message>
    <message>
        <source>reminder-ics：打不开事件数据库 %1；%2
</source>
        <translation>reminder-ics: cannot open the event database %1; %2
</translation>
    </message>
    <message>
        <source>用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件
export 把事件数据库里的全部提醒写成一个新的 iCalendar 文件；
import 把文件里本机还没有的提醒加进数据库。两者都列出带过去的、有变通的和没有带过去的事件。
文件名已被占用时 export 在名字后加上编号，从不经过链接写入；--force 则替换该文件。
--lunar dates 把农历重复写成今后 30 年的日期，供别的日历使用（默认）；--lunar rule 写成 RRULE:RSCALE=CHINESE，供本机和支持 RFC 7529 的程序。
数据库：%1（REMINDER_DB_PATH 指定别的文件）。
退出状态：0 完成，1 数据库或文件打不开、读不出、写不了，或文件被拒绝（什么都没改），2 参数有误。
</source>
        <translation>Usage: reminder-ics export [--force] [--lunar dates|rule] FILE | reminder-ics import FILE
export writes every reminder of the event database into a new iCalendar file;
import adds the reminders of the file that this device does not have yet. Both list the events carried over as they are, adapted, and not carried over.
When the name is taken, export adds a number to it and never writes through a link; --force replaces the file instead.
--lunar dates writes lunar repeats as their dates for the next 30 years, for other calendars (the default); --lunar rule writes them as RRULE:RSCALE=CHINESE, for these devices and RFC 7529 readers.
The database: %1 (REMINDER_DB_PATH names another file).
Exit status: 0 done, 1 the database or the file cannot be opened, read or written, or the file was refused (nothing changed), 2 bad arguments.
</translation>
    </message>
    <message>
        <source>reminder-ics：用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件；见 reminder-ics --help
</source>
        <translation>reminder-ics: usage: reminder-ics export [--force] [--lunar dates|rule] FILE | reminder-ics import FILE; see reminder-ics --help
</translation>
    </message>
</context>
<context>
    <name>RepeatEnd</name>
    <message>
        <source>至%1</source>
        <translation>Until %1</translation>
    </message>
    <message numerus="yes">
        <source>共%n次</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
    <message>
        <source>永不结束</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>结束重复</source>
        <translation>Repeat ends</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>到某天为止</source>
        <translation>On a day</translation>
    </message>
    <message>
        <source>重复几次</source>
        <translation>After a count</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>RepeatForm</name>
    <message>
        <source>重复方式</source>
        <translation>Repeat pattern</translation>
    </message>
    <message>
        <source>工作日</source>
        <comment>chip: Monday to Friday</comment>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>最后一天</source>
        <translation>the last day</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>开始日（%1）总在其中</source>
        <translation>The start day, %1, is always included</translation>
    </message>
</context>
<context>
    <name>RepeatSection</name>
    <message>
        <source>重复</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>结束重复</source>
        <translation>Repeat ends</translation>
    </message>
</context>
<context>
    <name>SeriesNote</name>
    <message>
        <source>重复系列 · 打开的是%1这一次，系列始于%2</source>
        <translation>Series · opened on %1, the series starts %2</translation>
    </message>
</context>
<context>
    <name>SeriesScopeDialog</name>
    <message>
        <source>删除重复事件</source>
        <translation>Delete a repeating event</translation>
    </message>
    <message>
        <source>修改重复事件</source>
        <translation>Change a repeating event</translation>
    </message>
    <message>
        <source>打开的是%1这一次。</source>
        <translation>You opened the one on %1.</translation>
    </message>
    <message>
        <source>仅此次</source>
        <translation>This one only</translation>
    </message>
    <message>
        <source>此次及以后</source>
        <translation>This and later ones</translation>
    </message>
    <message>
        <source>整个系列</source>
        <translation>The whole series</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SingleAlert</name>
    <message numerus="yes">
        <source>%n 天</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1后开始</source>
        <translation>Starts in %1</translation>
    </message>
    <message>
        <source>已开始 %1</source>
        <translation>Started %1 ago</translation>
    </message>
    <message>
        <source>现在开始</source>
        <translation>Starts now</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>%1点</source>
        <comment>spoken time: the hour on the hour</comment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1点半</source>
        <comment>spoken time: half past the hour</comment>
        <translation>%1:30</translation>
    </message>
    <message>
        <source>%1点零%2分</source>
        <comment>spoken time: hour, minute below ten</comment>
        <translation>%1:0%2</translation>
    </message>
    <message>
        <source>%1点%2分</source>
        <comment>spoken time: hour, minute</comment>
        <translation>%1:%2</translation>
    </message>
    <message>
        <source>凌晨%1</source>
        <comment>spoken time: 0 to 5 o&apos;clock</comment>
        <translation>%1 am</translation>
    </message>
    <message>
        <source>早上%1</source>
        <comment>spoken time: 5 to 9 o&apos;clock</comment>
        <translation>%1 am</translation>
    </message>
    <message>
        <source>上午%1</source>
        <comment>spoken time: 9 to 12 o&apos;clock</comment>
        <translation>%1 am</translation>
    </message>
    <message>
        <source>中午%1</source>
        <comment>spoken time: 12 to 13 o&apos;clock</comment>
        <translation>%1 pm</translation>
    </message>
    <message>
        <source>下午%1</source>
        <comment>spoken time: 13 to 18 o&apos;clock</comment>
        <translation>%1 pm</translation>
    </message>
    <message>
        <source>晚上%1</source>
        <comment>spoken time: 18 to 24 o&apos;clock</comment>
        <translation>%1 pm</translation>
    </message>
    <message>
        <source>今天</source>
        <comment>spoken day</comment>
        <translation>today</translation>
    </message>
    <message>
        <source>明天</source>
        <comment>spoken day</comment>
        <translation>tomorrow</translation>
    </message>
    <message>
        <source>昨天</source>
        <comment>spoken day</comment>
        <translation>yesterday</translation>
    </message>
    <message>
        <source>%1月%2号%3</source>
        <comment>spoken date: month, day, weekday</comment>
        <translation>on %3, %2 %1</translation>
    </message>
    <message>
        <source>%4年%1月%2号%3</source>
        <comment>spoken date: month, day, weekday, year</comment>
        <translation>on %3, %2 %1 %4</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>spoken moment: day, then time of day</comment>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>错过的提醒：%1，%2</source>
        <translation>Missed reminder: %1, %2</translation>
    </message>
    <message>
        <source>提醒：%1，%2全天</source>
        <translation>Reminder: %1, all day %2</translation>
    </message>
    <message>
        <source>提醒：%1</source>
        <translation>Reminder: %1</translation>
    </message>
    <message>
        <source>提醒：%1，%2开始</source>
        <translation>Reminder: %1, %2</translation>
    </message>
    <message>
        <source>还有%1条提醒</source>
        <comment>spoken: how many more alerts</comment>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>。</source>
        <comment>spoken: between two sentences</comment>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>StoreError</name>
    <message>
        <source>日历提醒</source>
        <translation>Calendar reminders</translation>
    </message>
    <message>
        <source>打不开提醒的数据库</source>
        <translation>The reminders&apos; database does not open</translation>
    </message>
    <message>
        <source>可能是另一个程序正占用它，它不是数据库文件，或者它所在的文件夹不能写入。在这之前，提醒不会响起。</source>
        <translation>Another program may hold it, it may not be a database, or its folder cannot be written. Until then, no reminder will ring.</translation>
    </message>
    <message>
        <source>数据库文件：</source>
        <translation>Database file:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>正在连接服务器…</source>
        <translation>Talking to the server…</translation>
    </message>
    <message>
        <source>上次同步 %1 · 没有新提醒</source>
        <translation>Last sync %1 · no new reminders</translation>
    </message>
    <message>
        <source>上次同步 %1 · 1 条新提醒</source>
        <translation>Last sync %1 · 1 new reminder</translation>
    </message>
    <message>
        <source>上次同步 %1 · %2 条新提醒</source>
        <translation>Last sync %1 · %2 new reminders</translation>
    </message>
    <message>
        <source>找到 1 个日历，点它开始同步</source>
        <translation>1 calendar found: tap it to start syncing</translation>
    </message>
    <message>
        <source>找到 %1 个日历，点一个开始同步</source>
        <translation>%1 calendars found: tap one to start syncing</translation>
    </message>
    <message>
        <source>%1 同步没有成功 · 上次同步 %2</source>
        <translation>Sync failed at %1 · last sync %2</translation>
    </message>
    <message>
        <source>%1 同步没有成功</source>
        <translation>Sync failed at %1</translation>
    </message>
    <message>
        <source>还没有同步</source>
        <translation>Not synced yet</translation>
    </message>
    <message>
        <source>用户名或密码不对。请重新输入密码，再点“查找日历”。</source>
        <translation>Wrong user name or password. Type the password again, then tap “Find calendars”.</translation>
    </message>
    <message>
        <source>连不上服务器。请检查地址和网络；稍后会自动再试。</source>
        <translation>Cannot reach the server. Check the address and the network; the device will try again later.</translation>
    </message>
    <message>
        <source>这台设备不认识服务器的证书。请和服务器的管理员核对指纹，一致才信任它：</source>
        <translation>This device does not trust the server&apos;s certificate. Compare its fingerprint with the server&apos;s owner, and trust it only if they match:</translation>
    </message>
    <message>
        <source>这个地址用不加密的 http：密码和提醒会以明文传过网络。</source>
        <translation>This address uses plain http: the password and the reminders would cross the network unencrypted.</translation>
    </message>
    <message>
        <source>选用的日历已不在服务器上。请点“查找日历”，重新选一个。</source>
        <translation>The chosen calendar is no longer on the server. Tap “Find calendars” and choose another.</translation>
    </message>
    <message>
        <source>服务器上这个用户没有能放提醒的日历。</source>
        <translation>This user has no calendar for events on the server.</translation>
    </message>
    <message>
        <source>服务器把设备转到了另一个地址：%1</source>
        <translation>The server sent the device to another address: %1</translation>
    </message>
    <message>
        <source>服务器地址不对，应该像 https://example.com/ 这样。</source>
        <translation>The server address is not right; it looks like https://example.com/.</translation>
    </message>
    <message>
        <source>服务器出了问题。稍后会自动再试。</source>
        <translation>The server had a problem. The device will try again later.</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>已保存（输入新密码可替换）</source>
        <translation>Saved (type a new one to replace it)</translation>
    </message>
    <message>
        <source>查找日历</source>
        <translation>Find calendars</translation>
    </message>
    <message>
        <source>删除保存的密码</source>
        <translation>Delete saved password</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>填好账户后点“查找日历”</source>
        <translation>Fill in the account, then tap “Find calendars”</translation>
    </message>
    <message>
        <source>指纹一致，信任这个证书</source>
        <translation>They match: trust this certificate</translation>
    </message>
    <message>
        <source>仍然使用 http</source>
        <translation>Use http anyway</translation>
    </message>
    <message>
        <source>立即同步</source>
        <translation>Sync now</translation>
    </message>
</context>
<context>
    <name>ToolLanguage</name>
    <message>
        <source>用 REMINDER_DB_PATH 指定别的数据库文件</source>
        <translation>REMINDER_DB_PATH names another database file</translation>
    </message>
    <message>
        <source>，例如演示程序的 %1</source>
        <translation>, such as the demo host&apos;s %1</translation>
    </message>
</context>
<context>
    <name>YearMonthPicker</name>
    <message>
        <source>选择年月</source>
        <translation>Choose a month</translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>日历提醒</source>
        <translation>Calendar reminders</translation>
    </message>
</context>
</TS>
