"""A certificate authority made for one test run, and server certificates it signs for any host
the canned proxy tunnels to. The program trusts it only inside a private mount namespace in which
it stands in for the system's CA bundle (see program.py); the machine's trust store is never
touched."""

import datetime
import os
import shutil
import ssl
import tempfile
import threading

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

SYSTEM_CA_BUNDLE = "/etc/ssl/certs/ca-certificates.crt"


def can_trust_privately():
    """Root may bind a file over the CA bundle in a mount namespace of its own."""
    return os.geteuid() == 0 and os.path.exists(SYSTEM_CA_BUNDLE)


def _name(text):
    return x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, text)])


class TestCA:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="zeph-ca-")
        now = datetime.datetime.now(datetime.timezone.utc)
        self._start, self._end = now - datetime.timedelta(days=1), now + datetime.timedelta(days=30)
        self._key = ec.generate_private_key(ec.SECP256R1())
        self._name = _name("Zeph E2E Test CA")
        cert = (x509.CertificateBuilder().subject_name(self._name).issuer_name(self._name)
                .public_key(self._key.public_key()).serial_number(x509.random_serial_number())
                .not_valid_before(self._start).not_valid_after(self._end)
                .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
                .sign(self._key, hashes.SHA256()))
        self.ca_path = os.path.join(self.folder, "ca.pem")
        with open(self.ca_path, "wb") as out:
            out.write(cert.public_bytes(serialization.Encoding.PEM))
        self._contexts = {}
        self._lock = threading.Lock()

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def context_for(self, host):
        """A server-side TLS context with a certificate for `host`."""
        with self._lock:
            if host not in self._contexts:
                self._contexts[host] = self._make_context(host)
            return self._contexts[host]

    def _make_context(self, host):
        key = ec.generate_private_key(ec.SECP256R1())
        cert = (x509.CertificateBuilder().subject_name(_name(host)).issuer_name(self._name)
                .public_key(key.public_key()).serial_number(x509.random_serial_number())
                .not_valid_before(self._start).not_valid_after(self._end)
                .add_extension(x509.SubjectAlternativeName([x509.DNSName(host)]), critical=False)
                .sign(self._key, hashes.SHA256()))
        path = os.path.join(self.folder, host + ".pem")
        with open(path, "wb") as out:
            out.write(cert.public_bytes(serialization.Encoding.PEM))
            out.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                        serialization.NoEncryption()))
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(path)
        return context
