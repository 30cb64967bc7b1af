#!/usr/bin/env python3
"""Writes the bundled sample glossary (sample/) from its readable sources (src/).

Every text file is converted to Shift-JIS (code page 932) with CR LF line ends, and each
group's index file is written from its DIC files, as the glossary's own tools would.
Run it after editing a source: tools/sample/build-sample.py
"""
import os
import re
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "sample"))


def to_sjis(text):
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def write_tree():
    for root, _dirs, files in os.walk(SRC):
        rel = os.path.relpath(root, SRC)
        target_dir = os.path.join(OUT, rel)
        os.makedirs(target_dir, exist_ok=True)
        for name in files:
            src = os.path.join(root, name)
            dst = os.path.join(target_dir, name)
            if name.endswith(".wlf"):
                shutil.copyfile(src, dst)
                continue
            with open(src, encoding="utf-8") as f:
                data = to_sjis(f.read())
            with open(dst, "wb") as f:
                f.write(data)


def write_index(info_path):
    folder = os.path.dirname(info_path)
    with open(info_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    index_name = None
    dic_names = []
    in_block = True
    for line in lines:
        if in_block:
            if line == "#":
                in_block = False
            elif line.startswith("INDEX="):
                index_name = line[len("INDEX="):]
        elif "\t" in line:
            dic_names.append(line.split("\t")[0])
    out = []
    serial = 0
    for dic in dic_names:
        with open(os.path.join(folder, dic), encoding="utf-8") as f:
            dic_lines = f.read().splitlines()
        for number, line in enumerate(dic_lines, start=1):
            if not line.startswith("#"):
                continue
            serial += 1
            reading = ""
            if number < len(dic_lines):
                m = re.match(r"\s*\[([^\]]*)\]", dic_lines[number])
                if m:
                    reading = m.group(1)
            out.append(f"{dic}({number}){serial:04d}#{line[1:]} [{reading}]")
    rel = os.path.relpath(folder, SRC)
    with open(os.path.join(OUT, rel, index_name), "wb") as f:
        f.write(to_sjis("\n".join(out) + "\n"))


def main():
    write_tree()
    for root, _dirs, files in os.walk(SRC):
        for name in files:
            if name.endswith(".inf"):
                write_index(os.path.join(root, name))


if __name__ == "__main__":
    main()
