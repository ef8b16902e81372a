#!/usr/bin/env python3
"""Writes Linux joystick event records (8 bytes: time, value, type, number)
to a joystick device path, a FIFO standing in for the device in the tests.

    jsrecord.py [--split] PATH VALUE TYPE NUMBER [VALUE TYPE NUMBER ...]

Waits at most 10 s for the reader. With --split every record goes out in
two writes of four bytes, as a slow writer might deliver it.
"""
import errno
import os
import struct
import sys
import time


def open_writer(path):
    deadline = time.monotonic() + 10
    while True:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        except OSError as error:
            if error.errno != errno.ENXIO or time.monotonic() > deadline:
                raise
            time.sleep(0.05)
            continue
        os.set_blocking(fd, True)
        return fd


def main(args):
    split = args[:1] == ["--split"]
    if split:
        args = args[1:]
    if len(args) < 4 or (len(args) - 1) % 3 != 0:
        sys.exit(__doc__)
    fd = open_writer(args[0])
    fields = [int(a, 0) for a in args[1:]]
    for i in range(0, len(fields), 3):
        value, kind, number = fields[i:i + 3]
        record = struct.pack("=IhBB", 0, value, kind, number)
        if split:
            os.write(fd, record[:4])
            time.sleep(0.2)
            os.write(fd, record[4:])
        else:
            os.write(fd, record)
    os.close(fd)


main(sys.argv[1:])
