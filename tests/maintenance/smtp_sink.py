"""SMTP server for the mail tests: AUTH without TLS, every message parsed with Python's
own email package and appended as one JSON line to the output file. Every login attempt
is appended to OUTPUT.auth, one login name a line.

Usage: smtp_sink.py OUTPUT LOGIN PASSWORD
Prints "PORT <n>" once it listens; stops when its standard input closes."""

import email
import email.header
import email.utils
import json
import socket
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

output, login, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
logins = []


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == login and auth_data.password == password
    with open(output + ".auth", "a", encoding="utf-8") as f:
        f.write((auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?") + "\n")
    if ok:
        logins.append(auth_data.login.decode())
    return AuthResult(success=ok, handled=False)


def decoded(header):
    return str(email.header.make_header(email.header.decode_header(header))) if header else ""


class Handler:
    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.original_content)
        charset = msg.get_content_charset()
        body = msg.get_payload(decode=True).decode(charset or "ascii")
        name, address = email.utils.parseaddr(msg["From"])
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": logins[-1] if logins else "",
            "from_name": decoded(name) if "=?" in (msg["From"] or "") else name,
            "from_address": address,
            "to": msg["To"],
            "subject": decoded(msg["Subject"]),
            "content_type": msg.get_content_type(),
            "charset": charset,
            "transfer_encoding": msg["Content-Transfer-Encoding"],
            "date": int(email.utils.parsedate_to_datetime(msg["Date"]).timestamp()),
            "body": body,
            "raw": envelope.original_content.decode("latin-1"),
        }
        with open(output, "a", encoding="utf-8") as f:
            f.write(json.dumps(record) + "\n")
        return "250 OK"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


controller = Controller(Handler(), hostname="127.0.0.1", port=free_port(),
                        auth_require_tls=False, auth_required=True, authenticator=authenticator)
controller.start()
print("PORT %d" % controller.port, flush=True)
sys.stdin.read()
controller.stop()
