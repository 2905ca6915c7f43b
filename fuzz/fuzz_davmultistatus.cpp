// Feeds arbitrary bytes to the WebDAV multistatus reader, as a hostile
// server would. It must never crash, stay within its bounds, refuse any
// document type, and read the same bytes the same way twice.

#include "CDavMultistatus.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_davmultistatus: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const CDavMultistatus a = CDavMultistatus::parse(body);
    check(a.ok == a.error.isEmpty(), "ok and error disagree");
    check(a.responses.size() <= CDavMultistatus::kMaxResponses, "more responses than the bound");
    for (const CDavMultistatus::Response &r : a.responses) {
        check(!r.href.isEmpty(), "a response without href");
        check(r.calendarData.size() <= CDavMultistatus::kMaxTextBytes, "text over the bound");
        check(r.status == 0 || (r.status >= 100 && r.status <= 599), "status out of range");
    }
    // A document type right after the declaration is always refused.
    QByteArray head = body.trimmed();
    if (head.startsWith("<?xml")) {
        const int end = head.indexOf("?>");
        head = end < 0 ? QByteArray() : head.mid(end + 2).trimmed();
    }
    if (head.startsWith("<!DOCTYPE"))
        check(!a.ok, "a document type accepted");
    const CDavMultistatus b = CDavMultistatus::parse(body);
    check(a.ok == b.ok && a.responses.size() == b.responses.size() && a.syncToken == b.syncToken,
          "two reads differ");
    return 0;
}
