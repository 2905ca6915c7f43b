#!/usr/bin/python3
"""An independent reader and writer of iCalendar files: Debian's
python3-icalendar and python3-recurring-ical-events.

  ics_reader.py days FILE FROM TO   every occurrence FROM..TO (yyyy-mm-dd, both
                                    included) as "title<TAB>yyyy-mm-dd hh:mm" in
                                    Asia/Shanghai time, and "title<TAB>alarm N"
                                    for each VALARM lead in minutes
  ics_reader.py write FILE          writes a calendar as another program would
"""
import datetime
import sys

import icalendar
import pytz
import recurring_ical_events

SHANGHAI = pytz.timezone("Asia/Shanghai")


def local(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return value
        return value.astimezone(SHANGHAI).replace(tzinfo=None)
    return datetime.datetime(value.year, value.month, value.day)


def days(path, first, last):
    with open(path, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    start = datetime.date.fromisoformat(first)
    end = datetime.date.fromisoformat(last) + datetime.timedelta(days=1)
    out = []
    for ev in recurring_ical_events.of(cal).between(start, end):
        out.append("%s\t%s" % (ev.get("SUMMARY"), local(ev["DTSTART"].dt).strftime("%Y-%m-%d %H:%M")))
    for ev in cal.walk("VEVENT"):
        for alarm in ev.walk("VALARM"):
            trigger = alarm.get("TRIGGER")
            if isinstance(trigger, list):
                trigger = trigger[0]
            if trigger is None or not isinstance(trigger.dt, datetime.timedelta):
                continue
            lead = -trigger.dt
            out.append("%s\talarm %d" % (ev.get("SUMMARY"), lead.total_seconds() // 60))
    for line in sorted(set(out)):
        print(line)


def write(path):
    cal = icalendar.Calendar()
    cal.add("prodid", "-//python icalendar//test//EN")
    cal.add("version", "2.0")

    def event(uid, title, start, end=None, rrule=None, lead=None, exdate=None, rid=None):
        ev = icalendar.Event()
        ev.add("uid", uid)
        ev.add("summary", title)
        ev.add("dtstamp", datetime.datetime(2024, 1, 1, tzinfo=pytz.utc))
        ev.add("dtstart", start)
        if end is not None:
            ev.add("dtend", end)
        if rrule is not None:
            ev.add("rrule", rrule)
        if exdate is not None:
            ev.add("exdate", exdate)
        if rid is not None:
            ev.add("recurrence-id", rid)
        if lead is not None:
            alarm = icalendar.Alarm()
            alarm.add("action", "DISPLAY")
            alarm.add("description", title)
            alarm.add("trigger", datetime.timedelta(minutes=-lead))
            ev.add_component(alarm)
        cal.add_component(ev)

    sh = SHANGHAI.localize
    event("p1", "daily standup", sh(datetime.datetime(2024, 1, 2, 9, 30)), sh(datetime.datetime(2024, 1, 2, 9, 45)),
          {"freq": "daily"}, 5)
    event("p2", "gym", sh(datetime.datetime(2024, 1, 1, 18, 0)), sh(datetime.datetime(2024, 1, 1, 19, 0)),
          {"freq": "weekly", "byday": ["MO", "WE", "FR"]}, 15)
    event("p3", "rent", sh(datetime.datetime(2024, 1, 31, 8, 0)), None, {"freq": "monthly"}, 1440)
    event("p4", "anniversary", sh(datetime.datetime(2024, 2, 29, 12, 0)), None, {"freq": "yearly"}, 60)
    event("p5", "call in UTC", datetime.datetime(2024, 3, 5, 1, 0, tzinfo=pytz.utc), None, {"freq": "weekly"}, 30)
    event("p6", "one dentist", sh(datetime.datetime(2024, 6, 18, 14, 15)), sh(datetime.datetime(2024, 6, 18, 15, 0)),
          None, 0)
    event("p7", "pay day", sh(datetime.datetime(2024, 1, 15, 10, 0)), None,
          {"freq": "monthly", "bymonthday": [15, 28]}, 5)
    event("p8", "workdays", sh(datetime.datetime(2024, 1, 1, 7, 0)), None,
          {"freq": "daily", "byday": ["MO", "TU", "WE", "TH", "FR"]}, 5)
    event("p9", "course", sh(datetime.datetime(2024, 3, 4, 19, 0)), sh(datetime.datetime(2024, 3, 4, 21, 0)),
          {"freq": "weekly", "count": 10}, 30, exdate=[sh(datetime.datetime(2024, 3, 18, 19, 0))])
    event("p9", "course moved", sh(datetime.datetime(2024, 3, 27, 18, 0)), sh(datetime.datetime(2024, 3, 27, 20, 0)),
          None, 15, rid=sh(datetime.datetime(2024, 3, 25, 19, 0)))
    event("p10", "tree day", datetime.date(2024, 3, 12), datetime.date(2024, 3, 13), {"freq": "yearly"}, 60)
    event("p11", "holiday", datetime.date(2024, 10, 1), datetime.date(2024, 10, 8), None, 1440)
    event("p12", "evening class", sh(datetime.datetime(2024, 9, 2, 18, 30)), None,
          {"freq": "weekly", "until": datetime.datetime(2024, 12, 30, 10, 30, tzinfo=pytz.utc)}, 5)
    # Monday to Friday in a zone with summer time, seen from Shanghai; and
    # what a calendar leaves after "delete this and following": one instance.
    zurich = pytz.timezone("Europe/Zurich").localize
    event("p13", "zurich standup", zurich(datetime.datetime(2024, 1, 1, 9, 0)),
          zurich(datetime.datetime(2024, 1, 1, 9, 15)),
          {"freq": "weekly", "byday": ["MO", "TU", "WE", "TH", "FR"]}, 10)
    event("p14", "last book club", sh(datetime.datetime(2024, 3, 30, 19, 0)), None,
          {"freq": "monthly", "until": datetime.datetime(2024, 4, 29, tzinfo=pytz.utc)}, 30)
    with open(path, "wb") as f:
        f.write(cal.to_ical())


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "days":
        days(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        sys.exit(__doc__)
