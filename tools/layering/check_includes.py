#!/usr/bin/env python3
"""Checks every #include line of the tree against the layer order (docs/engine.md, "Layers").

    tools/layering/check_includes.py             check the whole tree, exit 1 on a bad include
    tools/layering/check_includes.py FILE...     check only these files
    tools/layering/check_includes.py --self-test check the checker on a small planted tree

An include is resolved the way the compiler would find it (the including file's folder, then the
include folders of the build) and judged by the layer of the file it names:
  - engine knows no other layer; services know only the engine; backends know only the engine;
  - game knows the engine and the services, never a backend, the app or the tools, and no
    third-party header but glm;
  - inside game/ a folder includes only folders below it:
        light2d, models (alone) ; targets < play < shooting < screens, shell < promo < ads < GameModule
    screens and shell are peers and do not include each other; light2d includes no other folder;
  - game headers are included relative to game/ ("play/LevelDetails.h"), never as "game/...".
It also fails on two source files whose paths differ only by letter case (a checkout on a
case-insensitive file system would keep one of them).
"""
import os
import re
import sys
import tempfile

SOURCE_EXTS = (".h", ".hpp", ".cpp", ".cc", ".inl")
TOP_FOLDERS = ("engine", "services", "backends", "game", "app", "tools", "tests", "bench", "fuzz")
# Folders searched for an include that is not next to the including file, in the build's order.
INCLUDE_ROOTS = ("engine/include", "services/include", "game", "backends", "app", "tests",
                 "engine/src", "services/src", ".")
# Which layers a layer may include (besides itself).
ALLOWED = {
    "engine": set(),
    "services": {"engine"},
    "backends": {"engine"},
    "game": {"engine", "services"},
    "app": {"engine", "services", "backends", "game"},
    "tools": {"engine", "services", "backends", "game", "app"},
    "tests": set(TOP_FOLDERS),
    "bench": set(TOP_FOLDERS),
    "fuzz": set(TOP_FOLDERS),
}
# Order of the game folders: a folder may include a folder of lower rank. Equal ranks are peers.
GAME_RANK = {"light2d": -1, "models": -1, "targets": 0, "play": 1, "shooting": 2, "screens": 3, "shell": 3,
             "promo": 4, "ads": 5, "": 9}
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    """(layer, game folder) of a path relative to the repository root."""
    parts = rel.split("/")
    top = parts[0]
    if top not in TOP_FOLDERS:
        return None, None
    if top == "game":
        return "game", parts[1] if len(parts) > 2 else ""
    return top, None


def resolve(root, including_rel, name, quoted):
    if quoted:
        here = os.path.normpath(os.path.join(os.path.dirname(including_rel), name))
        if os.path.isfile(os.path.join(root, here)):
            return here
    for inc in INCLUDE_ROOTS:
        rel = os.path.normpath(os.path.join(inc, name))
        if os.path.isfile(os.path.join(root, rel)):
            return rel
    return None


def is_std_or_glm(name):
    return name.startswith("glm/") or "." not in name


def judge(root, rel, name, quoted):
    """The reason an include breaks the order, or None."""
    src_layer, src_folder = layer_of(rel)
    if src_layer is None:
        return None
    if name.startswith("game/"):
        style = 'game headers are included relative to game/ (write "%s")' % name[len("game/"):]
        order = judge(root, rel, name[len("game/"):], quoted)
        return style + ("; " + order if order else "")
    target = resolve(root, rel, name, quoted)
    if target is None:
        if src_layer == "game" and not is_std_or_glm(name):
            return "game code includes no third-party header but glm (wrap it in the engine or a service)"
        return None
    dst_layer, dst_folder = layer_of(target)
    if dst_layer is None or dst_layer == src_layer and src_layer != "game":
        return None
    if dst_layer != src_layer:
        if dst_layer in ALLOWED[src_layer]:
            return None
        return "%s may not include %s (%s)" % (src_layer, dst_layer, target)
    if src_folder == dst_folder:
        return None
    for folder in (src_folder, dst_folder):
        if folder not in GAME_RANK:
            return "game/%s has no place in the game order (add it to GAME_RANK and docs/engine.md)" % folder
    src_rank, dst_rank = GAME_RANK[src_folder], GAME_RANK[dst_folder]
    if dst_rank < src_rank:
        return None
    what = "peers" if dst_rank == src_rank else "above it"
    return "game/%s may not include game/%s (%s; %s)" % (src_folder, dst_folder, what, target)


def source_files(root):
    for top in TOP_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXTS):
                    yield os.path.relpath(os.path.join(dirpath, f), root)


