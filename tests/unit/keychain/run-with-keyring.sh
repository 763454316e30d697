#!/bin/sh
# Runs a test inside its own session bus with an unlocked keyring.
exec dbus-run-session -- sh -c 'echo -n pexa-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; exec "$0" "$@"' "$@"
