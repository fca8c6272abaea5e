"""Checks the password text of saved projects against the typed passwords.

Argument: a JSON file of cases {"password": typed text, "key": the KEY attribute read from the
saved file}. A project's password text is the 64-bit text hash of the password: h starts at 0,
h = h * 101 + code point for every code point, modulo 2**64, written as a signed decimal.
Prints "checked N" when every key matches, else the failing cases, exit status 1.
"""
import json
import sys


def password_text(password):
    if password == "":
        return ""
    h = 0
    for ch in password:
        h = (h * 101 + ord(ch)) % (1 << 64)
    if h >= 1 << 63:
        h -= 1 << 64
    return str(h)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    failures = [
        "%r: expected %r, saved %r" % (c["password"], password_text(c["password"]), c["key"])
        for c in cases
        if password_text(c["password"]) != c["key"]
    ]
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("checked %d" % len(cases))


if __name__ == "__main__":
    main()
