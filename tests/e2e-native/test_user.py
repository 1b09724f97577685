"""An unprivileged user for what must not run as root (a user's own puzzles, sway): the one the
tests run as when that is not root, else a system user of their own, made once."""
import dataclasses
import os
import pwd
import subprocess

NAME = "sudoku-e2e"


@dataclasses.dataclass
class User:
    name: str
    uid: int
    gid: int
    home: str


def test_user():
    if os.geteuid() != 0:
        entry = pwd.getpwuid(os.geteuid())
    else:
        try:
            entry = pwd.getpwnam(NAME)
        except KeyError:
            subprocess.run(["useradd", "--system", "--create-home", "--shell", "/usr/sbin/nologin", NAME], check=True)
            entry = pwd.getpwnam(NAME)
    return User(entry.pw_name, entry.pw_uid, entry.pw_gid, entry.pw_dir)


def as_user(user):
    """Popen's arguments that run a process as the user (nothing when the tests are that user)."""
    if os.geteuid() != 0:
        return {}
    return dict(user=user.uid, group=user.gid, extra_groups=[])


def user_env(user, base):
    """The environment of the user's session: its home, and no bus of ours, which it may not use."""
    env = {key: value for key, value in base.items() if not key.startswith(("XDG_", "DBUS_"))}
    env.update(HOME=user.home, USER=user.name, LOGNAME=user.name, NO_AT_BRIDGE="1")
    return env
