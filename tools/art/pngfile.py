"""A minimal PNG writer for the art scripts (8-bit RGB or RGBA, no filtering)."""
import struct
import zlib


def write_png(path, width, height, pixels, channels):
    """pixels: a flat sequence of width * height * channels bytes, top row first."""
    row = width * channels
    raw = b"".join(b"\x00" + bytes(pixels[y * row:(y + 1) * row]) for y in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour_type = 6 if channels == 4 else 2
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def read_png(path):
    """(width, height, channels, pixels) of an 8-bit RGB or RGBA PNG without row filters, as
    write_png makes them; other PNGs raise ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None:
        raise ValueError(path + ": only 8-bit RGB or RGBA")
    raw, row = zlib.decompress(idat), width * channels
    pixels = bytearray()
    for y in range(height):
        start = y * (row + 1)
        if raw[start] != 0:
            raise ValueError(path + ": filtered rows are not read here")
        pixels += raw[start + 1:start + 1 + row]
    return width, height, channels, pixels
