<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AlertAnswers</name>
    <message numerus="yes">
        <source>全部稍后 %n 分钟</source>
        <translation>
            <numerusform>全部稍后 %n 分钟</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>稍后提醒 %n 分钟</source>
        <translation>
            <numerusform>稍后提醒 %n 分钟</numerusform></translation>
    </message>
    <message>
        <source>全部知道了</source>
        <translation>全部知道了</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
</context>
<context>
    <name>AlertList</name>
    <message>
        <source>错过 — 应在 %1 提醒</source>
        <translation>错过 — 应在 %1 提醒</translation>
    </message>
</context>
<context>
    <name>AlertPage</name>
    <message>
        <source>提醒（%1）</source>
        <translation>提醒（%1）</translation>
    </message>
    <message>
        <source>♪ 提醒音</source>
        <translation>♪ 提醒音</translation>
    </message>
</context>
<context>
    <name>AllDaySwitch</name>
    <message>
        <source>全天</source>
        <translation>全天</translation>
    </message>
</context>
<context>
    <name>CIcsBounds</name>
    <message>
        <source>“%1”改过的单次太多（超过 %2 个）</source>
        <translation>“%1”改过的单次太多（超过 %2 个）</translation>
    </message>
    <message>
        <source>“%1”的重复规则 %2 展开要走 %3 步（上限 %4）</source>
        <translation>“%1”的重复规则 %2 展开要走 %3 步（上限 %4）</translation>
    </message>
    <message>
        <source>时区 %1 的规则 %2 展开要走 %3 步（上限 %4）</source>
        <translation>时区 %1 的规则 %2 展开要走 %3 步（上限 %4）</translation>
    </message>
    <message>
        <source>时区的变化太多：展开会有 %1 个以上（上限 %2）</source>
        <translation>时区的变化太多：展开会有 %1 个以上（上限 %2）</translation>
    </message>
    <message>
        <source>文件里的重复规则合起来展开要走 %1 步（上限 %2）</source>
        <translation>文件里的重复规则合起来展开要走 %1 步（上限 %2）</translation>
    </message>
</context>
<context>
    <name>CIcsExporter</name>
    <message>
        <source>读不出提醒，没有导出</source>
        <translation>读不出提醒，没有导出</translation>
    </message>
    <message>
        <source>存储的开始时间或重复种类无效</source>
        <translation>存储的开始时间或重复种类无效</translation>
    </message>
    <message>
        <source>读不出重复的改动，没有导出</source>
        <translation>读不出重复的改动，没有导出</translation>
    </message>
    <message numerus="yes">
        <source>导出了 %n 条提醒</source>
        <translation>
            <numerusform>导出了 %n 条提醒</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>，%n 条无效的没有导出</source>
        <translation>
            <numerusform>，%n 条无效的没有导出</numerusform></translation>
    </message>
    <message>
        <source>（UID 没能存下，下次导出会换新的 UID）</source>
        <translation>（UID 没能存下，下次导出会换新的 UID）</translation>
    </message>
    <message>
        <source>不认识的导出形式“%1”（只有 dates 和 rule），没有导出</source>
        <translation>不认识的导出形式“%1”（只有 dates 和 rule），没有导出</translation>
    </message>
</context>
<context>
    <name>CIcsImportJob</name>
    <message>
        <source>正在导入另一个文件，请等它结束</source>
        <translation>正在导入另一个文件，请等它结束</translation>
    </message>
    <message>
        <source>导入已取消，没有导入任何提醒</source>
        <translation>导入已取消，没有导入任何提醒</translation>
    </message>