def check(root, files):
    problems = []
    for rel in files:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
            for lineno, line in enumerate(fh, 1):
                m = INCLUDE_RE.match(line)
                if not m:
                    continue
                reason = judge(root, rel, m.group(2), m.group(1) == '"')
                if reason:
                    problems.append("%s:%d: #include %s%s%s: %s" % (
                        rel, lineno, m.group(1), m.group(2), '"' if m.group(1) == '"' else ">", reason))
    return problems


# (including file, include line, expected to pass) on a planted tree.
SELF_TEST_CASES = [
    ("engine/src/A.cpp", "#include <ls/Engine.h>", True),
    ("engine/src/A.cpp", "#include <ls/services/Toasts.h>", False),
    ("engine/src/A.cpp", '#include "play/P.h"', False),
    ("engine/src/A.cpp", "#include <sdl/Gl.h>", False),
    ("services/src/S.cpp", "#include <ls/Engine.h>", True),
    ("services/src/S.cpp", '#include "play/P.h"', False),
    ("backends/sdl/Gl.cpp", '#include "sdl/Gl.h"', True),
    ("backends/sdl/Gl.cpp", "#include <ls/services/Toasts.h>", False),
    ("game/play/P.cpp", '#include "targets/T.h"', True),
    ("game/play/P.cpp", '#include "play/P.h"', True),
    ("game/play/P.cpp", "#include <ls/services/Toasts.h>", True),
    ("game/play/P.cpp", "#include <glm/glm.hpp>", True),
    ("game/play/P.cpp", "#include <vector>", True),
    ("game/play/P.cpp", "#include <SDL.h>", False),
    ("game/play/P.cpp", "#include <sdl/Gl.h>", False),
    ("game/play/P.cpp", '#include "Runner.h"', False),
    ("game/play/P.cpp", '#include "game/targets/T.h"', False),
    ("game/play/P.cpp", '#include "shooting/G.h"', False),
    ("game/targets/T.cpp", '#include "play/P.h"', False),
    ("game/screens/S.cpp", '#include "shooting/G.h"', True),
    ("game/screens/S.cpp", '#include "shell/M.h"', False),
    ("game/shell/M.cpp", '#include "screens/S.h"', False),
    ("game/promo/R.cpp", '#include "ads/A.h"', False),
    ("game/ads/A.cpp", '#include "promo/R.h"', True),
    ("game/light2d/L.cpp", '#include "play/P.h"', False),
    ("game/screens/S.cpp", '#include "light2d/L.h"', True),
    ("game/play/P.cpp", '#include "GameModule.h"', False),
    ("game/GameModule.cpp", '#include "ads/A.h"', True),
    ("game/newfolder/N.cpp", '#include "play/P.h"', False),
    ("app/Runner.cpp", "#include <sdl/Gl.h>", True),
    ("tests/play/X.cpp", '#include "Runner.h"', True),
]


def self_test():
    planted = ["engine/include/ls/Engine.h", "services/include/ls/services/Toasts.h",
               "backends/sdl/Gl.h", "app/Runner.h", "game/GameModule.h", "game/play/P.h",
               "game/targets/T.h", "game/shooting/G.h", "game/screens/S.h", "game/shell/M.h",
               "game/promo/R.h", "game/ads/A.h", "game/light2d/L.h", "game/newfolder/N.h"]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for rel in planted:
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            open(os.path.join(root, rel), "w").close()
        for including, line, should_pass in SELF_TEST_CASES:
            path = os.path.join(root, including)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as fh:
                fh.write("// planted\n" + line + "\n")
            problems = check(root, [including])
            if (not problems) != should_pass:
                failures.append("%s: %s: expected %s, got %s" % (
                    including, line, "pass" if should_pass else "a failure", problems or "pass"))
            os.remove(path)
    clash = case_clashes(["game/targets/PingPong.h", "game/targets/Pingpong.h", "game/targets/Other.h"])
    if len(clash) != 1:
        failures.append("two paths differing only by case: expected one problem, got %s" % clash)
    for f in failures:
        print(f)
    print("%d failure(s) among %d planted include cases and the file-name case" % (len(failures), len(SELF_TEST_CASES)))
    return 1 if failures else 0


def case_clashes(files):
    seen = {}
    for rel in files:
        seen.setdefault(rel.lower(), []).append(rel)
    return ["%s: paths differ only by letter case" % " and ".join(sorted(group))
            for group in seen.values() if len(group) > 1]


def main(argv):
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    if argv[1:] == ["--self-test"]:
        return self_test()
    files = [os.path.relpath(os.path.abspath(f), root) for f in argv[1:]] or list(source_files(root))
    problems = check(root, files) + case_clashes(files)
    for p in problems:
        print(p)
    if problems:
        print("%d problem(s) with the layer order or file names (see docs/engine.md, Layers)" % len(problems))
        return 1
    print("includes of %d files follow the layer order" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
