#!/usr/bin/python3
"""Writes the firmware test files into a folder, independently of the program's own code.

    make-firmware-files.py FOLDER          firmware files, packages and recovery files
    make-firmware-files.py FOLDER bomb     only "bomb.zip": an entry that inflates to 300 MiB of
                                           zeros while every header declares 10 bytes

A Tolven firmware image is: u32 big-endian CRC-32 (zlib) of every byte after it, u32 L (the image
is L + 8 bytes), the model id (2 bytes), the body; the firmware file is a zip whose first entry is
that image. Packages hold entries named prefix + version + extension. Recovery files are a 6-byte
header (4 unused bytes, 2 kept) and a body; kind 4 bodies are u32 N1, part 1, 32 MiB of part 2,
u32 N3, part 3, u32 N4, part 4. Part 2 is written sparse (a marker at each end, a hole between),
so the large files cost little disk.
"""
import hashlib
import io
import os
import struct
import sys
import zipfile
import zlib

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)


def path(name):
    return os.path.join(folder, name)


def write(name, data):
    with open(path(name), 'wb') as f:
        f.write(data)


def pattern(length, seed):
    return bytes((i * 7 + seed) & 0xFF for i in range(length))


def tolven_image(model, body, length_delta=0, crc_delta=0):
    payload = struct.pack('>I', len(body) + 2 + length_delta) + struct.pack('>H', model) + body
    return struct.pack('>I', (zlib.crc32(payload) ^ crc_delta) & 0xFFFFFFFF) + payload