</context>
<context>
    <name>CIcsImporter</name>
    <message>
        <source>文件是空的</source>
        <translation>文件是空的</translation>
    </message>
    <message>
        <source>不是文本文件，不是 iCalendar</source>
        <translation>不是文本文件，不是 iCalendar</translation>
    </message>
    <message>
        <source>不是 UTF-8 文本，不是 iCalendar</source>
        <translation>不是 UTF-8 文本，不是 iCalendar</translation>
    </message>
    <message>
        <source>文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了</source>
        <translation>文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了</translation>
    </message>
    <message>
        <source>不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）</source>
        <translation>不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）</translation>
    </message>
    <message>
        <source>第 %1 行太长（%2 字节），不像 iCalendar</source>
        <translation>第 %1 行太长（%2 字节），不像 iCalendar</translation>
    </message>
    <message>
        <source>第 %1 行所在的属性太长，不像 iCalendar</source>
        <translation>第 %1 行所在的属性太长，不像 iCalendar</translation>
    </message>
    <message>
        <source>第 %1 行在日历之外</source>
        <translation>第 %1 行在日历之外</translation>
    </message>
    <message>
        <source>第 %1 行的 BEGIN 没有名字</source>
        <translation>第 %1 行的 BEGIN 没有名字</translation>
    </message>
    <message>
        <source>第 %1 行：组件嵌套太深</source>
        <translation>第 %1 行：组件嵌套太深</translation>
    </message>
    <message>
        <source>组件太多（超过 %1 个）</source>
        <translation>组件太多（超过 %1 个）</translation>
    </message>
    <message>
        <source>第 %1 行：%2 在日历之外</source>
        <translation>第 %1 行：%2 在日历之外</translation>
    </message>
    <message>
        <source>第 %1 行：END:%2 与前面的 BEGIN 不配对</source>
        <translation>第 %1 行：END:%2 与前面的 BEGIN 不配对</translation>
    </message>
    <message>
        <source>第 %1 行不是“名字:值”的形式</source>
        <translation>第 %1 行不是“名字:值”的形式</translation>
    </message>
    <message>
        <source>文件不完整（缺 END:%1），可能被截断了</source>
        <translation>文件不完整（缺 END:%1），可能被截断了</translation>
    </message>
    <message>
        <source>libical 读不出这个文件</source>
        <translation>libical 读不出这个文件</translation>
    </message>
    <message>
        <source>不是事件（%1），本机只保存事件</source>
        <translation>不是事件（%1），本机只保存事件</translation>
    </message>
    <message>
        <source>改过的这一次找不到它所属的重复（同一 UID、那一天）</source>
        <translation>改过的这一次找不到它所属的重复（同一 UID、那一天）</translation>
    </message>
    <message>
        <source>取消的这一次就是整个事件，没有导入</source>
        <translation>取消的这一次就是整个事件，没有导入</translation>
    </message>
    <message>
        <source>打不开文件 %1</source>
        <translation>打不开文件 %1</translation>
    </message>
    <message>
        <source>文件太大（%1 字节，最多 %2），没有导入</source>
        <translation>文件太大（%1 字节，最多 %2），没有导入</translation>
    </message>
    <message>
        <source>文件太大，没有导入</source>
        <translation>文件太大，没有导入</translation>
    </message>
    <message>
        <source>数据库忙或不能写，没有导入</source>
        <translation>数据库忙或不能写，没有导入</translation>
    </message>
    <message>
        <source>数据库不能写，没有导入</source>
        <translation>数据库不能写，没有导入</translation>
    </message>
    <message>
        <source>读不出已有的提醒，没有导入</source>
        <translation>读不出已有的提醒，没有导入</translation>
    </message>
    <message>
        <source>已经有这个提醒（同一 UID，或同样的标题和开始时间）</source>
        <translation>已经有这个提醒（同一 UID，或同样的标题和开始时间）</translation>
    </message>
    <message numerus="yes">
        <source>其中 %n 个已经有了</source>
        <translation>
            <numerusform>其中 %n 个已经有了</numerusform></translation>
    </message>
    <message>
        <source>导入后会超过 %1 条提醒（已有 %2 条，要加 %3 条），没有导入任何提醒</source>
        <translation>导入后会超过 %1 条提醒（已有 %2 条，要加 %3 条），没有导入任何提醒</translation>
    </message>
    <message>
        <source>写入数据库失败，没有导入任何提醒</source>
        <translation>写入数据库失败，没有导入任何提醒</translation>
    </message>
    <message numerus="yes">
        <source>文件里有 %n 个事件</source>
        <translation>
            <numerusform>文件里有 %n 个事件</numerusform></translation>
    </message>
    <message>
        <source>：%1 个照原样，%2 个有变通，%3 个没有导入；</source>
        <translation>：%1 个照原样，%2 个有变通，%3 个没有导入；</translation>
    </message>
    <message numerus="yes">
        <source>添加了 %n 条提醒</source>
        <translation>
            <numerusform>添加了 %n 条提醒</numerusform></translation>
    </message>
    <message>
        <source>；</source>
        <comment>between two reasons</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>导入已取消</source>
        <translation>导入已取消</translation>
    </message>
    <message>
        <source>标题超过 %1 个字或备注超过 %2 个字，多出的部分没有导入</source>
        <translation>标题超过 %1 个字或备注超过 %2 个字，多出的部分没有导入</translation>
    </message>
    <message>
        <source>时区定义里的 %1 “%2”不是有效的时差</source>
        <translation>时区定义里的 %1 “%2”不是有效的时差</translation>
    </message>
    <message>
        <source>时区“%1”的定义有读不出的部分</source>
        <translation>时区“%1”的定义有读不出的部分</translation>
    </message>
    <message>
        <source>UID 与文件里前面的“%1”（%2）相同，同一个 UID 只导入一次</source>
        <translation>UID 与文件里前面的“%1”（%2）相同，同一个 UID 只导入一次</translation>
    </message>
    <message>
        <source>%1，没有导入任何提醒</source>
        <comment>why the file is refused</comment>
        <translation>%1，没有导入任何提醒</translation>
    </message>
    <message>
        <source>它所属的重复没有添加（已经有了或没有导入），这一次的改动也没有添加</source>
        <translation>它所属的重复没有添加（已经有了或没有导入），这一次的改动也没有添加</translation>
    </message>
