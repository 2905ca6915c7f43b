<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AlertPage</name>
    <message>
        <source>错过 — 应在 %1 提醒</source>
        <translation>错过 — 应在 %1 提醒</translation>
    </message>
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
    <message>
        <source>提醒（%1）</source>
        <translation>提醒（%1）</translation>
    </message>
    <message>
        <source>♪ 提醒音</source>
        <translation>♪ 提醒音</translation>
    </message>
    <message numerus="yes">
        <source>稍后提醒 %n 分钟</source>
        <translation>
            <numerusform>稍后提醒 %n 分钟</numerusform></translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message numerus="yes">
        <source>全部稍后 %n 分钟</source>
        <translation>
            <numerusform>全部稍后 %n 分钟</numerusform></translation>
    </message>
    <message>
        <source>全部知道了</source>
        <translation>全部知道了</translation>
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
</context>
<context>
    <name>EventPage</name>
    <message>
        <source>请输入标题</source>
        <translation>请输入标题</translation>
    </message>
    <message>
        <source>结束时间早于开始时间</source>
        <translation>结束时间早于开始时间</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>结束时间</translation>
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
        <source>这个事件已经不在了</source>
        <translation>这个事件已经不在了</translation>
    </message>
    <message>
        <source>保存失败，事件没有改动</source>
        <translation>保存失败，事件没有改动</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>删除失败</translation>
    </message>
    <message>
        <source>新建事件</source>
        <translation>新建事件</translation>
    </message>
    <message>
        <source>编辑事件</source>
        <translation>编辑事件</translation>
    </message>
    <message>
        <source>修改将作用于整个重复系列 · 打开的是%1这一次，系列始于%2</source>
        <translation>修改将作用于整个重复系列 · 打开的是%1这一次，系列始于%2</translation>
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
    <message>
        <source>提醒</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>重复</translation>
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
    <name>MonthPage</name>
    <message>
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>提醒音</source>
        <translation>提醒音</translation>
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
        <source>＋ 新建事件</source>
        <translation>＋ 新建事件</translation>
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
