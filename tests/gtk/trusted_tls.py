#!/usr/bin/python3
"""Runs the TrustedTls tests of zeph_gtk_tests with certificates made for this run: a CA, and
server certificates it signed (sound, expired, for another host) plus one signed by itself.

Run as root, the tests go into a private mount namespace in which the CA is the system's only
trusted one and the listed host names lead to 127.0.0.1; the machine's own trust store and hosts
file are never touched. Without root they run with the CA untrusted: the refused cases still run,
the trusted ones skip.

usage: trusted_tls.py <zeph_gtk_tests> [gtest arguments]
"""

import datetime
import ipaddress
import os
import shutil
import subprocess
import sys
import tempfile

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

CA_BUNDLE = "/etc/ssl/certs/ca-certificates.crt"
HOSTS = "/etc/hosts"
LISTED_HOST = "www.icbc.com.cn"


def name(common_name):
    return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, common_name),
                      x509.NameAttribute(NameOID.ORGANIZATION_NAME, "Zeph Test CA" if common_name == "Zeph Test CA"
                                         else "Zeph Test Site")])


def certificate(subject, key, issuer, issuer_key, *, hosts, not_before, not_after, ca=False):
    builder = (x509.CertificateBuilder()
               .subject_name(subject)
               .issuer_name(issuer)
               .public_key(key.public_key())
               .serial_number(x509.random_serial_number())
               .not_valid_before(not_before)
               .not_valid_after(not_after)
               .add_extension(x509.BasicConstraints(ca=ca, path_length=None), critical=True))
    if hosts:
        names = [x509.IPAddress(ipaddress.ip_address(h)) if h[0].isdigit() else x509.DNSName(h) for h in hosts]
        builder = builder.add_extension(x509.SubjectAlternativeName(names), critical=False)
    return builder.sign(issuer_key, hashes.SHA256())


def pem(cert, key=None):
    text = cert.public_bytes(serialization.Encoding.PEM)
    if key:
        text += key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption())
    return text


def make_certificates(folder):
    now = datetime.datetime.now(datetime.timezone.utc)
    day = datetime.timedelta(days=1)
    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca_name = name("Zeph Test CA")
    ca = certificate(ca_name, ca_key, ca_name, ca_key, hosts=None, not_before=now - day, not_after=now + 30 * day,
                     ca=True)
    with open(os.path.join(folder, "ca.pem"), "wb") as out:
        out.write(pem(ca))
    site_hosts = [LISTED_HOST, "127.0.0.1"]
    kinds = {
        "sound": (ca_name, ca_key, site_hosts, now - day, now + 30 * day),
        "expired": (ca_name, ca_key, site_hosts, now - 30 * day, now - day),
        "wrong_host": (ca_name, ca_key, ["other.example"], now - day, now + 30 * day),
        "self_signed": (None, None, site_hosts, now - day, now + 30 * day),
    }
    for kind, (issuer, issuer_key, hosts, start, end) in kinds.items():
        key = ec.generate_private_key(ec.SECP256R1())
        subject = name(hosts[0])
        cert = certificate(subject, key, issuer or subject, issuer_key or key, hosts=hosts, not_before=start,
                           not_after=end)
        with open(os.path.join(folder, kind + ".pem"), "wb") as out:
            out.write(pem(cert, key))
    with open(os.path.join(folder, "hosts"), "w") as out:
        out.write("127.0.0.1 localhost %s\n" % LISTED_HOST)


def main():
    program, arguments = sys.argv[1], sys.argv[2:]
    folder = tempfile.mkdtemp(prefix="zeph-tls-")
    try:
        make_certificates(folder)
        env = dict(os.environ, ZEPH_TEST_TLS_DIR=folder)
        command = [program, "--gtest_filter=TrustedTls.*"] + arguments
        can_isolate = os.geteuid() == 0 and shutil.which("unshare") and \
            subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode == 0
        if can_isolate:
            env["ZEPH_TEST_TLS_HOST"] = LISTED_HOST
            script = 'mount --bind "$1" %s && mount --bind "$2" %s && shift 2 && exec "$@"' % (CA_BUNDLE, HOSTS)
            command = ["unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh",
                       os.path.join(folder, "ca.pem"), os.path.join(folder, "hosts")] + command
        else:
            print("not root or no mount namespace: the CA stays untrusted, trusted cases skip", flush=True)
        return subprocess.run(command, env=env).returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
