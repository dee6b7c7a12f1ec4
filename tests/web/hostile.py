"""A web server for the page's tests that answers as real servers may:
/quilvar/... and every other path the static files of a folder, under the
page's Content-Security-Policy; /caso/KIND/NAME the sample file NAME
(any letter case) answered in the manner KIND:

  lento      slowly, a small piece at a time
  parado     its first bytes, then nothing more
  erro       500
  html       an HTML page with 200
  desvio     a redirect to the same path on another server (`other`)
  enorme     a Content-Length past the page's limit, then nothing
  bomba      gzip-compressed, a small length that unpacks past the limit
  quatro     404 for Inicio.txt, the others as they are

Each request is counted in `requests` by its path; `sent` counts the body
bytes of the enorme case written."""

import functools
import http.server
import zlib
import os
import threading
import time

CONTENT_SECURITY_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                           "img-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; "
                           "frame-ancestors 'none'")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        server = self.server.owner
        with server.lock:
            server.requests.append(self.path)
        parts = self.path.split("?")[0].split("/")
        if len(parts) == 4 and parts[1] == "caso":
            return self.case(server, parts[2], parts[3])
        return super().do_GET()

    def sample(self, name):
        for real in os.listdir(self.server.owner.sample):
            if real.lower() == name.lower():
                with open(os.path.join(self.server.owner.sample, real), "rb") as f:
                    return f.read()
        return None

    def answer(self, status, body, kind="text/plain; charset=windows-1252", length=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()

    def case(self, server, kind, name):
        body = self.sample(name)
        if body is None or (kind == "quatro" and name.lower() == "inicio.txt"):
            self.answer(404, b"")
            return
        try:
            if kind == "lento":
                self.answer(200, body)
                for i in range(0, len(body), 2048):
                    self.wfile.write(body[i:i + 2048])
                    self.wfile.flush()
                    time.sleep(server.slow_pause)
            elif kind == "parado":
                self.answer(200, body)
                self.wfile.write(body[:100])
                self.wfile.flush()
                server.hold.wait(30)
            elif kind == "erro":
                self.answer(500, b"erro")
                self.wfile.write(b"erro")
            elif kind == "html":
                page = b"<!doctype html><title>404</title><p>Nada aqui."
                self.answer(200, page, "text/html")
                self.wfile.write(page)
            elif kind == "desvio":
                self.send_response(302)
                self.send_header("Location", server.other.url + "caso/quatro/" + name)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif kind == "bomba":
                packed = server.bomb()
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(packed)))
                self.end_headers()
                self.wfile.write(packed)
            elif kind == "enorme":
                self.answer(200, b"", length=300 << 20)
                for _ in range(300):
                    self.wfile.write(b"x" * 4096)
                    self.wfile.flush()
                    with server.lock:
                        server.sent += 4096
                    if server.hold.wait(0.01):
                        break
            else:
                self.answer(200, body)
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


class HostileServer:
    """Serves `folder` and the cases above from a thread on a free port."""

    def __init__(self, folder, sample, slow_pause=0.05):
        self.sample = sample
        self.slow_pause = slow_pause
        self.requests = []
        self.sent = 0
        self._bomb = None
        self.lock = threading.Lock()
        # Set when the tests end: stalled answers let go.
        self.hold = threading.Event()
        self.other = self
        handler = functools.partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.httpd.owner = self
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def bomb(self):
        """257 MB of spaces, gzip-compressed to about 250 KB."""
        with self.lock:
            if self._bomb is None:
                packer = zlib.compressobj(9, zlib.DEFLATED, 31)
                block = b" " * (1 << 20)
                self._bomb = b"".join(packer.compress(block) for _ in range(257)) + packer.flush()
            return self._bomb

    def asked(self, fragment):
        with self.lock:
            return [p for p in self.requests if fragment in p]

    def close(self):
        self.hold.set()
        self.httpd.shutdown()
        self.httpd.server_close()
