#!/usr/bin/env python3
"""Writes catalogues with the awkward cases a screen must survive, each in a
folder of its own under OUTDIR: awkward (long names and texts, empty fields,
an empty theme, fewer than ten links), one (a single database) and large
(100,000 databases). Every file is Windows-1252 with CR LF line ends."""
import os
import shutil
import sys

CRLF = "\r\n"


def write(folder, name, lines):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(CRLF.join(lines).encode("cp1252"))


def service(title, level, text, contact, second=None):
    lines = ["[Ser]", title] + ([second] if second is not None else [])
    return lines + ["[Niv]", level, "[Txt]"] + text + ["[Cnt]"] + contact + [""]


def database(name, fields):
    lines = ["1-" + name]
    for marker, value in zip("23456789", fields):
        lines += [marker + "-" + value[0]] + value[1:]
    return lines + [""]


def theme(name, members):
    return ["[" + name + "]"] + members + [""]


def awkward(folder, inicio):
    long_line = "Uma linha muito comprida que ocupa mais do que a largura de qualquer painel do ecr\u00e3 "
    services = []
    for i in range(40):
        text = [long_line * 3] + ["linha %d" % n for n in range(60 if i % 3 == 0 else 1)]
        contact = [] if i % 4 == 0 else ["Apoio %d" % i] * (i % 30)
        level = str(i % 10) if i % 7 else "x"
        title = ("SERVI\u00c7O %d " % i) * (1 if i % 5 else 30)
        services += service(title[:250], level, text if i % 6 else [""], contact or [""],
                            second=("Subt\u00edtulo %d" % i) * (i % 3) if i % 2 else None)
    write(folder, "serv.txt", services + [""])

    names = []
    databases = []
    for i in range(45):
        name = "BASE %d" % i if i % 5 else ("BASE COM UM NOME MUITO COMPRIDO %d " % i) * 3
        names.append(name)
        fields = [["" if (i + k) % 4 == 0 else (long_line if k % 2 else "Campo %d" % k)]
                  + (["mais uma linha"] * (i % 12) if k in (6, 7) else []) for k in range(8)]
        databases += database(name, fields)
    write(folder, "ltbds.txt", databases + [""])

    themes = theme("VAZIO", []) + theme("TODOS OS NOMES EM MAI\u00daSCULAS", [n.upper() for n in names[:20]])
    themes += theme("AB", names[20:25]) + theme("NENHUM", ["N\u00c3O EXISTE", "outra que falta"])
    themes += theme("MIN\u00daSCULAS", [n.lower() for n in names[25:]])
    write(folder, "lstbds.txt", themes + [""])

    links = ["PA\u00cdS COM NOME LONGO DEMAI;REDE COM NOME LONGO;1234567;9", ";;;", "JAPAO;REDE;440;"]
    write(folder, "Lig_Int.txt", links + [""])
    shutil.copy(inicio, os.path.join(folder, "Inicio.txt"))


def one(folder, sample):
    for name in ("serv.txt", "Lig_Int.txt", "Inicio.txt"):
        shutil.copy(os.path.join(sample, name), os.path.join(folder, name))
    write(folder, "ltbds.txt", database("A \u00daNICA BASE", [["campo %d" % k] for k in range(8)]) + [""])
    write(folder, "lstbds.txt", theme("S\u00d3 UMA", ["a \u00fanica base"]) + theme("VAZIO", []))


def large(folder, sample):
    for name in ("serv.txt", "Lig_Int.txt", "Inicio.txt"):
        shutil.copy(os.path.join(sample, name), os.path.join(folder, name))
    databases = []
    for i in range(100000):
        databases += database("BASE %06d" % i, [["campo %d da base %d" % (k, i)] for k in range(8)])
    write(folder, "ltbds.txt", databases + [""])
    write(folder, "lstbds.txt", theme("PRIMEIRAS", ["BASE %06d" % i for i in range(30)])
          + theme("\u00daLTIMAS", ["base %06d" % i for i in range(99970, 100000)]) + [""])


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_catalogues.py SAMPLE_DIR OUTDIR")
    sample, out = sys.argv[1], sys.argv[2]
    for name, make in (("awkward", lambda f: awkward(f, os.path.join(sample, "Inicio.txt"))),
                       ("one", lambda f: one(f, sample)), ("large", lambda f: large(f, sample))):
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        make(folder)


main()