def zip_bytes(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def declare_size(data, name, declared):
    """Rewrites the uncompressed size that every header of the entry declares."""
    data = bytearray(data)
    for signature, offset, name_at in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
        at = data.find(signature)
        while at >= 0:
            if data[at + name_at:at + name_at + len(name)] == name:
                struct.pack_into('<I', data, at + offset, declared)
            at = data.find(signature, at + 4)
    return bytes(data)


if sys.argv[2:] == ['bomb']:
    with zipfile.ZipFile(path('bomb.zip'), 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        with z.open('firmware.bin', 'w') as entry:
            chunk = bytes(1 << 20)
            for _ in range(300):
                entry.write(chunk)
    with open(path('bomb.zip'), 'rb') as f:
        write('bomb.zip', declare_size(f.read(), b'firmware.bin', 10))
    sys.exit(0)

# --- Generic firmware files: body, then a 6-character trailer (4 id, 2 type characters).
write('generic_empty.bin', b'')
write('generic_6121_04.bin', pattern(100, 1) + b'612104')
write('generic_short.bin', b'61210')
write('generic_zero_in_id.bin', pattern(10, 2) + b'61\x00104')

# --- Tolven firmware files.
body = pattern(5000, 3)
valid = tolven_image(0x6122, body)
write('tolven_valid.image', valid)
write('tolven_valid.zip', zip_bytes([('firmware.bin', valid), ('notes.txt', b'second entry')]))
write('tolven_bad_crc.zip', zip_bytes([('firmware.bin', tolven_image(0x6122, body, crc_delta=1))]))
write('tolven_length_one_short.zip', zip_bytes([('firmware.bin', tolven_image(0x6122, body, length_delta=-1))]))
write('tolven_length_one_long.zip', zip_bytes([('firmware.bin', tolven_image(0x6122, body, length_delta=1))]))
write('tolven_eight_bytes.zip', zip_bytes([('firmware.bin', valid[:8])]))
write('tolven_not_a_zip.zip', valid)
for model in (0x3022, 0x6024, 0x5020, 0x5021, 0x6120, 0x6121, 0x6122, 0x6123, 0x6124, 0x1234, 0x0a05):
    write('tolven_model_%04x.zip' % model, zip_bytes([('firmware.bin', tolven_image(model, pattern(64, model & 0xFF)))]))
write('tolven_claims_gigabytes.zip',
      declare_size(zip_bytes([('firmware.bin', valid)]), b'firmware.bin', 0xC0000000))

# --- Packages: CPU entry (a Tolven firmware file), main-board entry, extra entry.
boards = {
    0x5020: ('tolven_unified_v', 'tolven_kd_main_v', None, None),
    0x5021: ('tolven_unified_v', 'tolven_vm1_v', None, None),
    0x6120: ('merto_v', 'merto_mainboard_v', None, None),
    0x6121: ('kep_v', 'kep_bt_mainboard_v', 'bm83_v', '.bin'),
    0x6122: ('kep_v', 'kep_usb_mainboard_v', 'kep_usb_lpc_v', '.xfw'),
    0x6123: ('kep_v', None, None, None),
    0x6124: ('feldi_v', None, 'feldi_amp_v', '.bin'),
    0x7106: ('tav_v', None, None, None),
}
for board in range(0x7100, 0x7106):
    boards[board] = ('doskel_v', None, None, None)

CPU_VERSION, MAIN_VERSION, EXTRA_VERSION = '2.5.1', '1.2.3', '0.9.7'


def package(board, with_cpu=True, with_main=True, with_extra=True, bad_cpu=False, reorder=False,
            main_version=MAIN_VERSION):
    cpu, main, extra, extension = boards[board]
    if 0x7100 <= board <= 0x7105:
        image = pattern(300, board & 0xFF)  # these boards' images carry no check word
    else:
        image = tolven_image(board, pattern(300, board & 0xFF), crc_delta=1 if bad_cpu else 0)
    inner = zip_bytes([('image.bin', image)])
    main_part, extra_part = pattern(700, 5), pattern(400, 6)
    entries = []
    if with_cpu:
        entries.append((cpu + CPU_VERSION + '.zip', inner))
    if main and with_main:
        entries.append((main + main_version + '.xfw', main_part))
    if extra and with_extra:
        entries.append((extra + EXTRA_VERSION + extension, extra_part))
    entries.append(('readme.txt', b'not a part'))
    if reorder:
        entries.reverse()
        entries.append((cpu + '9.9.9.zip', b'a later CPU entry that must not count'))
    return zip_bytes(entries), inner, image, main_part, extra_part


for board in boards:
    data, inner, image, main_part, extra_part = package(board)
    name = 'package_%04x' % board
    write(name + '.zip', data)
    write(name + '.cpu', inner)
    write(name + '.image', image)
    write(name + '.part1', main_part)
    write(name + '.part3', extra_part)

write('package_6122_without_lpc.zip', package(0x6122, with_extra=False)[0])
write('package_6121_without_bt.zip', package(0x6121, with_extra=False)[0])
write('package_6124_without_amp.zip', package(0x6124, with_extra=False)[0])
write('package_5020_without_main.zip', package(0x5020, with_main=False)[0])
write('package_6120_without_cpu.zip', package(0x6120, with_cpu=False)[0])
write('package_6121_reordered.zip', package(0x6121, reorder=True)[0])
write('package_6120_bad_cpu.zip', package(0x6120, bad_cpu=True)[0])
# Board 0x5020 takes a package over the network from main-board version 6.0 on.
write('package_5020_main_6.0.0.zip', package(0x5020, main_version='6.0.0')[0])
write('package_5020_main_5.9.9.zip', package(0x5020, main_version='5.9.9')[0])

# --- Recovery files.
PART2 = 0x2000000
header = b'\0\0\0\0\xa5\x5a'
part1, part3, part4 = pattern(0x42010, 7), pattern(3000, 8), pattern(2000, 9)
marker_start, marker_end = b'part two begins.', b'part two ends...'


def write_recovery(name, segments, length):
    """Writes the (offset, bytes) segments, cut at length; gaps stay holes of zeros."""
    with open(path(name), 'wb') as f:
        for offset, data in segments:
            if offset < length:
                f.seek(offset)
                f.write(data[:length - offset])
        f.truncate(length)


part2_at = 10 + len(part1)
n3_at = part2_at + PART2
part3_at = n3_at + 4
n4_at = part3_at + len(part3)
part4_at = n4_at + 4
full_length = part4_at + len(part4)
segments = [
    (0, header + struct.pack('>I', len(part1)) + part1 + marker_start),
    (n3_at - len(marker_end), marker_end + struct.pack('>I', len(part3)) + part3 + struct.pack('>I', len(part4)) + part4),
]
part2 = marker_start + bytes(PART2 - len(marker_start) - len(marker_end)) + marker_end
write('recovery.part1', part1)
write('recovery.part3', part3)
write('recovery.part4', part4)
write('recovery.part2.md5', hashlib.md5(part2).hexdigest().encode())

cuts = {
    'five_bytes': 5,
    'in_n1': 8,
    'in_part1': 10 + 100,
    'in_part2': part2_at + PART2 // 2,
    'in_n3': n3_at + 2,
    'after_n3': part3_at,
    'in_part3': part3_at + 1000,
    'in_n4': n4_at + 2,
    'after_n4': part4_at,
    'in_part4': part4_at + 1000,
    'full': full_length,
}
for name, length in cuts.items():
    write_recovery('recovery_k4_%s.bin' % name, segments, length)
write_recovery('recovery_k4_trailing.bin', segments + [(full_length, b'trailing bytes')], full_length + 14)

# A length near 2^32 must not wrap past the size checks.
write('recovery_k4_huge_n1.bin', header + struct.pack('>I', 0xFFFFFFF0) + pattern(100, 10))
write_recovery('recovery_k4_huge_n3.bin',
               [segments[0], (n3_at - len(marker_end), marker_end + struct.pack('>I', 0xFFFFFFFF) + part3)],
               part3_at + len(part3))
write_recovery('recovery_k4_huge_n4.bin',
               [segments[0], (n3_at - len(marker_end), marker_end + struct.pack('>I', len(part3)) + part3
                              + struct.pack('>I', 0xFFFFFFF0) + part4)],
               full_length)

# Other kinds: part 1 is the body.
write('recovery_k5.bin', header + pattern(5000, 11))
write('recovery_boot_short.bin', header + pattern(0x42001, 12))
write('recovery_boot.bin', header + pattern(0x42002, 13))

# The network-recovery image of the full kind 4 file holds this buffer.
payload = struct.pack('>II', len(part3) + len(part4) + 8, len(part3)) + part3 + struct.pack('>I', len(part4)) + part4
write('recovery.expected.xfw', struct.pack('>I', zlib.crc32(payload)) + payload)
