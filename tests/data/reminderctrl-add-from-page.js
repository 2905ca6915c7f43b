// The new-event page saves an event and the month page reads it back: 1
// when the day list holds it alone, -1 when it was not added.
mNewEvt.saveEvent('2024-03-20 18:30 2024-03-20 19:00 0 1', 15, '晚饭', 'QML');
if (!mEvtManage.addEvtInToDB(mNewEvt)) return -1;
var list = mEvtManage.GetEvtListOfSelectedDateFromDB(mCalendar.selectedDate);
mCalendar.toRefreshEvtMonthView();
return list.length === 1 && list[0].evtTitle === '晚饭' ? 1 : 0;