</context>
<context>
    <name>CIcsMapping</name>
    <message>
        <source>单独改过的一次重复（RECURRENCE-ID）要和它的重复一起导入</source>
        <translation>单独改过的一次重复（RECURRENCE-ID）要和它的重复一起导入</translation>
    </message>
    <message>
        <source>事件已取消</source>
        <translation>事件已取消</translation>
    </message>
    <message>
        <source>没有开始时间（DTSTART）</source>
        <translation>没有开始时间（DTSTART）</translation>
    </message>
    <message>
        <source>开始时间无效</source>
        <translation>开始时间无效</translation>
    </message>
    <message>
        <source>开始时间的秒数舍去了</source>
        <translation>开始时间的秒数舍去了</translation>
    </message>
    <message>
        <source>结束早于开始，按开始时间保存</source>
        <translation>结束早于开始，按开始时间保存</translation>
    </message>
    <message>
        <source>地点：</source>
        <translation>地点：</translation>
    </message>
    <message>
        <source>地点写进了内容</source>
        <translation>地点写进了内容</translation>
    </message>
    <message>
        <source>不提醒暂时不能保存，改为准时提醒</source>
        <translation>不提醒暂时不能保存，改为准时提醒</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 个提醒，只保留了最早的一个（提前 %1 分钟）</source>
        <translation>
            <numerusform>有 %n 个提醒，只保留了最早的一个（提前 %1 分钟）</numerusform></translation>
    </message>
    <message>
        <source>提醒时间不在开始之前的整分钟上，改为提前 %1 分钟</source>
        <translation>提醒时间不在开始之前的整分钟上，改为提前 %1 分钟</translation>
    </message>
    <message>
        <source>有几条重复规则，只用了第一条</source>
        <translation>有几条重复规则，只用了第一条</translation>
    </message>
    <message>
        <source>重复规则 %1 本机存不下，只保存了第一次</source>
        <translation>重复规则 %1 本机存不下，只保存了第一次</translation>
    </message>
    <message>
        <source>农历重复的开始 %1 不在 1901-12-19 到 2079-02-01 之间</source>
        <translation>农历重复的开始 %1 不在 1901-12-19 到 2079-02-01 之间</translation>
    </message>
    <message>
        <source>缺这一天（闰月、三十）的年月本机提前到平月或二十九，不像 SKIP=%1 那样</source>
        <translation>缺这一天（闰月、三十）的年月本机提前到平月或二十九，不像 SKIP=%1 那样</translation>
    </message>
    <message>
        <source>农历规则与开始日不符，只保存了第一次</source>
        <translation>农历规则与开始日不符，只保存了第一次</translation>
    </message>
    <message>
        <source>本机没有 %1 历法的重复</source>
        <translation>本机没有 %1 历法的重复</translation>
    </message>
    <message>
        <source>另加的日期（RDATE）%1 保存为单独的提醒</source>
        <translation>另加的日期（RDATE）%1 保存为单独的提醒</translation>
    </message>
    <message>
        <source>另加的日期（RDATE）无法读出，没有保存</source>
        <translation>另加的日期（RDATE）无法读出，没有保存</translation>
    </message>
    <message>
        <source>另加的日期太多</source>
        <translation>另加的日期太多</translation>
    </message>
    <message>
        <source>跳过的日期（EXDATE）无法读出，没有保存</source>
        <translation>跳过的日期（EXDATE）无法读出，没有保存</translation>
    </message>
    <message>
        <source>没有重复，跳过的日期和结束也就不用了</source>
        <translation>没有重复，跳过的日期和结束也就不用了</translation>
    </message>
    <message>
        <source>没有 RECURRENCE-ID</source>
        <translation>没有 RECURRENCE-ID</translation>
    </message>
    <message>
        <source>改过的那一次（RECURRENCE-ID）日期无效</source>
        <translation>改过的那一次（RECURRENCE-ID）日期无效</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between two reasons</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>提醒</source>
        <comment>the alarm text of an untitled event</comment>
        <translation>提醒</translation>
    </message>
    <message>
        <source>它所属的重复不在文件里，这一次作为单独的提醒导入</source>
        <translation>它所属的重复不在文件里，这一次作为单独的提醒导入</translation>
    </message>
    <message>
        <source>%1 没有值</source>
        <translation>%1 没有值</translation>
    </message>
    <message>
        <source>%1 的值“%2”读不出</source>
        <translation>%1 的值“%2”读不出</translation>
    </message>
    <message>
        <source>%1 的时区“%2”本机不认识，按本机时间读</source>
        <translation>%1 的时区“%2”本机不认识，按本机时间读</translation>
    </message>
    <message>
        <source>有几个 DTSTART，用了第一个</source>
        <translation>有几个 DTSTART，用了第一个</translation>
    </message>
    <message>
        <source>开始时间早于 1900 年，换成本机时间会差几分钟</source>
        <translation>开始时间早于 1900 年，换成本机时间会差几分钟</translation>
    </message>
    <message>
        <source>DURATION 是负的（%1），结束会早于开始</source>
        <translation>DURATION 是负的（%1），结束会早于开始</translation>
    </message>
    <message numerus="yes">
        <source>重复规则 %1 拆成了 %n 个提醒（%2）</source>
        <translation>
            <numerusform>重复规则 %1 拆成了 %n 个提醒（%2）</numerusform></translation>
    </message>
    <message>
        <source>RANGE=THISANDFUTURE：只改了 %1 这一次，以后的各次没有改</source>
        <translation>RANGE=THISANDFUTURE：只改了 %1 这一次，以后的各次没有改</translation>
    </message>
</context>
<context>
    <name>CIcsNewFile</name>
    <message>
        <source>存储空间已满，没有导出（%1）</source>
        <translation>存储空间已满，没有导出（%1）</translation>
    </message>
    <message>
        <source>存储是只读的（U 盘有写保护？），没有导出（%1）</source>
        <translation>存储是只读的（U 盘有写保护？），没有导出（%1）</translation>
    </message>
    <message>
        <source>没有写入权限，没有导出（%1）</source>
        <translation>没有写入权限，没有导出（%1）</translation>
    </message>
    <message>
        <source>%1 不是文件夹（或者是一个链接），没有导出</source>
        <translation>%1 不是文件夹（或者是一个链接），没有导出</translation>
    </message>
    <message>
        <source>写不了文件 %1，没有导出</source>
        <translation>写不了文件 %1，没有导出</translation>
    </message>
    <message>
        <source>文件名无效，没有导出</source>
        <translation>文件名无效，没有导出</translation>
    </message>
    <message>
        <source>%1 里同名的文件太多，没有导出</source>
        <translation>%1 里同名的文件太多，没有导出</translation>
    </message>
</context>
<context>
    <name>CIcsReport</name>
    <message>
        <source>已导出：</source>
        <translation>已导出：</translation>
    </message>
    <message>
        <source>已导入：</source>
        <translation>已导入：</translation>
    </message>
    <message>
        <source>有变通：</source>
        <translation>有变通：</translation>
    </message>
    <message>
        <source>没有导出：</source>
        <translation>没有导出：</translation>
    </message>
    <message>
        <source>没有导入：</source>
        <translation>没有导入：</translation>
    </message>
