"""FTP server for the update tests, on 127.0.0.1 at a free port. With "tls" it requires
TLS on the control and the data connections and makes a self-signed certificate for
127.0.0.1 in CERTDIR (ca.pem, the file the client trusts); with "plain" it speaks plain FTP.

Usage: ftps_server.py tls|plain ROOT USER PASSWORD CERTDIR
Prints "PORT <n>" once it listens; stops when its standard input closes."""

import os
import sys
import threading

from OpenSSL import SSL, crypto
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

mode, root, user, password, certdir = sys.argv[1:6]


def make_certificate():
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
    ])
    cert.sign(key, "sha256")
    cert_file = os.path.join(certdir, "ca.pem")
    key_file = os.path.join(certdir, "key.pem")
    with open(cert_file, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(key_file, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return cert_file, key_file


class EarlyHandshakeDTP(TLS_DTPHandler):
    """curl starts the data connection's TLS handshake before it sends RETR; the stock
    handler drops a data connection that is readable before its transfer command."""

    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        if not self.receive and not self._initialized:
            return False
        return super().readable()


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
if mode == "tls":
    cert_file, key_file = make_certificate()
    handler = TLS_FTPHandler
    handler.dtp_handler = EarlyHandshakeDTP
    handler.certfile = cert_file
    handler.keyfile = key_file
    context = SSL.Context(SSL.TLS_METHOD)
    # The client resumes the control connection's TLS session on each data connection.
    context.set_session_id(b"servanto-update-test")
    context.use_certificate_file(cert_file)
    context.use_privatekey_file(key_file)
    handler.ssl_context = context
    handler.tls_control_required = True
    handler.tls_data_required = True
else:
    handler = FTPHandler
handler.authorizer = authorizer
handler.banner = "test"

server = FTPServer(("127.0.0.1", 0), handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)


def stop_when_stdin_closes():
    sys.stdin.read()
    server.close_all()


threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
try:
    server.serve_forever(timeout=0.2)
except Exception:
    pass
