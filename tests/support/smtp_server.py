#!/usr/bin/python3
"""A local SMTP server for tests, every message kept as a file.

Prints the port it listens on (127.0.0.1) as its first line, then serves until killed. Each
message received goes to <dir>/<n>.eml as received, with <n>.envelope (MAIL FROM, then each
RCPT TO, one a line), <n>.subject (the decoded subject, UTF-8), <n>.body (the decoded body
bytes) and <n>.tls ("tls" or "clear": how the message came), decoded by Python's email package
so that tests need no MIME parser of their own. Every AUTH attempt adds a line to <dir>/auth.log
("tls" or "clear"), so a test can tell whether a password ever crossed the wire in clear.

With --user and --password, AUTH PLAIN or LOGIN is required. --tls chooses the transport:
  none             no TLS offered
  starttls         STARTTLS offered and required before AUTH or MAIL
  refuse-starttls  STARTTLS offered, then refused with 454 (and clear text accepted after that)
  implicit         TLS from the first byte, as on port 465
With TLS, a self-signed certificate for 127.0.0.1 and localhost is written to --certificate
(default <dir>/server.pem), its key beside it with ".key" added.
--drop-at DATA closes the connection when the client says DATA; --silent accepts connections and
never greets; --refuse-recipient answers 550 to that address. --data-reply answers the end of
a mail with that line instead of keeping it ("451 4.3.0 try later", "554 5.7.1 refused");
--late-answer keeps the mail and answers only after that many seconds.
"""

import argparse
import asyncio
import datetime
import email
import email.policy
import ipaddress
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


def over_tls(server):
    return server.transport is not None and server.transport.get_extra_info("ssl_object") is not None


class Keeper:
    def __init__(self, directory, refused_recipient, data_reply=None, late_answer=0.0):
        self.directory = directory
        self.refused_recipient = refused_recipient
        self.data_reply = data_reply
        self.late_answer = late_answer
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.refused_recipient:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.data_reply:
            return self.data_reply
        self.count += 1
        base = os.path.join(self.directory, str(self.count))
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        with open(base + ".envelope", "w", encoding="utf-8") as out:
            out.write(envelope.mail_from + "\n")
            for recipient in envelope.rcpt_tos:
                out.write(recipient + "\n")
        with open(base + ".subject", "w", encoding="utf-8") as out:
            out.write(str(message["subject"]))
        with open(base + ".body", "wb") as out:
            out.write(message.get_payload(decode=True) or b"")
        with open(base + ".tls", "w") as out:
            out.write("tls" if over_tls(server) else "clear")
        # The .eml last: a test waiting for it finds the others in place.
        with open(base + ".eml.part", "wb") as out:
            out.write(raw)
        os.rename(base + ".eml.part", base + ".eml")
        if self.late_answer:
            await asyncio.sleep(self.late_answer)
        return "250 OK"


class TestSmtp(SMTP):
    def __init__(self, *args, refuse_starttls=False, drop_at=None, auth_log=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.refuse_starttls = refuse_starttls
        self.drop_at = drop_at
        self.auth_log = auth_log

    async def smtp_STARTTLS(self, arg):
        if self.refuse_starttls:
            await self.push("454 4.7.0 TLS not available due to temporary reason")
            return
        await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        with open(self.auth_log, "a") as out:
            out.write(("tls" if over_tls(self) else "clear") + "\n")
        await super().smtp_AUTH(arg)

    async def smtp_DATA(self, arg):
        if self.drop_at == "DATA":
            self.transport.close()
            return
        await super().smtp_DATA(arg)


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        good = auth_data.login == user.encode() and auth_data.password == password.encode()
        # handled=False: the server itself then answers 535 to a refusal.
        return AuthResult(success=good, handled=False)

    return check


def write_certificate(path):
    """A self-signed certificate for 127.0.0.1 and localhost as PEM at `path`, its key at
    path + ".key"; returns a server context holding both."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "localhost")])
    now = datetime.datetime.now(datetime.timezone.utc)
    certificate = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(hours=1))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .add_extension(
            x509.SubjectAlternativeName(
                [x509.DNSName("localhost"), x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]
            ),
            critical=False,
        )
        .sign(key, hashes.SHA256())
    )
    with open(path + ".key", "wb") as out:
        out.write(
            key.private_bytes(
                serialization.Encoding.PEM,
                serialization.PrivateFormat.PKCS8,
                serialization.NoEncryption(),
            )
        )
    with open(path, "wb") as out:
        out.write(certificate.public_bytes(serialization.Encoding.PEM))
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(path, path + ".key")
    return context


async def never_greet(reader, writer):
    await asyncio.sleep(3600)


async def serve(args):
    loop = asyncio.get_running_loop()
    if args.silent:
        server = await asyncio.start_server(never_greet, host="127.0.0.1", port=0)
    else:
        keeper = Keeper(args.dir, args.refuse_recipient, args.data_reply, args.late_answer)
        context = write_certificate(args.certificate) if args.tls != "none" else None
        with_auth = args.user is not None
        auth_log = os.path.join(args.dir, "auth.log")
        server = await loop.create_server(
            lambda: TestSmtp(
                keeper,
                hostname="localhost",
                tls_context=context if args.tls in ("starttls", "refuse-starttls") else None,
                require_starttls=args.tls == "starttls",
                authenticator=authenticator(args.user, args.password) if with_auth else None,
                auth_required=with_auth,
                # Plain AUTH must be possible here, so that a client falling back to it is seen.
                auth_require_tls=args.tls == "starttls",
                refuse_starttls=args.tls == "refuse-starttls",
                drop_at=args.drop_at,
                auth_log=auth_log,
            ),
            host="127.0.0.1",
            port=0,
            ssl=context if args.tls == "implicit" else None,
        )
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


def main():
    # Plain AUTH without TLS is sometimes the point here; its warnings are noise.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--dir", required=True)
    parser.add_argument("--tls", choices=["none", "starttls", "refuse-starttls", "implicit"], default="none")
    parser.add_argument("--certificate")
    parser.add_argument("--drop-at", choices=["DATA"])
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--refuse-recipient")
    parser.add_argument("--data-reply")
    parser.add_argument("--late-answer", type=float, default=0.0)
    args = parser.parse_args()
    if args.certificate is None:
        args.certificate = os.path.join(args.dir, "server.pem")
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