</context>
<context>
    <name>CIcsRuleSplit</name>
    <message numerus="yes">
        <source>%n 个一次性</source>
        <translation>
            <numerusform>%n 个一次性</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 个每天重复</source>
        <translation>
            <numerusform>%n 个每天重复</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 个每周重复</source>
        <translation>
            <numerusform>%n 个每周重复</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 个每月重复</source>
        <translation>
            <numerusform>%n 个每月重复</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 个每年重复</source>
        <translation>
            <numerusform>%n 个每年重复</numerusform></translation>
    </message>
    <message>
        <source>、</source>
        <comment>between two kinds</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>拆开的重复不能按次数（COUNT）结束，改为一直重复</source>
        <translation>拆开的重复不能按次数（COUNT）结束，改为一直重复</translation>
    </message>
    <message>
        <source>来源时区的夏令时改变本机的时刻：按它的变化分段保存，到 %1 为止每次都在原来的时刻；以后的各次都按 %2，来源时区改时间的期间差 %3 分钟</source>
        <translation>来源时区的夏令时改变本机的时刻：按它的变化分段保存，到 %1 为止每次都在原来的时刻；以后的各次都按 %2，来源时区改时间的期间差 %3 分钟</translation>
    </message>
    <message>
        <source>来源时区的夏令时改变本机的时刻：本机按 %1 重复，到 %2 为止的 %3 次里有 %4 次差 %5 分钟</source>
        <translation>来源时区的夏令时改变本机的时刻：本机按 %1 重复，到 %2 为止的 %3 次里有 %4 次差 %5 分钟</translation>
    </message>
</context>
<context>
    <name>CIcsTime</name>
    <message>
        <source>时区“%1”按 %2 读</source>
        <translation>时区“%1”按 %2 读</translation>
    </message>
</context>
<context>
    <name>CIcsTransfer</name>
    <message>
        <source>不能导出到这个文件夹</source>
        <translation>不能导出到这个文件夹</translation>
    </message>
    <message>
        <source>只能导入所给文件夹里的 .ics 文件</source>
        <translation>只能导入所给文件夹里的 .ics 文件</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>年</source>
        <comment>wheel suffix of a year</comment>
        <translation>年</translation>
    </message>
    <message>
        <source>月</source>
        <comment>wheel suffix of a month</comment>
        <translation>月</translation>
    </message>
    <message>
        <source>日</source>
        <comment>wheel suffix of a day</comment>
        <translation>日</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>公历</source>
        <translation>公历</translation>
    </message>
    <message>
        <source>农历</source>
        <translation>农历</translation>
    </message>
    <message>
        <source>5 分钟一格</source>
        <translation>5 分钟一格</translation>
    </message>
    <message>
        <source>每分钟</source>
        <translation>每分钟</translation>
    </message>
</context>
<context>
    <name>Dates</name>
    <message>
        <source>日</source>
        <comment>weekday, short</comment>
        <translation>日</translation>
    </message>
    <message>
        <source>一</source>
        <comment>weekday, short</comment>
        <translation>一</translation>
    </message>
    <message>
        <source>二</source>
        <comment>weekday, short</comment>
        <translation>二</translation>
    </message>
    <message>
        <source>三</source>
        <comment>weekday, short</comment>
        <translation>三</translation>
    </message>
    <message>
        <source>四</source>
        <comment>weekday, short</comment>
        <translation>四</translation>
    </message>
    <message>
        <source>五</source>
        <comment>weekday, short</comment>
        <translation>五</translation>
    </message>
    <message>
        <source>六</source>
        <comment>weekday, short</comment>
        <translation>六</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>1月</source>
        <translation>1月</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>2月</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>3月</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>4月</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>5月</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>6月</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>7月</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>8月</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>9月</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>10月</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>11月</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>12月</translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, weekday</comment>
        <translation>%1年%2%3日 %4</translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation>%1年%2</translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, weekday</comment>
        <translation>%1%2日 %3</translation>
    </message>
    <message>
        <source>%1年%2%3日</source>
        <comment>year, month name, day</comment>
        <translation>%1年%2%3日</translation>
    </message>
    <message>
        <source>昨天 %1</source>
        <translation>昨天 %1</translation>
    </message>
    <message>
        <source>明天 %1</source>
        <translation>明天 %1</translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, time</comment>
        <translation>%1%2日 %3</translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, time</comment>
        <translation>%1年%2%3日 %4</translation>
    </message>
    <message>
        <source>准时</source>
        <translation>准时</translation>
    </message>
    <message>
        <source>不提醒</source>
        <translation>不提醒</translation>
    </message>
    <message numerus="yes">
        <source>提前%n天</source>
        <translation>
            <numerusform>提前%n天</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <translation>
            <numerusform>提前%n小时</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <translation>
            <numerusform>提前%n分钟</numerusform></translation>
    </message>
    <message>
        <source>不重复</source>
        <translation>不重复</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>每周</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>每月</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>每年</source>
        <translation>每年</translation>
    </message>
    <message>
        <source>农历每月</source>
        <translation>农历每月</translation>
    </message>
    <message>
        <source>农历每年</source>
        <translation>农历每年</translation>
    </message>
    <message>
        <source>，小月在廿九</source>
        <translation>，小月在廿九</translation>
    </message>
    <message>
        <source>将于每月农历%1重复</source>
        <translation>将于每月农历%1重复</translation>
    </message>
    <message>
        <source>将于每年农历%1重复，无%2之年在%3</source>
        <translation>将于每年农历%1重复，无%2之年在%3</translation>
    </message>
    <message>
        <source>将于每年农历%1重复</source>
        <translation>将于每年农历%1重复</translation>
    </message>
    <message>
        <source>准时</source>
        <comment>lead choice</comment>
        <translation>准时</translation>
    </message>
    <message>
        <source>不提醒</source>
        <comment>lead choice</comment>
        <translation>不提醒</translation>
    </message>
    <message numerus="yes">
        <source>提前%n天</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>提前%n天</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>提前%n小时</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <comment>lead choice</comment>
        <translation>
            <numerusform>提前%n分钟</numerusform></translation>
    </message>
    <message>
        <source>%1%2日</source>
        <comment>month name, day</comment>
        <translation>%1%2日</translation>
    </message>
    <message>
        <source>周一</source>
        <comment>weekday in a repeat</comment>
        <translation>周一</translation>
    </message>
    <message>
        <source>周二</source>
        <comment>weekday in a repeat</comment>
        <translation>周二</translation>
    </message>
    <message>
        <source>周三</source>
        <comment>weekday in a repeat</comment>
        <translation>周三</translation>
    </message>
    <message>
        <source>周四</source>
        <comment>weekday in a repeat</comment>
        <translation>周四</translation>
    </message>
    <message>
        <source>周五</source>
        <comment>weekday in a repeat</comment>
        <translation>周五</translation>
    </message>
    <message>
        <source>周六</source>
        <comment>weekday in a repeat</comment>
        <translation>周六</translation>
    </message>
    <message>
        <source>周日</source>
        <comment>weekday in a repeat</comment>
        <translation>周日</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between items of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>、</source>
        <comment>before the last item of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>每 %1 天</source>
        <translation>每 %1 天</translation>
    </message>
    <message>
        <source>每 %1 周</source>
        <translation>每 %1 周</translation>
    </message>
    <message>
        <source>每 %1 个月</source>
        <translation>每 %1 个月</translation>
    </message>
    <message>
        <source>每 %1 年</source>
        <translation>每 %1 年</translation>
    </message>
    <message>
        <source>%1 日</source>
        <comment>day of a month</comment>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>最后一个</source>
        <translation>最后一个</translation>
    </message>
    <message>
        <source>第一个</source>
        <translation>第一个</translation>
    </message>
    <message>
        <source>第二个</source>
        <translation>第二个</translation>
    </message>
    <message>
        <source>第三个</source>
        <translation>第三个</translation>
    </message>
    <message>
        <source>第四个</source>
        <translation>第四个</translation>
    </message>
    <message>
        <source>第五个</source>
        <translation>第五个</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>n-th, weekday</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>工作日</translation>
    </message>
    <message>
        <source>每个工作日</source>
        <translation>每个工作日</translation>
    </message>
    <message>
        <source>%1的%2</source>
        <comment>every so many weeks, on which days</comment>
        <translation>%1的%2</translation>
    </message>
    <message>
        <source>最后一天</source>
        <translation>最后一天</translation>
    </message>
    <message>
        <source>每月%1</source>
        <comment>monthly, on which day</comment>
        <translation>每月%1</translation>
    </message>
    <message>
        <source>%1的%2</source>
        <comment>every so many months, on which day</comment>
        <translation>%1的%2</translation>
    </message>
    <message>
        <source>每月 %1 日</source>
        <translation>每月 %1 日</translation>
    </message>
    <message>
        <source>%1的 %2 日</source>
        <comment>every so many months, on which day</comment>
        <translation>%1的 %2 日</translation>
    </message>
