#!/usr/bin/env python3
"""Checks that the compilers of both ABIs lay out the operations of every contract in src/sdk alike.

clang dumps the layouts of each interface for MinGW-w64 and for Microsoft's ABI, on i686 and on x86_64. The slots of
each class must agree across the four, and the contracts whose positions other programs call by must have them. The
client's contracts, besides, compile for Microsoft's ABI with the compiler's own headers alone.
Usage: vtable_layouts.py <clang++> <source folder> <work folder>
"""

import pathlib
import re
import subprocess
import sys

CLANG, SOURCE, WORK = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
SDK = SOURCE / "sdk"
TARGETS = ["i686-w64-mingw32", "i686-pc-windows-msvc", "x86_64-w64-mingw32", "x86_64-pc-windows-msvc"]

# Operations of the item interfaces after the nine that every item has.
ITEM_OWN_OPERATIONS = {"IEquipItem": 26, "IBaseItem": 1, "IBatRide": 1, "ICardItem": 4, "IExpendItem": 2,
                       "IPetItem": 8, "IRideItem": 2, "ISkillItem": 5, "IRefItem": 7}
MODULE_OPERATIONS = ["Init", "Release", "Destroy", "GetManager", "SetName", "GetName", "SetId", "GetId", "IsEnabled",
                     "GetVersion", "PostToManager", "SendToManager", "PostEvent", "SendEvent", "PostToKernel",
                     "SendToKernel", "Invoke"]


def headers():
    return sorted(p.relative_to(SOURCE).as_posix() for p in SDK.rglob("*.h"))


def still_open(text):
    depth = 0
    for character in text:
        depth += {"{": 1, "}": -1}.get(character, 0)
        if depth < 0:
            return False
    return True


def interfaces():
    """Every class of the contracts that has operations, with the header that declares it."""
    found = {}
    for header in headers():
        text = (SOURCE / header).read_text()
        for match in re.finditer(r"^class (\w+)(?: final)?(?: :[^{]*)? \{(.*?)^\};", text, re.S | re.M):
            before = text[: match.start()]
            if "virtual" not in match.group(2) or before.rstrip().endswith(">"):
                continue
            # A class inside a namespace of its own within ours.
            inner = [opened.group(1) for opened in re.finditer(r"^namespace (\w+) \{", before, re.M)
                     if opened.group(1) != "orvandel" and still_open(before[opened.end():])]
            found["::".join([*inner, match.group(1)])] = (header, "DeletingDestructor" in match.group(2))
    return found


def translation_unit(classes):
    lines = [f'#include "{header}"' for header in headers()]
    # A constructor of a class over each interface makes the compiler lay the interface's table out.
    lines += ["namespace orvandel {", "template <class Interface> struct Laid : Interface { Laid(); };",
              "template <class Interface> Laid<Interface>::Laid() = default;"]
    module_interfaces = []
    for name in sorted(classes):
        lines.append(f"template struct Laid<{name}>;")
        header, declares_destructor = classes[name]
        if header.startswith("sdk/modules/") and name not in ITEM_OWN_OPERATIONS and not declares_destructor:
            module_interfaces.append(name)
    for name in module_interfaces:
        lines.append(f"template struct Laid<ModuleObject<{name}>>;")
    lines.append("}")
    return "\n".join(lines) + "\n", module_interfaces


def flags_for(target):
    arch = target.split("-")[0]
    cxx = pathlib.Path(f"/usr/lib/gcc/{arch}-w64-mingw32/12-posix/include/c++")
    flags = ["--target=" + target, "-std=gnu++20", "-nostdinc++", "-isystem", str(cxx), "-isystem",
             str(cxx / f"{arch}-w64-mingw32"), "-I", str(SOURCE)]
    if "msvc" in target:
        # The contracts between the libraries are parsed against MinGW-w64's headers, as g++ would see them.
        flags += ["-fgnuc-version=12", "-D__MINGW32__", "-D_ALLOCA_S_THRESHOLD=1024", "-D_ALLOCA_S_STACK_MARKER=0xCCCC",
                  "-D_ALLOCA_S_HEAP_MARKER=0xDDDD", "-D_ALLOCA_S_MARKER_SIZE=16", "-isystem",
                  "/usr/share/mingw-w64/include"]
    return flags


