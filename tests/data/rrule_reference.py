#!/usr/bin/env python3
"""The days of RRULEs as python-dateutil expands them (RFC 5545).

Each line of standard input: DTSTART (yyyy-mm-ddThh:mm) RRULE LAST (yyyy-mm-dd).
Each line of output: the days of that rule up to LAST, space-separated.
"""
import sys
from datetime import datetime

from dateutil.rrule import rrulestr

for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    start = datetime.strptime(parts[0], "%Y-%m-%dT%H:%M")
    last = datetime.strptime(parts[2], "%Y-%m-%d").replace(hour=23, minute=59)
    rule = rrulestr(parts[1], dtstart=start)
    print(" ".join(d.strftime("%Y-%m-%d") for d in rule.between(start, last, inc=True)))
    sys.stdout.flush()