</context>
<context>
    <name>DayEventList</name>
    <message>
        <source>全天</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>前一天 09:00</source>
        <translation>前一天 09:00</translation>
    </message>
    <message>
        <source>当天 09:00</source>
        <translation>当天 09:00</translation>
    </message>
    <message>
        <source>已错过</source>
        <translation>已错过</translation>
    </message>
    <message>
        <source>这一天没有事件</source>
        <translation>这一天没有事件</translation>
    </message>
    <message>
        <source>持续 · 至%1</source>
        <translation>持续 · 至%1</translation>
    </message>
    <message>
        <source>至%1</source>
        <translation>至%1</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>这个事件已经不在了</source>
        <translation>这个事件已经不在了</translation>
    </message>
    <message>
        <source>保存失败，事件没有改动</source>
        <translation>保存失败，事件没有改动</translation>
    </message>
    <message>
        <source>已有同一标题、同一开始时间的事件</source>
        <translation>已有同一标题、同一开始时间的事件</translation>
    </message>
    <message>
        <source>保存失败，事件没有存入</source>
        <translation>保存失败，事件没有存入</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>删除失败</translation>
    </message>
</context>
<context>
    <name>EventDeleteDialog</name>
    <message>
        <source>删除整个重复系列？</source>
        <translation>删除整个重复系列？</translation>
    </message>
    <message>
        <source>删除这个事件？</source>
        <translation>删除这个事件？</translation>
    </message>
    <message>
        <source>“%1”在所有日期上都会删除。删除后不能恢复。</source>
        <translation>“%1”在所有日期上都会删除。删除后不能恢复。</translation>
    </message>
    <message>
        <source>“%1”将被删除。删除后不能恢复。</source>
        <translation>“%1”将被删除。删除后不能恢复。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>EventHeading</name>
    <message>
        <source>新建事件</source>
        <translation>新建事件</translation>
    </message>
    <message>
        <source>编辑事件</source>
        <translation>编辑事件</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>EventPage</name>
    <message>
        <source>开始时间</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>结束日期</translation>
    </message>
</context>
<context>
    <name>EventTextFields</name>
    <message>
        <source>请输入标题</source>
        <translation>请输入标题</translation>
    </message>
    <message>
        <source>标题最多 %1 个字</source>
        <translation>标题最多 %1 个字</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>事件标题</source>
        <translation>事件标题</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>备注（可不填）</source>
        <translation>备注（可不填）</translation>
    </message>
    <message>
        <source>备注最多 %1 个字</source>
        <translation>备注最多 %1 个字</translation>
    </message>
</context>
<context>
    <name>EventTimeFields</name>
    <message>
        <source>结束时间早于开始时间</source>
        <translation>结束时间早于开始时间</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>农历%1</source>
        <translation>农历%1</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>结束</translation>
    </message>
