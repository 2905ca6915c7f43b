// Nasty titles and contents stored from QML come back unchanged, are
// found again, and leave the other rows alone; those longer than the store
// keeps (200 characters) are refused and leave nothing behind.
var titles = [big.slice(0, 200), "it's \"quoted\" ''", "100%1 %2%100 %10000 %0 %", "x'); drop table evtListTable; --",
              "select * from evtListTable where 1=1 or repeatSet=", junk.slice(0, 200), "长 🎂 𠀀", " ",
              big, junk];
var seeds = ["Gym", "Rent", "Tom's 100%1 day", "Pills"];
for (var t = 0; t < titles.length; ++t) {
  call("title " + t, function() {
    var day = 1 + t;
    var dd = day < 10 ? "0" + day : "" + day;
    var text = "2031-01-" + dd + " 10:00 2031-01-" + dd + " 11:00 0 0";
    mNewEvt.saveEvent(text, 5, titles[t], titles[t] + "/c");
    if (mEvtManage.isEvtExistInDB(mNewEvt)) throw "stored before it was added";
    if (titles[t].length > 200) {
      if (mEvtManage.addEvtInToDB(mNewEvt)) throw "stored past the limit, length " + titles[t].length;
      if (mEvtManage.isEvtExistInDB(mNewEvt)) throw "found after a refusal";
      return;
    }
    if (!mEvtManage.addEvtInToDB(mNewEvt)) throw "not added";
    if (!mEvtManage.isEvtExistInDB(mNewEvt)) throw "not found again";
    var list = mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2031, 0, day)).filter(function(e) {
      return seeds.indexOf(e.evtTitle) < 0; });
    if (list.length !== 1) throw "day list has " + list.length;
    if (list[0].evtTitle !== titles[t]) throw "title changed, length " + list[0].evtTitle.length;
    if (list[0].evtContent !== titles[t] + "/c") throw "content changed";
    if (!mEvtManage.delEvtFromDB(list[0])) throw "not deleted";
    if (mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2031, 0, day)).filter(function(e) {
      return seeds.indexOf(e.evtTitle) < 0; }).length !== 0) throw "still there";
  });
}
