<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AlertPage</name>
    <message>
        <source>错过 — 应在 %1 提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n 天</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1后开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已开始 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>现在开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提醒（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>♪ 提醒音</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>稍后提醒 %n 分钟</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>知道了</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>全部稍后 %n 分钟</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>全部知道了</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>年</source>
        <comment>wheel suffix of a year</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <comment>wheel suffix of a month</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日</source>
        <comment>wheel suffix of a day</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dates</name>
    <message>
        <source>日</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>三</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>四</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>五</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>六</source>
        <comment>weekday, short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期一</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期二</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期三</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期四</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期五</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>星期六</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, weekday</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, weekday</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2%3日</source>
        <comment>year, month name, day</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昨天 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>明天 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2日 %3</source>
        <comment>month name, day, time</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2%3日 %4</source>
        <comment>year, month name, day, time</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>准时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>提前%n天</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n小时</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>提前%n分钟</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>不重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每周</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>农历每月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>农历每年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，小月在廿九</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将于每月农历%1重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将于每年农历%1重复，无%2之年在%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将于每年农历%1重复</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventPage</name>
    <message>
        <source>请输入标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间早于开始时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已有同一标题、同一开始时间的事件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败，事件没有存入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个事件已经不在了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败，事件没有改动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建事件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑事件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改将作用于整个重复系列 · 打开的是%1这一次，系列始于%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>事件标题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注（可不填）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>农历%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除整个重复系列？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除这个事件？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”在所有日期上都会删除。删除后不能恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”将被删除。删除后不能恢复。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissedBanner</name>
    <message numerus="yes">
        <source>%n 条提醒在关机期间错过</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>查看 ›</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissedList</name>
    <message>
        <source>关机期间错过的提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应于 %1 提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有错过的提醒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonthPage</name>
    <message>
        <source>今天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提醒音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已错过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这一天没有事件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>＋ 新建事件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YearMonthPicker</name>
    <message>
        <source>选择年月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2</source>
        <comment>year, month name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>日历提醒</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
