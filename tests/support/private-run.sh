#!/bin/sh
# Runs a test binary with a fresh private home: $1 the folder, then the command.
home=$1; shift
rm -rf "$home" && mkdir -p "$home/run" "$home/config" "$home/data" && chmod 700 "$home/run"
cd "$home" && exec "$@"
