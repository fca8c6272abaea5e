# Decodes preset cache files from the layout tables alone and prints what it found: per filled
# slot "number|flag|name|hash|values" (segment families: the values as written; Quarvine: the
# values by entry, "-" for an entry left unset). Checks every slot's hash and fill.
#
#   python3 preset_decoder.py segment|quarvine FILE
import hashlib, struct, sys
sys.stdout.reconfigure(encoding='utf-8')
def segment_slots(path):
    data = open(path, 'rb').read(); pos = 0; out = []
    while pos < len(data):
        number, size = struct.unpack('>HI', data[pos:pos + 6])
        header = data[pos:pos + 80]; values = data[pos + 80:pos + 80 + size]
        assert header[71:80] == b'\xff' * 9, 'tail'
        name = header[7:39]; text = name.split(b'\0')[0]
        assert name[len(text):] == b'\0' * (32 - len(text)), 'name fill'
        sealed = header[:39] + b'\xff' * 32 + header[71:] + values
        assert header[39:71].decode() == hashlib.md5(sealed).hexdigest(), 'hash'
        assert values.endswith(b'\r') and b'\r' not in values[:-1], 'segments'
        out.append('%d|%d|%s|%s|%s' % (number, header[6], text.decode('utf-8'), header[39:71].decode(), values[:-1].decode()))
        pos += 80 + size
    return out
def quarvine_slots(path):
    data = open(path, 'rb').read(); out = []
    assert len(data) % 0x5200 == 0
    for i in range(len(data) // 0x5200):
        s = data[i * 0x5200:(i + 1) * 0x5200]
        if s[0] != 0:
            assert s == b'\xff' * 0x5200, 'empty slot'
            continue
        assert s[66:0x200] == b'\xff' * 446 and s[0x11fe:0x1200] == b'\xff\xff' and s[0x51f8:] == b'\xff' * 8
        assert s[33:65].decode() == hashlib.md5(s[:33] + b'\xff' * 32 + s[65:]).hexdigest(), 'hash'
        values = []
        for v in range(4094):
            raw = s[0x1200 + 4 * v:0x1204 + 4 * v]
            if s[0x200 + v] == 0: values.append(str(struct.unpack('>i', raw)[0]))
            else:
                assert s[0x200 + v] == 0xff and raw == b'\xff' * 4; values.append('-')
        while values and values[-1] == '-': values.pop()
        name = s[1:33].split(b'\0')[0]
        out.append('%d|%d|%s|%s|%s' % (i, s[65], name.decode('utf-8'), s[33:65].decode(), ','.join(values)))
    return out
kind, path = sys.argv[1], sys.argv[2]
print('\n'.join(segment_slots(path) if kind == 'segment' else quarvine_slots(path)))
