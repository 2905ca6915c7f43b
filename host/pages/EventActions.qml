import QtQuick 2.15
import Event 1.0
import "Dates.js" as Dates

// What 保存 and 删除 of the event page do: the questions they ask (which
// part of a series, whether to delete for good) and what they then ask of
// the store, through mNewEvt and mEvtManage. Laid over the whole page, for
// the dialogs' sake.
Item {
    id: actions

    // The event page, whose form is saved; the fields of its title and note.
    property Item page
    property Item titleField
    property Item contentField
    // Its repeat rows, whose form and end go with the event.
    property Item repeatSection

    readonly property QtObject editEvent: page ? page.editEvent : null
    readonly property string openedOriginal: page ? page.openedOriginal : ""

    function close() {
        deleteDialog.close()
        scopeDialog.close()
    }

    // The fixed-position text of CEvent.saveEvent:
    // "yyyy-MM-dd hh:mm yyyy-MM-dd hh:mm R T", repeat kind at 34, type last.
    function eventText() {
        return textOf(page.startDate, page.startTime, page.endDate, page.endTime)
    }

    function textOf(sDate, sTime, eDate, eTime) {
        if (page.allDay) {
            sTime = "00:00"
            eTime = "23:59"
        }
        return sDate + " " + sTime + " " + eDate + " " + eTime + " " + page.repeatIndex + " 0"
    }

    // The end, the form and the all-day mark go with the event into the store.
    function markSeries(evt) {
        evt.setAllDay(page.allDay)
        repeatSection.form.apply(evt)
        evt.setRepeatEnd(page.repeatIndex > 0 ? repeatSection.end.storedUntil : "",
                         page.repeatIndex > 0 ? repeatSection.end.storedCount : 0)
    }

    // The whole series' text: its own start moved by the days the form's
    // start was moved, its time and length where the form changed them.
    function seriesText() {
        if (!page.editSeries)
            return eventText()
        var opened = page.opened
        var series = page.series
        var sDate = Dates.addDays(series.startDate, Dates.daysBetween(opened.startDate, page.startDate))
        var sTime = page.startTime !== opened.startTime || page.allDay !== opened.allDay ? page.startTime
                                                                                          : series.startTime
        var length = Dates.stamp(page.endDate, page.endTime) - Dates.stamp(page.startDate, page.startTime)
        var openedLength = Dates.stamp(opened.endDate, opened.endTime) - Dates.stamp(opened.startDate, opened.startTime)
        if (length === openedLength && page.allDay === opened.allDay)
            length = Dates.stamp(series.endDate, series.endTime) - Dates.stamp(series.startDate, series.startTime)
        var end = Dates.stamp(sDate, sTime) + length
        return textOf(sDate, sTime, Dates.isoOfStamp(end), Dates.timeOfStamp(end))
    }

    function save() {
        page.triedSave = true
        page.errorText = ""
        if (page.titleError !== "" || page.timeError !== "")
            return
        if (!page.adding && page.editSeries && editEvent) {
            scopeDialog.deleting = false
            scopeDialog.open()
            return
        }
        saveWhole()
    }

    function saveScope(scope) {
        if (scope === "all") {
            saveWhole()
            return
        }
        if (!editEvent) {
            page.errorText = qsTr("这个事件已经不在了")
            return
        }
        var mins = page.alertMinutes[page.alertIndex]
        probe.saveEvent(eventText(), mins, titleField.text.trim(), contentField.text)
        markSeries(probe)
        var ok = scope === "one" ? mSeriesEdits.changeOccurrence(editEvent, openedOriginal, probe)
                                 : mSeriesEdits.changeFollowing(editEvent, openedOriginal, probe)
        if (!ok) {
            page.errorText = qsTr("保存失败，事件没有改动")
            return
        }
        page.close(page.startDate)
    }

    function saveWhole() {
        var text = seriesText()
        var mins = page.alertMinutes[page.alertIndex]
        var title = titleField.text.trim()
        if (page.adding) {
            mNewEvt.saveEvent(text, mins, title, contentField.text)
            markSeries(mNewEvt)
            if (mEvtManage.isEvtExistInDB(mNewEvt)) {
                page.errorText = qsTr("已有同一标题、同一开始时间的事件")
                return
            }
            if (!mEvtManage.addEvtInToDB(mNewEvt)) {
                page.errorText = qsTr("保存失败，事件没有存入")
                return
            }
        } else {
            if (!editEvent) {
                page.errorText = qsTr("这个事件已经不在了")
                return
            }
            probe.saveEvent(text, mins, title, contentField.text)
            if (mSeriesEdits.isOtherEvtExistInDB(probe, editEvent)) {
                page.errorText = qsTr("已有同一标题、同一开始时间的事件")
                return
            }
            editEvent.saveEvent(text, mins, title, contentField.text)
            markSeries(editEvent)
            if (!mEvtManage.editEvtInDB(editEvent)) {
                page.errorText = qsTr("保存失败，事件没有改动")
                return
            }
        }
        // Where the opened occurrence now is.
        page.close(page.startDate)
    }

    function askRemove() {
        if (!editEvent) {
            page.errorText = qsTr("这个事件已经不在了")
            return
        }
        if (page.editSeries) {
            scopeDialog.deleting = true
            scopeDialog.open()
            return
        }
        deleteDialog.open()
    }

    function removeScope(scope) {
        if (scope === "all") {
            remove()
            return
        }
        if (!editEvent) {
            page.errorText = qsTr("这个事件已经不在了")
            return
        }
        var ok = scope === "one" ? mSeriesEdits.skipOccurrence(editEvent, openedOriginal)
                                 : mSeriesEdits.deleteFollowing(editEvent, openedOriginal)
        if (!ok) {
            page.errorText = qsTr("删除失败")
            return
        }
        page.close(Dates.iso(mCalendar.selectedDate))
    }

    function remove() {
        if (!editEvent) {
            page.errorText = qsTr("这个事件已经不在了")
            return
        }
        if (!mEvtManage.delEvtFromDB(editEvent)) {
            page.errorText = qsTr("删除失败")
            return
        }
        page.close(Dates.iso(mCalendar.selectedDate))
    }

    // Only for the duplicate test of an edit, so that the edited event
    // itself stays untouched until the edit is sure to go ahead.
    Event { id: probe }

    EventDeleteDialog {
        id: deleteDialog
        repeating: actions.page ? actions.page.repeating : false
        eventTitle: actions.titleField ? actions.titleField.text : ""
        onAccepted: actions.remove()
    }

    SeriesScopeDialog {
        id: scopeDialog
        dayText: actions.page ? Dates.fullDayText(actions.page.openedOn) : ""
        onChosen: deleting ? actions.removeScope(scope) : actions.saveScope(scope)
    }
}
