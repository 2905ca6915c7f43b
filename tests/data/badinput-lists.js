// Fills the lists with what there is, then takes entries at every kind of
// index again.
call('lists', function() {
  mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2024, 2, 18));
  mEvtManage.getEvtListShowingInListAlertFromDBWhenAlert(new Date(2024, 2, 18), new Date(2024, 2, 18, 23, 0));
  for (var j = 0; j < V.int.length; ++j) {
    mEvtManage.indexInEvtListOfShowing = V.int[j];
    mEvtManage.isEvtListOfShowingClicked = true;
    void mEvtManage.selEvtTitleInEvtListOfShowing;
    void mEvtManage.selEvtContentInEvtListOfShowing;
    void mEvtManage.selEvtStartDateTimeInEvtListOfShowing;
    mEvtManage.getSelEvtInEvtListOfShowingMonth();
    mEvtManage.getEvtStartDateInShowingMonthListBy(V.int[j]);
    mEvtManage.setIndexOfRemindAgainOperInListAlert(V.int[j]);
    mEvtManage.getAlertTitleFromEvtListShowingInListAlert();
    mEvtManage.getAlertContentFromEvtListShowingInListAlert();
    mEvtManage.getAlertStartDateTimeFromEvtListShowingInListAlert();
  }
});