</context>
<context>
    <name>IcsFolderPanel</name>
    <message>
        <source>本机数据文件夹</source>
        <translation>本机数据文件夹</translation>
    </message>
    <message>
        <source>U 盘 %1</source>
        <translation>U 盘 %1</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>没有可用的文件夹：请插入 U 盘</source>
        <translation>没有可用的文件夹：请插入 U 盘</translation>
    </message>
    <message>
        <source>农历重复写成</source>
        <translation>农历重复写成</translation>
    </message>
    <message>
        <source>日期（给手机等其他日历）</source>
        <translation>日期（给手机等其他日历）</translation>
    </message>
    <message>
        <source>农历规则（给本机）</source>
        <translation>农历规则（给本机）</translation>
    </message>
    <message>
        <source>导出全部提醒到这里</source>
        <translation>导出全部提醒到这里</translation>
    </message>
    <message>
        <source>点一个文件导入：</source>
        <translation>点一个文件导入：</translation>
    </message>
    <message>
        <source>这里没有 .ics 文件</source>
        <translation>这里没有 .ics 文件</translation>
    </message>
    <message>
        <source>导入 %1</source>
        <translation>导入 %1</translation>
    </message>
</context>
<context>
    <name>IcsImportProgress</name>
    <message>
        <source>正在读取 %1 …</source>
        <translation>正在读取 %1 …</translation>
    </message>
    <message>
        <source>已读 %1 / %2 个事件</source>
        <translation>已读 %1 / %2 个事件</translation>
    </message>
    <message>
        <source>正在打开文件…</source>
        <translation>正在打开文件…</translation>
    </message>
    <message>
        <source>读完后一次写入；取消则什么都不写入。</source>
        <translation>读完后一次写入；取消则什么都不写入。</translation>
    </message>
    <message>
        <source>取消导入</source>
        <translation>取消导入</translation>
    </message>
</context>
<context>
    <name>IcsTransfer</name>
    <message>
        <source>已导出</source>
        <translation>已导出</translation>
    </message>
    <message>
        <source>有变通</source>
        <translation>有变通</translation>
    </message>
    <message>
        <source>没有导出</source>
        <translation>没有导出</translation>
    </message>
    <message>
        <source>已导入</source>
        <translation>已导入</translation>
    </message>
    <message>
        <source>没有导入</source>
        <translation>没有导入</translation>
    </message>
    <message>
        <source>导入和导出（iCalendar 文件）</source>
        <translation>导入和导出（iCalendar 文件）</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>导出：写一个新文件，包括全部提醒。导入：只添加文件里本机还没有的提醒。</source>
        <translation>导出：写一个新文件，包括全部提醒。导入：只添加文件里本机还没有的提醒。</translation>
    </message>
</context>
<context>
    <name>LeadChoices</name>
    <message>
        <source>当天 09:00</source>
        <translation>当天 09:00</translation>
    </message>
    <message>
        <source>前一天 09:00</source>
        <translation>前一天 09:00</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>提醒</translation>
    </message>
</context>
<context>
    <name>LunarDateWheels</name>
    <message>
        <source>年</source>
        <translation>年</translation>
    </message>
</context>
<context>
    <name>MissedBanner</name>
    <message numerus="yes">
        <source>%n 条提醒在关机期间错过</source>
        <translation>
            <numerusform>%n 条提醒在关机期间错过</numerusform></translation>
    </message>
    <message>
        <source>查看 ›</source>
        <translation>查看 ›</translation>
    </message>
</context>
<context>
    <name>MissedList</name>
    <message>
        <source>关机期间错过的提醒</source>
        <translation>关机期间错过的提醒</translation>
    </message>
    <message>
        <source>应于 %1 提醒</source>
        <translation>应于 %1 提醒</translation>
    </message>
    <message>
        <source>没有错过的提醒</source>
        <translation>没有错过的提醒</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>MonthHeader</name>
    <message>
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>提醒音</source>
        <translation>提醒音</translation>
    </message>
</context>
<context>
    <name>MonthPage</name>
    <message>
        <source>＋ 新建事件</source>
        <translation>＋ 新建事件</translation>
    </message>
    <message>
        <source>导出/导入</source>
        <translation>导出/导入</translation>
    </message>
    <message>
        <source>朗读提醒（没有声音设备）</source>
        <translation>朗读提醒（没有声音设备）</translation>
    </message>
    <message>
        <source>朗读提醒（没有语音）</source>
        <translation>朗读提醒（没有语音）</translation>
    </message>
    <message>
        <source>朗读提醒</source>
        <translation>朗读提醒</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>同步</translation>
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
        <translation>用法：reminder-dump
列出事件数据库里存的每个事件，一行一个。
数据库：%1（REMINDER_DB_PATH 指定别的文件）。
退出状态：0 已列出，1 数据库不存在、打不开或读不出，2 参数有误。
</translation>
    </message>
    <message>
        <source>reminder-dump：不认识的参数“%1”；见 reminder-dump --help
</source>
        <translation>reminder-dump：不认识的参数“%1”；见 reminder-dump --help
</translation>
    </message>
    <message>
        <source>reminder-dump：没有事件数据库 %1；%2
</source>
        <translation>reminder-dump：没有事件数据库 %1；%2
</translation>
    </message>
    <message>
        <source>reminder-dump：打不开事件数据库 %1；%2
</source>
        <translation>reminder-dump：打不开事件数据库 %1；%2
</translation>
    </message>
    <message>
        <source>reminder-dump：读不出事件数据库 %1
</source>
        <translation>reminder-dump：读不出事件数据库 %1
</translation>
    </message>
    <message numerus="yes">
        <source>%1：%n 个事件
</source>
        <translation>
            <numerusform>%1：%n 个事件
</numerusform></translation>
    </message>
    <message>
        <source>重复 %1</source>
        <translation>重复 %1</translation>
    </message>
    <message>
        <source>不提醒</source>
        <translation>不提醒</translation>
    </message>
    <message>
        <source>提前 %1 分钟</source>
        <translation>提前 %1 分钟</translation>
    </message>
    <message>
        <source>已提醒</source>
        <translation>已提醒</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>已过期</translation>
    </message>
</context>
<context>
    <name>ReminderIcs</name>
    <message>
        <source>reminder-ics：没有事件数据库 %1；%2