def layouts(target, source):
    """For each class, its operations by slot: what the class itself adds to the table of its first base."""
    dump = subprocess.run([CLANG, *flags_for(target), "-w", "-emit-llvm", "-o", "/dev/null", "-c", str(source),
                           "-Xclang", "-fdump-vtable-layouts"], capture_output=True, text=True)
    if dump.returncode != 0:
        sys.exit(f"{target}: clang failed\n{dump.stderr[-4000:]}")
    found = {}
    header = re.compile(r"^V(?:F)?Table indices for '(?:orvandel::)?([\w:<>, ]+)' \((\d+) entr")
    current = None
    for line in dump.stdout.splitlines():
        if (match := header.match(line)):
            current = found.setdefault(match.group(1), {})
            continue
        if current is None:
            continue
        if (entry := re.match(r"^\s+(\d+) \| (.*?)(?: \[[^\]]*\])*$", line)):
            signature = re.sub(r"\s*\[.*?\]", "", entry.group(2)).strip()
            # The dump names a template's instance without its arguments; its operations carry them.
            if (instance := re.search(r"orvandel::(WithDeletingDestructor<orvandel::\w+>)::", signature)):
                current = found.setdefault(instance.group(1), {})
            current.setdefault(int(entry.group(1)), signature)
        elif line.startswith("  ----"):
            # A further table of the same class (Microsoft lists one for each base with a table).
            current = found.setdefault(f"{list(found)[-1]} {line.strip()}", {})
        elif not line.strip():
            current = None
    return found


def name_of(signature):
    match = re.search(r"::(~?\w+)\(", signature)
    return match.group(1) if match else signature


def plain_structures():
    """The names of the classes and structs that the contracts declare."""
    names = set()
    for header in headers():
        names.update(re.findall(r"^\s*(?:struct|class) (\w+)(?: final)?(?: :[^{;]*)? \{", (SOURCE / header).read_text(),
                                re.M))
    return names


def client_headers():
    """What a client includes: everything but the contracts between the libraries and their records."""
    return [h for h in headers() if not h.startswith(("sdk/modules/", "sdk/records/"))]


def freestanding_failures():
    failures = []
    for target in ("i686-pc-windows-msvc", "x86_64-pc-windows-msvc"):
        for header in client_headers():
            compiled = subprocess.run([CLANG, "--target=" + target, "-std=c++20", "-ffreestanding", "-nostdinc++",
                                       "-nostdlibinc", "-Wall", "-Wextra", "-Werror", "-I", str(SOURCE),
                                       "-fsyntax-only", "-x", "c++", "-"],
                                      input=f'#include "{header}"\n', capture_output=True, text=True)
            if compiled.returncode != 0:
                failures.append(f"{header} needs more than the compiler's headers for {target}:\n"
                                + compiled.stderr[:1500])
    return failures


def main():
    classes = interfaces()
    source, module_interfaces = translation_unit(classes)
    WORK.mkdir(parents=True, exist_ok=True)
    unit = WORK / "contracts.cpp"
    unit.write_text(source)
    by_target = {target: layouts(target, unit) for target in TARGETS}

    failures = freestanding_failures()
    reference = by_target[TARGETS[0]]
    for target in TARGETS[1:]:
        for name, slots in reference.items():
            other = by_target[target].get(name)
            if other is None and name.startswith("Laid<"):
                continue
            if {k: name_of(v) for k, v in slots.items()} != {k: name_of(v) for k, v in (other or {}).items()}:
                failures.append(f"{name}: {TARGETS[0]} and {target} differ\n  {slots}\n  {other}")

    def slots_of(name):
        return {name_of(v): k for k, v in reference.get(name, {}).items()}

    structures = plain_structures()
    for name, slots in reference.items():
        if any("~" in signature for signature in slots.values()):
            failures.append(f"{name} has a destructor that the compiler places")
        header = classes.get(name.split(" ")[0], ("",))[0]
        for signature in slots.values() if header and not header.startswith(("sdk/modules/", "sdk/records/")) else []:
            returned = re.match(r"(?:const )?(?:orvandel::)?(\w+) (?![*&])", signature)
            if returned and returned.group(1) in structures:
                failures.append(f"{name} returns a class, which the two interfaces return differently: {signature}")
    module = slots_of("IModule")
    if [module.get(op) for op in MODULE_OPERATIONS] != list(range(17)):
        failures.append(f"IModule's seventeen are out of place: {module}")
    for name, own in ITEM_OWN_OPERATIONS.items():
        if slots_of(name).get("DeletingDestructor") != 9 + own:
            failures.append(f"{name}'s destructor is not after the nine and its {own}: {slots_of(name)}")
    hub = reference.get("IHaversack", {})
    if name_of(hub.get(17 + 121, "")) != "DeletingDestructor" or max(hub, default=0) != 17 + 121 + 4:
        failures.append("IHaversack's destructor is not after its 121 with four after it")
    login = reference.get("ILoginMgr", {})
    if not login or name_of(login[max(login) - 1]) != "DeletingDestructor":
        failures.append("ILoginMgr's destructor is not before its last operation")
    for name in module_interfaces:
        laid = {name_of(v): k for k, v in reference.get(f"WithDeletingDestructor<orvandel::{name}>", {}).items()}
        own = reference.get(name, {})
        declared = slots_of(name).get("DeletingDestructor")
        expected = max(own, default=16) + 1
        if declared is None and laid.get("DeletingDestructor") != expected:
            failures.append(f"{name}: the destructor does not follow the interface's operations")
    print(f"{len(reference)} tables of {len(classes)} contracts agree on {', '.join(TARGETS)}" if not failures else "")
    if failures:
        sys.exit("\n".join(failures))


main()
