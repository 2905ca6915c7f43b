// The bad values of each parameter type; the first of each list is an
// ordinary value, used for the other parameters of a call. call() runs one
// call and keeps the message of anything it throws.
var big = ("ab'%1中" + "\u00e9").repeat(1 << 18);
var junk = (function() { var s = ""; for (var i = 1; i < 4096; ++i) s += String.fromCharCode(1 + (i * 7919) % 0xd7fe); return s; })();
var V = {
  "int": [1, 0, -1, -2147483648, 2147483647, 1e12, -1e12, 41],
  "bool": [true, false],
  "QString": ["Dentist", "", big, "it's \"quoted\" ''", "100%1 %2%100 %10000 %0 %", "x'); drop table evtListTable; --",
              "select * from evtListTable where 1=1 or repeatSet=", junk,
              "2024-03-15 10:00 2024-03-15 11:00 1 0", "2024-13-45 99:99 0000-00-00 -1:-1 9 9"],
  "QDate": [new Date(2024, 2, 15), new Date(NaN), new Date(-8.64e15), new Date(8.64e15), new Date(1900, 0, 1),
            new Date(2100, 11, 31), new Date(2024, 1, 29), new Date(1, 0, 1)],
  "QTime": [new Date(2024, 2, 15, 10, 0, 0), new Date(NaN), new Date(2024, 2, 15, 23, 59, 59),
            new Date(2024, 2, 15, 0, 0, 0)],
  "QDateTime": [new Date(2024, 2, 15, 10, 0, 0), new Date(NaN), new Date(-8.64e15), new Date(8.64e15)],
  "CEvent*": [ev, null, mNewEvt],
  "QVariantList": [[1, 3, 5], [], [0, 8, -1, 1e12], ["x", null, {}, [7]], new Array(100000).fill(7), [big]]
};
var errors = [];
var calls = 0;
function call(what, f) {
  ++calls;
  try { f(); } catch (e) { errors.push(what + ": " + e); }
}
