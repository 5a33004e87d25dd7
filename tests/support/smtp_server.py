#!/usr/bin/python3
"""A local SMTP server for tests: AUTH PLAIN or LOGIN required, every message kept as a file.

Prints the port it listens on (127.0.0.1) as its first line, then serves until killed. Each
message received goes to <dir>/<n>.eml as received, with <n>.envelope (MAIL FROM, then each
RCPT TO, one a line), <n>.subject (the decoded subject, UTF-8) and <n>.body (the decoded body
bytes), decoded by Python's email package so that tests need no MIME parser of their own.
"""

import argparse
import asyncio
import email
import email.policy
import logging
import os
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


class Keeper:
    def __init__(self, directory):
        self.directory = directory
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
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
        # The .eml last: a test waiting for it finds the others in place.
        with open(base + ".eml.part", "wb") as out:
            out.write(raw)
        os.rename(base + ".eml.part", base + ".eml")
        return "250 OK"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        good = auth_data.login == user.encode() and auth_data.password == password.encode()
        # handled=False: the server itself then answers 535 to a refusal.
        return AuthResult(success=good, handled=False)

    return check


async def serve(args):
    loop = asyncio.get_running_loop()
    keeper = Keeper(args.dir)
    server = await loop.create_server(
        lambda: SMTP(
            keeper,
            hostname="localhost",
            authenticator=authenticator(args.user, args.password),
            auth_required=True,
            auth_require_tls=False,  # no certificate here: plain AUTH on loopback
        ),
        host="127.0.0.1",
        port=0,
    )
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


def main():
    # Plain AUTH without TLS is the point here; its warnings are noise.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--dir", required=True)
    args = parser.parse_args()
    try:
        asyncio.run(serve(args))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
