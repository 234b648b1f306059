"""The sound writer for the art scripts: mono 16-bit WAVs at one rate, into assets/sounds."""
import struct
import wave

RATE = 22050


def write(name, samples):
    """samples: floats in -1..1 (clipped), RATE per second."""
    with wave.open("assets/sounds/" + name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
    print("wrote assets/sounds/" + name)
