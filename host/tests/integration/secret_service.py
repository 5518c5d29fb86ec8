"""The session's Secret Service as the tests see it from outside the app: the
stored session items, the login keyring's lock, and a bus without it."""

import contextlib
import os
import subprocess
import tempfile

import dbus

from app import DEPLOYMENT, KEYRING_PASSWORD_VARIABLE

SECRETS_BUS_NAME = "org.freedesktop.secrets"
SERVICE_PATH = "/org/freedesktop/secrets"
LOGIN_COLLECTION_PATH = SERVICE_PATH + "/collection/login"
SERVICE_INTERFACE = "org.freedesktop.Secret.Service"
# gnome-keyring's own interface: the only way to unlock without a prompt.
KEYRING_INTERFACE = "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"
SESSION_ITEM_ATTRIBUTES = {"service": DEPLOYMENT["appId"], "account": "session"}
BUS_READY_TIMEOUT_S = 10

_BARE_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={directory}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def _service():
    return dbus.Interface(dbus.SessionBus().get_object(SECRETS_BUS_NAME, SERVICE_PATH), SERVICE_INTERFACE)


def _plain_transfer_session(service):
    _, session_path = service.OpenSession("plain", dbus.String("", variant_level=1))
    return session_path


def stored_session_texts():
    """The secrets of every unlocked item filed under the session vault's
    attributes, as text."""
    service = _service()
    unlocked, _locked = service.SearchItems(SESSION_ITEM_ATTRIBUTES)
    if not unlocked:
        return []
    secrets = service.GetSecrets(unlocked, _plain_transfer_session(service))
    return [bytes(secret[2]).decode("utf-8") for secret in secrets.values()]


def login_keyring_locked():
    collection = dbus.SessionBus().get_object(SECRETS_BUS_NAME, LOGIN_COLLECTION_PATH)
    return bool(collection.Get("org.freedesktop.Secret.Collection", "Locked",
                               dbus_interface="org.freedesktop.DBus.Properties"))


def lock_login_keyring():
    _service().Lock([LOGIN_COLLECTION_PATH])


def unlock_login_keyring():
    service = _service()
    password = os.environ[KEYRING_PASSWORD_VARIABLE].encode()
    master = dbus.Struct((_plain_transfer_session(service), dbus.ByteArray(b""),
                          dbus.ByteArray(password), "text/plain"), signature="oayays")
    keyring = dbus.Interface(dbus.SessionBus().get_object(SECRETS_BUS_NAME, SERVICE_PATH), KEYRING_INTERFACE)
    keyring.UnlockWithMasterPassword(LOGIN_COLLECTION_PATH, master)


@contextlib.contextmanager
def locked_login_keyring():
    """Locks the login keyring for the duration, and unlocks it again."""
    lock_login_keyring()
    try:
        yield
    finally:
        unlock_login_keyring()


@contextlib.contextmanager
def bare_session_bus():
    """A private session bus on which no service runs or can be activated;
    yields its address."""
    with tempfile.TemporaryDirectory(prefix="tevra-bare-bus.") as directory:
        config_path = os.path.join(directory, "bus.conf")
        with open(config_path, "w") as config:
            config.write(_BARE_BUS_CONFIG.format(directory=directory))
        daemon = subprocess.Popen(["dbus-daemon", f"--config-file={config_path}", "--nofork", "--print-address"],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            address = daemon.stdout.readline().strip()
            daemon.stdout.close()
            if not address:
                raise RuntimeError(f"dbus-daemon exited with status {daemon.wait(BUS_READY_TIMEOUT_S)}")
            yield address
        finally:
            daemon.terminate()
            daemon.wait()