</source>
        <translation>reminder-ics：没有事件数据库 %1；%2
</translation>
    </message>
    <message>
        <source>reminder-ics：打不开事件数据库 %1；%2
</source>
        <translation>reminder-ics：打不开事件数据库 %1；%2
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
        <translation>用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件
export 把事件数据库里的全部提醒写成一个新的 iCalendar 文件；
import 把文件里本机还没有的提醒加进数据库。两者都列出带过去的、有变通的和没有带过去的事件。
文件名已被占用时 export 在名字后加上编号，从不经过链接写入；--force 则替换该文件。
--lunar dates 把农历重复写成今后 30 年的日期，供别的日历使用（默认）；--lunar rule 写成 RRULE:RSCALE=CHINESE，供本机和支持 RFC 7529 的程序。
数据库：%1（REMINDER_DB_PATH 指定别的文件）。
退出状态：0 完成，1 数据库或文件打不开、读不出、写不了，或文件被拒绝（什么都没改），2 参数有误。
</translation>
    </message>
    <message>
        <source>reminder-ics：用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件；见 reminder-ics --help
</source>
        <translation>reminder-ics：用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件；见 reminder-ics --help
</translation>
    </message>
</context>
<context>
    <name>RepeatEnd</name>
    <message>
        <source>至%1</source>
        <translation>至%1</translation>
    </message>
    <message numerus="yes">
        <source>共%n次</source>
        <translation>
            <numerusform>共%n次</numerusform></translation>
    </message>
    <message>
        <source>永不结束</source>
        <translation>永不结束</translation>
    </message>
    <message>
        <source>结束重复</source>
        <translation>结束重复</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>永不</translation>
    </message>
    <message>
        <source>到某天为止</source>
        <translation>到某天为止</translation>
    </message>
    <message>
        <source>重复几次</source>
        <translation>重复几次</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>RepeatForm</name>
    <message>
        <source>重复方式</source>
        <translation>重复方式</translation>
    </message>
    <message>
        <source>工作日</source>
        <comment>chip: Monday to Friday</comment>
        <translation>工作日</translation>
    </message>
    <message>
        <source>最后一天</source>
        <translation>最后一天</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>开始日（%1）总在其中</source>
        <translation>开始日（%1）总在其中</translation>
    </message>
</context>
<context>
    <name>RepeatSection</name>
    <message>
        <source>重复</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>结束重复</source>
        <translation>结束重复</translation>
    </message>
</context>
<context>
    <name>SeriesNote</name>
    <message>
        <source>重复系列 · 打开的是%1这一次，系列始于%2</source>
        <translation>重复系列 · 打开的是%1这一次，系列始于%2</translation>
    </message>
</context>
<context>
    <name>SeriesScopeDialog</name>
    <message>
        <source>删除重复事件</source>
        <translation>删除重复事件</translation>
    </message>
    <message>
        <source>修改重复事件</source>
        <translation>修改重复事件</translation>
    </message>
    <message>
        <source>打开的是%1这一次。</source>
        <translation>打开的是%1这一次。</translation>
    </message>
    <message>
        <source>仅此次</source>
        <translation>仅此次</translation>
    </message>
    <message>
        <source>此次及以后</source>
        <translation>此次及以后</translation>
    </message>
    <message>
        <source>整个系列</source>
        <translation>整个系列</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SingleAlert</name>
    <message numerus="yes">
        <source>%n 天</source>
        <translation>
            <numerusform>%n 天</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n 小时</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n 分钟</numerusform></translation>
    </message>
    <message>
        <source>%1后开始</source>
        <translation>%1后开始</translation>
    </message>
    <message>
        <source>已开始 %1</source>
        <translation>已开始 %1</translation>
    </message>
    <message>
        <source>现在开始</source>
        <translation>现在开始</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>%1点</source>
        <comment>spoken time: the hour on the hour</comment>
        <translation>%1点</translation>
    </message>
    <message>
        <source>%1点半</source>
        <comment>spoken time: half past the hour</comment>
        <translation>%1点半</translation>
    </message>
    <message>
        <source>%1点零%2分</source>
        <comment>spoken time: hour, minute below ten</comment>
        <translation>%1点零%2分</translation>
    </message>
    <message>
        <source>%1点%2分</source>
        <comment>spoken time: hour, minute</comment>
        <translation>%1点%2分</translation>
    </message>
    <message>
        <source>凌晨%1</source>
        <comment>spoken time: 0 to 5 o'clock</comment>
        <translation>凌晨%1</translation>
    </message>
    <message>
        <source>早上%1</source>
        <comment>spoken time: 5 to 9 o'clock</comment>
        <translation>早上%1</translation>
    </message>
    <message>
        <source>上午%1</source>
        <comment>spoken time: 9 to 12 o'clock</comment>
        <translation>上午%1</translation>
    </message>
    <message>
        <source>中午%1</source>
        <comment>spoken time: 12 to 13 o'clock</comment>
        <translation>中午%1</translation>
    </message>
    <message>
        <source>下午%1</source>
        <comment>spoken time: 13 to 18 o'clock</comment>
        <translation>下午%1</translation>
    </message>
    <message>
        <source>晚上%1</source>
        <comment>spoken time: 18 to 24 o'clock</comment>
        <translation>晚上%1</translation>
    </message>
    <message>
        <source>今天</source>
        <comment>spoken day</comment>
        <translation>今天</translation>
    </message>
    <message>
        <source>明天</source>
        <comment>spoken day</comment>
        <translation>明天</translation>
    </message>
    <message>
        <source>昨天</source>
        <comment>spoken day</comment>
        <translation>昨天</translation>
    </message>
    <message>
        <source>%1月%2号%3</source>
        <comment>spoken date: month, day, weekday</comment>
        <translation>%1月%2号%3</translation>
    </message>
    <message>
        <source>%4年%1月%2号%3</source>
        <comment>spoken date: month, day, weekday, year</comment>
        <translation>%4年%1月%2号%3</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>spoken moment: day, then time of day</comment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>错过的提醒：%1，%2</source>
        <translation>错过的提醒：%1，%2</translation>
    </message>
    <message>
        <source>提醒：%1，%2全天</source>
        <translation>提醒：%1，%2全天</translation>
    </message>
    <message>
        <source>提醒：%1</source>
        <translation>提醒：%1</translation>
    </message>
    <message>
        <source>提醒：%1，%2开始</source>
        <translation>提醒：%1，%2开始</translation>
    </message>
    <message>
        <source>还有%1条提醒</source>
        <comment>spoken: how many more alerts</comment>
        <translation>还有%1条提醒</translation>
    </message>
    <message>
        <source>。</source>
        <comment>spoken: between two sentences</comment>
        <translation>。</translation>
    </message>
