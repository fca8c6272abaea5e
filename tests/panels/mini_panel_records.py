"""The 64-byte records of a mini-panel image, written here from the record layout alone so that
tests compare the program's image with an encoder that shares none of its code."""
import struct


def rec(dev, mod, mt, name, ch, aux, par, mx, mn, st, val, cid, rev):
    """One record of a bound control: big-endian fields, the module name cut to 8 bytes without
    splitting a UTF-8 character, the rest of the record 0xFF."""
    b = name.encode('utf-8')
    cut = b[:8]
    while cut and len(cut.decode('utf-8', 'ignore').encode('utf-8')) != len(cut):
        cut = cut[:-1]
    return struct.pack('>QHB8sBBBiiiiBB', dev, mod, mt, cut.ljust(8, b'\0'), ch, aux, par, mx, mn, st, val, cid,
                       rev) + b'\xff' * 24


def unbound():
    """The record of a control without a parameter."""
    return b'\xff' * 64
