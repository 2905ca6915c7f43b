#!/usr/bin/python3
# A CalDAV server without sync-collection (RFC 6578), as some servers are:
# forwards every request to the server at the given port, but answers
# REPORT sync-collection with 501. Usage: PORT TARGET_PORT
import http.client
import http.server
import sys


class Forward(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def forward(self):
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if self.command == "REPORT" and b"sync-collection" in body:
            self.send_response(501)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        conn = http.client.HTTPConnection("127.0.0.1", int(sys.argv[2]), timeout=30)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        conn.request(self.command, self.path, body, headers)
        reply = conn.getresponse()
        data = reply.read()
        self.send_response(reply.status)
        for k, v in reply.getheaders():
            if k.lower() not in ("content-length", "transfer-encoding", "connection", "server", "date"):
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_OPTIONS = do_HEAD = do_MKCALENDAR = forward


server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Forward)
print("ready", flush=True)
server.serve_forever()
