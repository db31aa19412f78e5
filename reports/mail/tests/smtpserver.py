"""SMTP server on loopback for the mail tests.

Usage: smtpserver.py OUTDIR plain|starttls|noauth [CERT KEY]
Prints the port it listens on, then writes every message it receives, decoded by the
standard library's mail parser, as OUTDIR/mail-N.json (attachments beside it), and
every NOOP it is sent as a line of OUTDIR/noop.txt, until its standard input closes.
"""
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

USER = os.environ.get("ZD_SMTP_USER", "rapor")
PASSWORD = os.environ.get("ZD_SMTP_PASSWORD", "gizli")


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_NOOP(self, server, session, envelope, arg):
        with open(os.path.join(self.outdir, "noop.txt"), "a", encoding="utf-8") as f:
            f.write("NOOP %s\n" % arg)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        n = self.count
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        html, charset, attachments = None, None, []
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_content_disposition() == "attachment":
                name = part.get_filename()
                path = os.path.join(self.outdir, "mail-%d-%d.bin" % (n, len(attachments)))
                with open(path, "wb") as f:
                    f.write(part.get_payload(decode=True))
                attachments.append({"name": name, "type": part.get_content_type(), "file": path})
            elif part.get_content_type() == "text/html":
                charset = part.get_content_charset()
                html = part.get_content()
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from_name": msg["From"].addresses[0].display_name,
            "from_addr": msg["From"].addresses[0].addr_spec,
            "to": str(msg["To"]),
            "subject": str(msg["Subject"]),
            "x_priority": str(msg["X-Priority"]),
            "html": html,
            "charset": charset,
            "attachments": attachments,
            "tls": session.ssl is not None,
            "authenticated": bool(session.authenticated),
        }
        tmp = os.path.join(self.outdir, "mail-%d.tmp" % n)
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(tmp, os.path.join(self.outdir, "mail-%d.json" % n))
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode()
          and auth_data.password == PASSWORD.encode())
    return AuthResult(success=ok, handled=False)


def main():
    outdir, mode = sys.argv[1], sys.argv[2]
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    params = {}
    if mode != "noauth":
        params = {"authenticator": authenticator, "auth_required": True,
                  "auth_require_tls": mode == "starttls"}
    if mode == "starttls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        params.update(tls_context=context, require_starttls=True)
    controller = Controller(Handler(outdir), hostname="127.0.0.1", port=port, **params)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
