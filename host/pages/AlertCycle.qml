import QtQuick 2.15
import "Dates.js" as Dates

// The alert cycle: arm mEvtAlertTimer with the next due time after the last
// alert served; when it fires, fill the alert list at its send time, mark the
// alert taken and arm again for what comes next.
QtObject {
    id: cycle

    // The alert list has been filled anew.
    signal alertsTaken()

    // Today as the host reported it to the controller.
    function today() {
        return Dates.iso(mCalendar.currentDate)
    }

    function arm() {
        var day = today()
        var last = mEvtAlertTimer.getLastEfectAlertTimeOfToday()
        if (mEvtManage.isHasNeedReminderEvtTodayFrom(day, last))
            mEvtAlertTimer.setAlertTime(true, mEvtManage.getEarliestAlertTimeOfTodayFrom(day, last))
        else
            mEvtAlertTimer.setAlertTime(false, "00:00:00")
    }

    function takeAlert() {
        mEvtManage.getEvtListShowingInListAlertFromDBWhenAlert(today(), mEvtAlertTimer.sendAlertSignalTime)
        // Without this the timer fires again on every tick.
        mEvtAlertTimer.clearAlertSetWhenAlertEfect()
        alertsTaken()
        arm()
    }

    function dayChanged() {
        mEvtManage.checkEvtInDBAndSetOverdue(today())
        arm()
    }

    // Deferred: the controller tells the timer of a new day before it tells
    // the calendar, and a stored change is best read after the call ends.
    property Connections timerHook: Connections {
        target: mEvtAlertTimer
        function onToevtAlertSingal() { cycle.takeAlert() }
        function onCurDateChanged(curDate) { Qt.callLater(cycle.dayChanged) }
    }
    property Connections storeHook: Connections {
        target: mEvtManage
        function onEvtDBChanged() { Qt.callLater(cycle.arm) }
        function onSetAlertTimerSignal() { Qt.callLater(cycle.arm) }
    }

    Component.onCompleted: dayChanged()
}
