// The page-layout flags written from a page, by setter and by property.
reminderCtrl.setIsMainPageFullScr(true);
var a = reminderCtrl.isMainPageFullScr;
reminderCtrl.isMainPageFullScr = false;
reminderCtrl.setIsNewEvtPageFullScr(reminderCtrl.isNewEvtPageFullScr);
return a && !reminderCtrl.isMainPageFullScr && reminderCtrl.isNewEvtPageFullScr;
