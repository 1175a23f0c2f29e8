"""Writes what an executable that loads the backend modules must export: the engine's symbols
the modules use and do not define. The linker script names them EXTERN, which pulls their
objects out of the engine's archives and keeps them past --gc-sections; the dynamic list
exports those and no others.
usage: backend_exports.py NM DYNAMIC_LIST LINKER_SCRIPT --modules M... --archives A..."""
import subprocess
import sys


def names(nm, arguments):
    out = subprocess.run([nm, "--format=posix", *arguments], check=True, capture_output=True,
                         text=True).stdout
    # Archive member headers end with a colon; symbol lines are "name type [value size]".
    return {line.split()[0] for line in out.splitlines() if line and not line.endswith(":")}


def main():
    nm, dynamic_list, linker_script = sys.argv[1:4]
    rest = sys.argv[4:]
    split = rest.index("--archives")
    modules, archives = rest[1:split], rest[split + 1:]
    needed = names(nm, ["-D", "--undefined-only", *modules])
    defined = names(nm, ["-g", "--defined-only", *archives])
    exported = sorted(needed & defined)
    if not exported:
        sys.exit("backend_exports.py: the modules use nothing of the engine")
    for path, text in ((dynamic_list, "{\n" + "".join(f"  {s};\n" for s in exported) + "};\n"),
                       (linker_script, "EXTERN(\n" + "".join(f"  {s}\n" for s in exported) + ")\n")):
        try:
            with open(path) as existing:
                if existing.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(path, "w") as out:
            out.write(text)


main()