</context>
<context>
    <name>StoreError</name>
    <message>
        <source>日历提醒</source>
        <translation>日历提醒</translation>
    </message>
    <message>
        <source>打不开提醒的数据库</source>
        <translation>打不开提醒的数据库</translation>
    </message>
    <message>
        <source>可能是另一个程序正占用它，它不是数据库文件，或者它所在的文件夹不能写入。在这之前，提醒不会响起。</source>
        <translation>可能是另一个程序正占用它，它不是数据库文件，或者它所在的文件夹不能写入。在这之前，提醒不会响起。</translation>
    </message>
    <message>
        <source>数据库文件：</source>
        <translation>数据库文件：</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>正在连接服务器…</source>
        <translation>正在连接服务器…</translation>
    </message>
    <message>
        <source>上次同步 %1 · 没有新提醒</source>
        <translation>上次同步 %1 · 没有新提醒</translation>
    </message>
    <message>
        <source>上次同步 %1 · 1 条新提醒</source>
        <translation>上次同步 %1 · 1 条新提醒</translation>
    </message>
    <message>
        <source>上次同步 %1 · %2 条新提醒</source>
        <translation>上次同步 %1 · %2 条新提醒</translation>
    </message>
    <message>
        <source>找到 1 个日历，点它开始同步</source>
        <translation>找到 1 个日历，点它开始同步</translation>
    </message>
    <message>
        <source>找到 %1 个日历，点一个开始同步</source>
        <translation>找到 %1 个日历，点一个开始同步</translation>
    </message>
    <message>
        <source>%1 同步没有成功 · 上次同步 %2</source>
        <translation>%1 同步没有成功 · 上次同步 %2</translation>
    </message>
    <message>
        <source>%1 同步没有成功</source>
        <translation>%1 同步没有成功</translation>
    </message>
    <message>
        <source>还没有同步</source>
        <translation>还没有同步</translation>
    </message>
    <message>
        <source>用户名或密码不对。请重新输入密码，再点“查找日历”。</source>
        <translation>用户名或密码不对。请重新输入密码，再点“查找日历”。</translation>
    </message>
    <message>
        <source>连不上服务器。请检查地址和网络；稍后会自动再试。</source>
        <translation>连不上服务器。请检查地址和网络；稍后会自动再试。</translation>
    </message>
    <message>
        <source>这台设备不认识服务器的证书。请和服务器的管理员核对指纹，一致才信任它：</source>
        <translation>这台设备不认识服务器的证书。请和服务器的管理员核对指纹，一致才信任它：</translation>
    </message>
    <message>
        <source>这个地址用不加密的 http：密码和提醒会以明文传过网络。</source>
        <translation>这个地址用不加密的 http：密码和提醒会以明文传过网络。</translation>
    </message>
    <message>
        <source>选用的日历已不在服务器上。请点“查找日历”，重新选一个。</source>
        <translation>选用的日历已不在服务器上。请点“查找日历”，重新选一个。</translation>
    </message>
    <message>
        <source>服务器上这个用户没有能放提醒的日历。</source>
        <translation>服务器上这个用户没有能放提醒的日历。</translation>
    </message>
    <message>
        <source>服务器把设备转到了另一个地址：%1</source>
        <translation>服务器把设备转到了另一个地址：%1</translation>
    </message>
    <message>
        <source>服务器地址不对，应该像 https://example.com/ 这样。</source>
        <translation>服务器地址不对，应该像 https://example.com/ 这样。</translation>
    </message>
    <message>
        <source>服务器出了问题。稍后会自动再试。</source>
        <translation>服务器出了问题。稍后会自动再试。</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>已保存（输入新密码可替换）</source>
        <translation>已保存（输入新密码可替换）</translation>
    </message>
    <message>
        <source>查找日历</source>
        <translation>查找日历</translation>
    </message>
    <message>
        <source>删除保存的密码</source>
        <translation>删除保存的密码</translation>
    </message>
    <message>
        <source>日历</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>填好账户后点“查找日历”</source>
        <translation>填好账户后点“查找日历”</translation>
    </message>
    <message>
        <source>指纹一致，信任这个证书</source>
        <translation>指纹一致，信任这个证书</translation>
    </message>
    <message>
        <source>仍然使用 http</source>
        <translation>仍然使用 http</translation>
    </message>
    <message>
        <source>立即同步</source>
        <translation>立即同步</translation>
    </message>
</context>
<context>
    <name>ToolLanguage</name>
    <message>
        <source>用 REMINDER_DB_PATH 指定别的数据库文件</source>
        <translation>用 REMINDER_DB_PATH 指定别的数据库文件</translation>
    </message>
    <message>
        <source>，例如演示程序的 %1</source>
        <translation>，例如演示程序的 %1</translation>
    </message>
</context>
<context>
    <name>YearMonthPicker</name>
    <message>
        <source>选择年月</source>
        <translation>选择年月</translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation>%1年%2</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>日历提醒</source>
        <translation>日历提醒</translation>
    </message>
</context>
</TS>
