#!/usr/bin/python3
"""Independent reader of a current-format data file's header: prints, as
JSON, the signature, the header fields a loader checks, the record counts,
the size the header promises and the size on disk.

Layout (little-endian): 0 "UNW"; 4 format version (u16); 6 model; 7 third
channel; 8 serial number (u32); 12 version; 13 region (0 or 'M'); 14 modified
(u16); 16 storage kind (u16); 18 status (u16); 136, 140, 144 hourly, daily
and event counts (u32). Header 148 bytes, configuration 256, current values
64, then the records: event records are 12 bytes, the hourly and daily ones
by storage kind, region and modified flag.
"""

import json
import os
import struct
import sys


def record_sizes(storage, region, modified, version):
    if storage in (0, 2, 3):
        if region == ord("M"):
            if modified == 0:
                return 52, 52
            return (64, 68) if version == 7 else (84, 84)
        return (32, 36) if modified == 0 else (64, 68)
    if storage == 1:
        return (52, 52) if region == ord("M") else (32, 36)
    return None


def read(path):
    with open(path, "rb") as f:
        header = f.read(148)
    fields = {
        "signature": header[0:3].decode("latin-1"),
        "format": struct.unpack_from("<H", header, 4)[0],
        "model": header[6],
        "serial": struct.unpack_from("<I", header, 8)[0],
        "version": header[12],
        "region": header[13],
        "modified": struct.unpack_from("<H", header, 14)[0],
        "storage": struct.unpack_from("<H", header, 16)[0],
        "hourly": struct.unpack_from("<I", header, 136)[0],
        "daily": struct.unpack_from("<I", header, 140)[0],
        "events": struct.unpack_from("<I", header, 144)[0],
        "size": os.path.getsize(path),
    }
    sizes = record_sizes(fields["storage"], fields["region"], fields["modified"], fields["version"])
    fields["expected_size"] = None if sizes is None else (
        148 + 256 + 64 + fields["hourly"] * sizes[0] + fields["daily"] * sizes[1] + 12 * fields["events"])
    return fields


if __name__ == "__main__":
    print(json.dumps({path: read(path) for path in sys.argv[1:]}))
