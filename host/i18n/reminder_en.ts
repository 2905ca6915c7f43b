<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AlertPage</name>
    <message>
        <source>错过 — 应在 %1 提醒</source>
        <translation>missed — due %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 天</source>
        <translation><numerusform>%n day</numerusform><numerusform>%n days</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation><numerusform>%n hour</numerusform><numerusform>%n hours</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation><numerusform>%n minute</numerusform><numerusform>%n minutes</numerusform></translation>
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
    <message>
        <source>提醒（%1）</source>
        <translation>Reminders (%1)</translation>
    </message>
    <message>
        <source>♪ 提醒音</source>
        <translation>♪ Chime</translation>
    </message>
    <message numerus="yes">
        <source>稍后提醒 %n 分钟</source>
        <translation><numerusform>Snooze %n minute</numerusform><numerusform>Snooze %n minutes</numerusform></translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>全部稍后 %n 分钟</source>
        <translation><numerusform>Snooze all %n minute</numerusform><numerusform>Snooze all %n minutes</numerusform></translation>
    </message>
    <message>
        <source>全部知道了</source>
        <translation>All OK</translation>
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
        <translation><numerusform>%n day before</numerusform><numerusform>%n days before</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <translation><numerusform>%n hour before</numerusform><numerusform>%n hours before</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <translation><numerusform>%n min before</numerusform><numerusform>%n min before</numerusform></translation>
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
        <translation><numerusform>%n day</numerusform><numerusform>%n days</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <comment>lead choice</comment>
        <translation><numerusform>%n hour</numerusform><numerusform>%n hours</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <comment>lead choice</comment>
        <translation><numerusform>%n min</numerusform><numerusform>%n min</numerusform></translation>
    </message>
</context>
<context>
    <name>EventPage</name>
    <message>
        <source>请输入标题</source>
        <translation>Enter a title</translation>
    </message>
    <message>
        <source>结束时间早于开始时间</source>
        <translation>Ends before it starts</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End</translation>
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
        <source>这个事件已经不在了</source>
        <translation>This event is gone</translation>
    </message>
    <message>
        <source>保存失败，事件没有改动</source>
        <translation>Not saved: the event is unchanged</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Not deleted</translation>
    </message>
    <message>
        <source>新建事件</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>编辑事件</source>
        <translation>Edit event</translation>
    </message>
    <message>
        <source>修改将作用于整个重复系列 · 打开的是%1这一次，系列始于%2</source>
        <translation>Changes apply to the whole series · opened on %1, the series starts %2</translation>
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
    <message>
        <source>提醒</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>Repeat</translation>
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
</context>
<context>
    <name>MissedBanner</name>
    <message numerus="yes">
        <source>%n 条提醒在关机期间错过</source>
        <translation><numerusform>%n reminder was missed while the device was off</numerusform><numerusform>%n reminders were missed while the device was off</numerusform></translation>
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
    <name>MonthPage</name>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>提醒音</source>
        <translation>Chime</translation>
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
        <source>＋ 新建事件</source>
        <translation>＋ New event</translation>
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
