#!/usr/bin/env python3
"""The command input the device simulators share: JSON objects, one a line, on standard input.
Python standard library only."""

import json
import os
import sys


class CommandInput:
    """Reads standard input without a buffer of its own (a buffered reader would keep a second
    command where select cannot see it) and runs each complete line through the handler."""

    def __init__(self, handle, say):
        self.handle = handle
        self.say = say
        self.typed = b""

    def fileno(self):
        return sys.stdin.fileno()

    def read(self):
        """Runs the commands that arrived; False once standard input has closed."""
        data = os.read(sys.stdin.fileno(), 1 << 16)
        if not data:
            return False
        self.typed += data
        while b"\n" in self.typed:
            line, self.typed = self.typed.split(b"\n", 1)
            if line.strip():
                try:
                    self.handle(json.loads(line))
                except (ValueError, KeyError, IndexError, OSError) as error:
                    self.say("BADCOMMAND %s" % error)
        return True
