import QtQuick 2.15
import "Dates.js" as Dates

// The alert cycle: arm mEvtAlertTimer with the moment the store names (an
// owed alert's, or the next to come); when it fires, take the alert list at
// its send moment and arm again. At a new day and a jumped clock the
// controller has first caught up on what was missed. Every alert is judged
// by the stored served markers, so nothing served comes twice and an
// earlier alert saved later is armed.
QtObject {
    id: cycle

    // The alert list has been filled anew.
    signal alertsTaken()

    // Today as the host reported it to the controller.
    function today() {
        return Dates.iso(mCalendar.currentDate)
    }

    function arm() {
        mEvtAlertTimer.setAlertDateTime(mEvtManage.getNextAlertDateTime())
        choosePeriod()
    }

    // The device idles at the coarse period, whose ticks may come 15 s after
    // an alert's moment; within a minute of it the fine period takes over, so
    // that the alert is on screen within a second or two, and gives way once
    // the alert is taken and the next lies further ahead.
    readonly property int nearSecs: 60
    function choosePeriod() {
        var armed = mEvtAlertTimer.alertDateTime
        var near = armed instanceof Date && !isNaN(armed.getTime())
                   && armed.getTime() - mCalendar.getCurDateTime().getTime() <= nearSecs * 1000
        // Set only on a change: each call starts the tick's phase afresh.
        if (mEvtAlertTimer.GetIsEfectAlert() !== near)
            mEvtAlertTimer.SetIsEfectAlert(near)
    }

    function takeAlert() {
        mEvtManage.getEvtListShowingInListAlertFromDBAt(mEvtAlertTimer.sendAlertSignalDateTime)
        // Without this the timer fires again on every tick.
        mEvtAlertTimer.clearAlertSetWhenAlertEfect()
        alertsTaken()
        arm()
    }

    // The controller has caught up at the boot, the new day or the jump
    // before these run (the upkeep must come after it: it may mark an owed
    // one-time event overdue); the pages take its answer.
    function catchUp() {
        arm()
    }

    function dayChanged() {
        mEvtManage.checkEvtInDBAndSetOverdue(today())
        arm()
    }

    // Deferred: the controller tells the timer of a new day before it tells
    // the calendar, and a stored change is best read after the call ends.
    // Not deferred: a jump, since the timer checks its armed moment right
    // after telling it.
    property Connections timerHook: Connections {
        target: mEvtAlertTimer
        function onToevtAlertSingal() { cycle.takeAlert() }
        function onCurDateChanged(curDate) { Qt.callLater(cycle.dayChanged) }
        function onClockJumped(seconds) { cycle.catchUp() }
        function onTicked() { cycle.choosePeriod() }
    }
    property Connections storeHook: Connections {
        target: mEvtManage
        function onEvtDBChanged() { Qt.callLater(cycle.arm) }
        function onSetAlertTimerSignal() { Qt.callLater(cycle.arm) }
    }

    Component.onCompleted: dayChanged()
}
