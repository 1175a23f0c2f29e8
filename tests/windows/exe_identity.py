#!/usr/bin/env python3
"""What the Windows shell reads from an executable, read back with icoutils (wrestool, icotool)
and held against the sources: the icon group with the sizes the shell uses, each picture equal
to the committed rendering of data/icons/wendlow.svg where there is one, 256 stored as PNG; the
version resource's numbers and strings against CMakeLists.txt and LICENSE; the manifest's
execution level, supported systems and DPI awareness; and no symbols left in the file.

usage: exe_identity.py SOURCE_DIR OBJDUMP EXE...
"""
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

sys.dont_write_bytecode = True
SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path()
sys.path.insert(0, str(SOURCE / "data" / "icons"))

ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
# Windows 7, 8, 8.1, and 10 and 11 (one id).
SUPPORTED_OS = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
problems = []


def check(ok, what):
    if not ok:
        problems.append(what)
    return ok


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def resource(exe, kind, name):
    return run("wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", exe)


def listed(exe):
    """{(type, name)} of every resource wrestool lists."""
    text = run("wrestool", "-l", exe).decode()
    return set(re.findall(r"--type=(\S+) --name=(\S+)", text))


def check_icon(exe, work):
    ico = work / "group.ico"
    ico.write_bytes(run("wrestool", "-x", "--type=14", "--name=1", exe))
    entries = re.findall(r"--index=(\d+) --width=(\d+) --height=(\d+) --bit-depth=(\d+)",
                         run("icotool", "-l", str(ico)).decode())
    sizes = [int(w) for _, w, h, _ in entries if w == h]
    check(sizes == ICON_SIZES, f"icon sizes {sizes}, expected {ICON_SIZES}")
    check(all(depth == "32" for *_, depth in entries), "an icon picture is not 32-bit")
    # The group lists its pictures by resource id; the largest must be the PNG-encoded one.
    group = resource(exe, 14, 1)
    count = struct.unpack_from("<H", group, 4)[0]
    for i in range(count):
        width, _, _, _, _, _, _, picture_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        encoded_png = resource(exe, 3, picture_id).startswith(PNG_SIGNATURE)
        check(encoded_png == (width == 0), f"picture {picture_id} (width byte {width}): "
              f"{'PNG' if encoded_png else 'bitmap'}")
    from make_icons import png_pixels, render
    run("icotool", "-x", "-o", str(work), str(ico))
    for size in ICON_SIZES:
        found = list(work.glob(f"group_*_{size}x{size}x32.png"))
        if not check(len(found) == 1, f"no {size} x {size} picture extracted"):
            continue
        got = png_pixels(found[0].read_bytes())
        committed = SOURCE / "data" / "icons" / f"wendlow-{size}.png"
        want = (png_pixels(committed.read_bytes()) if committed.exists()
                else (size, size, render(size)))
        # icotool writes fully transparent pixels as it likes: only their alpha counts.
        same = got[:2] == want[:2] and all(
            g == w or (g[3] == 0 and w[3] == 0)
            for grow, wrow in zip(got[2], want[2]) for g, w in zip(grow, wrow))
        check(same, f"the {size} x {size} picture differs from "
              f"{committed.name if committed.exists() else 'the SVG rendered at that size'}")


def version_blocks(data, at=0):
    """(key, value bytes, children) of one version-resource block, as Windows lays them out."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    pos = (key_end + 2 + 3) & ~3
    size = value_length * 2 if text else value_length
    value = data[pos:pos + size]
    pos = (pos + size + 3) & ~3
    children = []
    while pos < end:
        child = version_blocks(data, pos)
        children.append(child)
        pos = (pos + child[3] + 3) & ~3
    return key, value, children, length


def check_version(exe):
    project = (SOURCE / "CMakeLists.txt").read_text()
    version = re.search(r"project\(Wendlow VERSION (\d+)\.(\d+)\.(\d+)", project).groups()
    dotted = ".".join(version)
    notice = re.search(r"^Copyright \(c\) (.+)$", (SOURCE / "LICENSE").read_text(), re.M).group(1)
    holder = re.sub(r"^[0-9, -]+ ", "", notice)
    key, fixed, children, _ = version_blocks(resource(exe, 16, 1))
    check(key == "VS_VERSION_INFO", f"version resource named {key!r}")
    signature, _, ms, ls, pms, pls = struct.unpack_from("<IIIIII", fixed)
    numbers = lambda high, low: (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)
    want = tuple(int(v) for v in version) + (0,)
    check(signature == 0xFEEF04BD, "no fixed file information")
    check(numbers(ms, ls) == want, f"file version {numbers(ms, ls)}, expected {want}")
    check(numbers(pms, pls) == want, f"product version {numbers(pms, pls)}, expected {want}")
    strings = {}
    for block in children:
        if block[0] == "StringFileInfo":
            for table in block[2]:
                check(table[0].lower() == "040904b0", f"string table {table[0]}")
                for name, value, _, _ in table[2]:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    expected = {
        "ProductName": "Wendlow",
        "ProductVersion": dotted,
        "FileVersion": dotted,
        "CompanyName": holder,
        "LegalCopyright": f"Copyright (c) {notice}",
        "OriginalFilename": Path(exe).name,
        "InternalName": Path(exe).stem,
    }
    for name, value in expected.items():
        check(strings.get(name) == value, f"{name} is {strings.get(name)!r}, expected {value!r}")
    check(bool(strings.get("FileDescription")), "no FileDescription")
    return dotted


def check_manifest(exe, dotted):
    text = resource(exe, 24, 1)
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        check(False, f"the manifest does not parse: {error}")
        return
    v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
    compat = "{urn:schemas-microsoft-com:compatibility.v1}"
    check(root.tag == v1 + "assembly", f"manifest root {root.tag}")
    identity = root.find(v1 + "assemblyIdentity")
    check(identity is not None and identity.get("version") == dotted + ".0",
          "the manifest's assembly version is not the project's")
    levels = [e.get("level") for e in root.iter(v3 + "requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"execution levels {levels}")
    systems = {e.get("Id").lower() for e in root.iter(compat + "supportedOS")}
    check(systems == SUPPORTED_OS, f"supported systems {sorted(systems)}")
    aware = [e.text for e in root.iter("{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")]
    awareness = [e.text for e in
                 root.iter("{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")]
    check(aware == ["false"], f"dpiAware {aware}")
    check(awareness == ["unaware"], f"dpiAwareness {awareness}")


def check_stripped(objdump, exe):
    headers = run(objdump, "-h", exe).decode()
    check(".debug_" not in headers, "debugging sections left in the file")
    symbols = subprocess.run([objdump, "-t", exe], capture_output=True, text=True).stdout
    count = len(re.findall(r"^\[\s*\d+\]", symbols, re.M))
    check(count == 0, f"{count} symbols left in the file")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    objdump = sys.argv[2]
    for exe in sys.argv[3:]:
        before = len(problems)
        kinds = {kind for kind, _ in listed(exe)}
        for kind, what in (("14", "icon group"), ("16", "version"), ("24", "manifest")):
            check(kind in kinds, f"wrestool lists no {what}")
        with tempfile.TemporaryDirectory() as work:
            check_icon(exe, Path(work))
        dotted = check_version(exe)
        check_manifest(exe, dotted)
        check_stripped(objdump, exe)
        for problem in problems[before:]:
            print(f"{Path(exe).name}: {problem}")
        if len(problems) == before:
            print(f"{Path(exe).name}: icon {ICON_SIZES}, version {dotted}, manifest and strip as meant")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
