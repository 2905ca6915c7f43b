#!/usr/bin/env bash
# translations.sh: refreshes the pages' catalogs host/i18n/reminder_*.ts from
# the texts of host/pages (qsTr, Chinese source texts), of the host's C++
# (tr) and of the library's C++ whose tr() texts the pages show (the
# iCalendar reports of reminderCtrl/ical) and of the command-line tools
# (tools/), with Qt Linguist's lupdate. The
# lunar calendar's labels (CLunarText) are left out on purpose: they are the
# calendar's own names and stay Chinese in every language. Texts no page
# shows any more are dropped. The Chinese catalog is the source texts
# themselves; the English one keeps its translations, and a new text stays
# unfinished (the test tst_catalogs fails) until its English is written into
# the .ts, by hand or with Qt Linguist.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/host"
lupdate=$(command -v lupdate-qt5 || command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
for language in zh_CN en; do
    "$lupdate" -silent -no-obsolete -locations none -source-language zh_CN -target-language "$language" \
        pages ./*.cpp ../reminderCtrl/ical/*.cpp ../tools/reminder-dump.cpp ../tools/reminder-ics.cpp ../tools/ToolLanguage.cpp -ts "i18n/reminder_$language.ts"
done
# Chinese shows the source texts: every entry is its own translation.
python3 - i18n/reminder_zh_CN.ts <<'PY'
import sys
import xml.etree.ElementTree as ET
path = sys.argv[1]
tree = ET.parse(path)
for message in tree.iter("message"):
    source = message.find("source").text or ""
    translation = message.find("translation")
    translation.attrib.pop("type", None)
    if message.get("numerus") == "yes":
        for form in list(translation):
            translation.remove(form)
        ET.SubElement(translation, "numerusform").text = source
    else:
        translation.text = source
with open(path, "wb") as out:
    out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
    tree.write(out, encoding="utf-8")
    out.write(b"\n")
PY
echo "catalogs refreshed: $(ls i18n/*.ts | tr '\n' ' ')"
