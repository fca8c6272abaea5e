# Prints what a compiled netlist image holds, read from its layout tables alone, and checks the
# bytes that the layout fixes (zero header fields, the end marker of each core region, the 0xFF fill
# behind the records and the lists).
#
#   python3 netlist_decoder.py FAMILY CORES IMAGE
#
# FAMILY is tolven, kelbrandor or quarvine. Output, one item a line:
#   core C: modules=.. audio=.. pins=.. intercore=.. logic=.. rate=.. used=..
#   core C words: w w w ...               (the module records, 16-bit words in decimal)
#   ids: ...                               (module-id list)
#   numbers: ...                           (module-number list)
#   trigger C: P                           (card families: action-trigger block of channel C)
#   segment: PATH=VALUE  /  string: PATH=VALUE   (card families: the string area)
#   parameter: MODULE/TYPE/CHANNEL/AUX/NUMBER=DEFAULT   (quarvine: the parameter sections)
#   name: NAME                             (quarvine: module-name section)
#   md5: ...                               (MD5 of the core regions)
import hashlib, struct, sys

family, cores, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = open(path, 'rb').read()
region = 4096 if family == 'quarvine' else 8192
N = region * cores
out = []

def words(b):
    return list(struct.unpack('>%dH' % (len(b) // 2), b))

def u16_list(start, room):
    values = []
    for i in range(room):
        v = struct.unpack('>H', data[start + 2 * i:start + 2 * i + 2])[0]
        if v == 0xFFFF:
            assert data[start + 2 * i:start + 2 * room] == b'\xff' * (2 * (room - i)), 'list fill at %#x' % start
            break
        values.append(v)
    return values

for c in range(cores):
    r = data[c * region:(c + 1) * region]
    (modules, audio, pins, iir, eq, band, zero, intercore, fir, logic, zero8, rate) = struct.unpack('>HHHHHHHHIHBB', r[:24])
    assert (iir, eq, band, zero, fir, zero8) == (0, 0, 0, 0, 0, 0), 'core %d zero fields' % c
    used, tail = struct.unpack('>HH', r[region - 4:])
    assert tail == 0 and 24 <= used <= region - 4, 'core %d end marker' % c
    assert r[used:region - 4] == b'\xff' * (region - 4 - used), 'core %d fill' % c
    out.append('core %d: modules=%d audio=%d pins=%d intercore=%d logic=%d rate=%d used=%d'
               % (c, modules, audio, pins, intercore, logic, rate, used))
    out.append('core %d words: %s' % (c, ' '.join(str(w) for w in words(r[24:used]))))

if family == 'quarvine':
    assert len(data) == 0x10000, 'image size'
    out.append('ids: ' + ' '.join(map(str, u16_list(0xF400, 512))))
    out.append('numbers: ' + ' '.join(map(str, u16_list(0xF800, 512))))
    for i in range(4094):
        module = struct.unpack('>H', data[0x1000 + 2 * i:0x1002 + 2 * i])[0]
        if module == 0xFFFF:
            break
        channel, aux, number = (struct.unpack('>H', data[s + 2 * i:s + 2 * i + 2])[0] for s in (0x3000, 0x5000, 0x7000))
        default = struct.unpack('>i', data[0xA000 + 4 * i:0xA004 + 4 * i])[0]
        out.append('parameter: %d/%d/%d/%d/%d=%d' % (module, data[0x9000 + i], channel, aux, number, default))
    for i in range(512):
        name = data[0xE000 + 8 * i:0xE008 + 8 * i]
        if name == b'\xff' * 8:
            break
        out.append('name: ' + name.rstrip(b'\0').decode('utf-8', 'replace'))
else:
    assert len(data) == N + 0x106000, 'image size'
    out.append('ids: ' + ' '.join(map(str, u16_list(N, 2048))))
    out.append('numbers: ' + ' '.join(map(str, u16_list(N + 0x1000, 2048))))
    for c in range(64):
        block = data[N + 0x2000 + 256 * c:N + 0x2000 + 256 * (c + 1)]
        if block != b'\xff' * 256:
            assert block[0] == 1 and block[3:] == b'\xff' * 253, 'trigger block %d' % c
            out.append('trigger %d: %d' % (c, struct.unpack('>H', block[1:3])[0]))
    area = data[N + 0x6000:]
    end = area.find(b'\r')
    if end > 0:
        assert area[end + 1:] == b'\xff' * (len(area) - end - 1), 'string area fill'
        for piece in area[:end].split(b';'):
            target, value = piece.split(b':', 1)
            if value.endswith(b'\0'):
                out.append('string: %s=%s' % (target.decode(), value[:-1].decode('utf-8')))
            else:
                out.append('segment: %s=%s' % (target.decode(), value.decode()))
    else:
        assert area == b'\xff' * len(area), 'empty string area'

out.append('md5: ' + hashlib.md5(data[:N]).hexdigest())
sys.stdout.reconfigure(encoding='utf-8')
print('\n'.join(out))
