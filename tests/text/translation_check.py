#!/usr/bin/env python3
"""Independent check of the program's translated texts.

Reads the compiled-in tables of text/ (the given tables and the per-language arrays laid over them)
and the review data of text/translations/, and states every rule the translations follow once:
which ids get a text, given cells unchanged, the shape of joined fragments, the glossary, the
character conversion between the two Chinese columns, and stray Latin words in Chinese cells.

    translation_check.py ROOT            check everything; one line per fault, exit 1 on any fault
    translation_check.py ROOT --ui-ids L list the UI ids that language L must fill (zh_Hans, de, ...)

ROOT is the source tree. The OpenCC tool ("opencc") and hunspell with the dictionaries of SPELLING must
be installed.
"""

import glob
import os
import re
import subprocess
import sys

LANGUAGES = ["en", "zh_Hans", "zh_Hant", "de", "it", "fr", "es"]
SLOT = {name: slot for slot, name in enumerate(LANGUAGES)}
TABLES = {"ui": "ZUITextTable", "message": "ZMessageTextTable", "status": "ZStatusTextTable"}
NUM_IDS = {"ui": 1010, "message": 496, "status": 237}
CHINESE = ("zh_Hans", "zh_Hant")

faults = []


def fault(text):
    faults.append(text)


# ---------------------------------------------------------------------------------------------
# Reading the C++ sources

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'"}
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unescape(body, where):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            n = body[i + 1]
            if n not in ESCAPES:
                fault(f"{where}: escape \\{n} is not one of \\n \\\" \\\\")
                return body
            out.append(ESCAPES[n])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def joined_literals(text, where):
    """The value of one or more adjacent string literals (the compiler joins them)."""
    return "".join(unescape(m.group(1), where) for m in LITERAL.finditer(text))


def read_given_table(root, table):
    """{id: [7 cells or None]} from a given table: one row a line, "/* id */ { cells },"."""
    path = os.path.join(root, "text", TABLES[table] + ".cpp")
    rows = {}
    row_line = re.compile(r"\s*/\* (\d+) \*/ \{(.*)\},\s*$")
    cell = re.compile(r'"(?:[^"\\]|\\.)*"|nullptr')
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = row_line.match(line)
            if not m:
                continue
            where = f"{path}:{number}"
            cells = [None if c.group(0) == "nullptr" else unescape(c.group(0)[1:-1], where)
                     for c in cell.finditer(m.group(2))]
            rows[int(m.group(1))] = cells + [None] * (7 - len(cells))
    if sorted(rows) != list(range(NUM_IDS[table])):
        fault(f"{path}: rows are not the ids 0 to {NUM_IDS[table] - 1}")
    return rows


def read_translation_arrays(root):
    """{(table, language): {id: text}} from text/Z...TextTable_<language>.cpp: pairs { id, "text" },
    a text of one or more adjacent literals, ending with { -1, nullptr }."""
    arrays = {}
    token = re.compile(r'//[^\n]*|/\*.*?\*/|\{\s*(-?\d+)\s*,\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+|nullptr\s*)\}|\{',
                       re.DOTALL)
    for table, stem in TABLES.items():
        for path in sorted(glob.glob(os.path.join(root, "text", stem + "_*.cpp"))):
            language = os.path.basename(path)[len(stem) + 1:-4]
            if language not in SLOT or language == "en":
                fault(f"{path}: {language} is not a language of the tables")
                continue
            with open(path, encoding="utf-8") as f:
                source = f.read()
            body_start = source.find("[] = {")
            texts, previous, ended = {}, -1, False
            for m in token.finditer(source, body_start + len("[] = {") if body_start >= 0 else 0):
                if m.group(0).startswith("/"):
                    continue
                where = f"{path}:{source.count(chr(10), 0, m.start()) + 1}"
                if m.group(1) is None:
                    fault(f"{where}: not read as a pair {{ id, \"text\" }}")
                    continue
                ident = int(m.group(1))
                if ident == -1 and m.group(2).strip() == "nullptr":
                    ended = True
                    continue
                if ended:
                    fault(f"{where}: pair after the end mark")
                if m.group(2).strip() == "nullptr":
                    fault(f"{where}: id {ident} without a text")
                    continue
                if ident <= previous:
                    fault(f"{where}: id {ident} {'listed twice' if ident == previous else 'out of order'}")
                previous = max(previous, ident)
                texts[ident] = joined_literals(m.group(2), where)
            if not ended:
                fault(f"{path}: no end mark {{ -1, nullptr }}")
            arrays[(table, language)] = texts
    return arrays


# ---------------------------------------------------------------------------------------------
# Reading the review data of text/translations/ (tab-separated, "#" starts a comment line)

def read_tsv(root, name, columns):
    path = os.path.join(root, "text", "translations", name)
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < columns:
                fault(f"{path}:{number}: {len(fields)} fields, {columns} expected")
                continue
            rows.append(fields)
    return rows


def tsv_text(value):
    """Texts in the data files write a line feed as \\n and a backslash as \\\\."""
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "\\": "\\"}.get(m.group(1), m.group(0)), value)


def id_list(text):
    ids = set()
    for part in text.replace(",", " ").split():
        if "-" in part:
            low, high = part.split("-")
            ids.update(range(int(low), int(high) + 1))
        else:
            ids.add(int(part))
    return ids


def read_exceptions(root, name):
    """{(table, id, language, rule)} of a reviewed exception list; rows for every id ("*") keep
    their id as "*"."""
    listed = set()
    for table, ident, language, rule, _note in read_tsv(root, name, 5):
        listed.add((table, ident if ident == "*" else int(ident), language, rule))
    return listed


# ---------------------------------------------------------------------------------------------
# The rules

def merged_cells(given, arrays):
    """{table: {id: [7 cells]}}: the given rows with the arrays laid over them."""
    cells = {table: {i: list(row) for i, row in rows.items()} for table, rows in given.items()}
    for (table, language), texts in arrays.items():
        slot = SLOT[language]
        for ident, text in texts.items():
            row = cells[table].get(ident)
            where = f"{TABLES[table]}_{language} id {ident}"
            if row is None:
                fault(f"{where}: outside the table")
            elif not row[0]:
                fault(f"{where}: the id has no English text")
            elif given[table][ident][slot] is not None:
                fault(f"{where}: the cell is given in the table and stays as it is")
            elif not text:
                fault(f"{where}: empty text")
            else:
                row[slot] = text
    return cells


def check_given_cells(root, given):
    listed = {}
    for table, ident, language, text in read_tsv(root, "given_cells.tsv", 4):
        listed[(table, int(ident), language)] = tsv_text(text)
    found = {}
    for table, rows in given.items():
        for ident, row in rows.items():
            for slot in range(1, 7):
                if row[slot] is not None:
                    found[(table, ident, LANGUAGES[slot])] = row[slot]
    for key in sorted(set(listed) | set(found)):
        if listed.get(key) != found.get(key):
            fault(f"given cell {key[0]} {key[1]} {key[2]}: the table holds {found.get(key)!r}, "
                  f"the given cells list {listed.get(key)!r}")


def ui_rule_ids(root, given, language):
    counts, never, empty = {}, set(), {}
    for kind, key, value in read_tsv(root, "ui_id_rule.tsv", 3):
        if kind == "count":
            counts[key] = int(value)
        elif kind == "never":
            never.add(int(key))
        elif kind == "empty":
            empty.setdefault(key, set()).update(id_list(value))
    slot = SLOT[language]
    rows = given["ui"]
    english = sorted(i for i, row in rows.items() if row[0])
    chosen = {i for i in english if rows[i][slot] is not None}
    candidates = [i for i in english if i not in chosen and i not in never and i not in empty.get(language, ())]
    wanted = counts[language] - len(chosen)
    if wanted < 0 or wanted > len(candidates):
        fault(f"UI rule for {language}: a count of {counts[language]} cannot be met")
        return chosen
    return chosen | set(candidates[:wanted])


def expected_ids(root, given, table, language):
    if table == "ui":
        return ui_rule_ids(root, given, language)
    for row_table, row_language, span, left_empty, count in read_tsv(root, "table_id_sets.tsv", 5):
        if row_table == table and row_language == language:
            rows = given[table]
            ids = set()
            if span != "-":
                ids = {i for i in id_list(span) if rows[i][0]} - id_list(left_empty)
            if len(ids) != int(count):
                fault(f"table_id_sets.tsv {table} {language}: the list gives {len(ids)} ids, not {count}")
            return ids
    fault(f"table_id_sets.tsv: no row for {table} {language}")
    return set()


def has_data(arrays, table, language):
    return bool(arrays.get((table, language)))


def check_id_sets(root, given, arrays, cells):
    for table, rows in cells.items():
        for ident, row in rows.items():
            for slot, text in enumerate(row):
                if text is None:
                    continue
                if slot and not row[0]:
                    fault(f"{table} {ident} {LANGUAGES[slot]}: a text where English is empty")
                if "\t" in text or "\r" in text:
                    fault(f"{table} {ident} {LANGUAGES[slot]}: holds a tab or a carriage return")
        for language in LANGUAGES[1:]:
            # A language without an array yet holds only its given cells; Italian has none and is
            # always checked.
            if not has_data(arrays, table, language) and language != "it":
                continue
            filled = {i for i, row in rows.items() if row[SLOT[language]] is not None}
            wanted = expected_ids(root, given, table, language)
            for ident in sorted(filled - wanted):
                fault(f"{table} {ident} {language}: has a text the id set leaves empty")
            for ident in sorted(wanted - filled):
                fault(f"{table} {ident} {language}: lacks the text the id set asks for")


LEAD = re.compile(r"^[ \n]*")
TRAIL = re.compile(r"[ \n]*$")
TOKENS = [
    re.compile(r"(?:https?://|www\.)[A-Za-z0-9./_~%?=&#:-]*[A-Za-z0-9/_~%=&#-]"),
    re.compile(r"\b[\w-]+\.(?:xml|pjxml|conf|dxf|xlsx|xls|csv|txt|lua|zip|json|php|bin|log|jpg|png|tar|gz)\b",
               re.IGNORECASE),
    re.compile(r"\b[A-Z]{2,}[0-9]{2,}\b"),
    re.compile(r"0x[0-9A-Fa-f]+|(?<![A-Za-z])[0-9]+(?:\.[0-9]+)*(?!st\b|nd\b|rd\b|th\b)"),
]


def check_joins(root, cells):
    exceptions = read_exceptions(root, "join_exceptions.tsv")
    names = [row[0] for row in read_tsv(root, "names.tsv", 2)]
    for table, rows in cells.items():
        for ident, row in rows.items():
            english = row[0]
            for slot in range(1, 7):
                text = row[slot]
                if text is None or not english:
                    continue
                language = LANGUAGES[slot]

                def broken(rule, what):
                    if (table, ident, language, rule) not in exceptions:
                        fault(f"{table} {ident} {language}: {what} ({rule})")

                if LEAD.match(text).group(0) != LEAD.match(english).group(0):
                    broken("lead", "leading blanks and line feeds differ from English")
                if TRAIL.search(text).group(0) != TRAIL.search(english).group(0):
                    broken("trail", "trailing blanks and line feeds differ from English")
                if text.count("\n") != english.count("\n"):
                    broken("linefeeds", "number of line feeds differs from English")
                if text.startswith('"') != english.startswith('"'):
                    broken("quote-start", "the opening ASCII quote differs from English")
                if text.endswith('"') != english.endswith('"'):
                    broken("quote-end", "the closing ASCII quote differs from English")
                for pattern in TOKENS:
                    for token in pattern.findall(english):
                        if token not in text:
                            broken("token:" + token, f"{token!r} of the English text is missing")
                for name in names:
                    if re.search(r"(?<![A-Za-z])" + re.escape(name) + r"(?![A-Za-z])", english) and name not in text:
                        broken("token:" + name, f"the name {name!r} of the English text is missing")


FRAGMENT = re.compile(r'^[ \n"]|[ :="\n]$')


def check_join_notes(root, cells):
    noted = set()
    for table, ident, _note in read_tsv(root, "join_notes.tsv", 3):
        row = cells.get(table, {}).get(int(ident))
        if row is None or not row[0]:
            fault(f"join_notes.tsv: {table} {ident} is not an id with English text")
        noted.add((table, int(ident)))
    # Every text that the shape marks as a fragment says how it is joined, so whoever translates it
    # knows what stands before and after it.
    for table in ("ui", "message"):
        for ident, row in cells[table].items():
            if row[0] and FRAGMENT.search(row[0]) and (table, ident) not in noted:
                fault(f"join_notes.tsv: {table} {ident} is a fragment without a note")


def check_glossary(root, arrays, cells):
    exceptions = read_exceptions(root, "glossary_exceptions.tsv")
    glossary = read_tsv(root, "glossary.tsv", 7)
    languages = ["zh_Hans", "zh_Hant", "de", "fr", "es"]
    for entry in glossary:
        term = entry[0]
        pattern = re.compile(r"(?<![A-Za-z])" + re.escape(term) + r"(?:s|es)?(?![A-Za-z])", re.IGNORECASE)
        for column, language in enumerate(languages, 1):
            choices = [c.strip() for c in entry[column].split("|") if c.strip()]
            if not choices:
                continue
            slot = SLOT[language]
            for table, rows in cells.items():
                for ident, row in rows.items():
                    text = row[slot]
                    if text is None or not row[0] or not pattern.search(row[0]):
                        continue
                    if not any(c.lower() in text.lower() for c in choices):
                        if (table, ident, language, "glossary:" + term) not in exceptions:
                            fault(f"{table} {ident} {language}: {term!r} is not rendered as "
                                  f"{' or '.join(choices)} in {text!r}")

    # Equal English texts read alike within a language, across the three tables.
    for language in languages:
        slot = SLOT[language]
        seen = {}
        for table in TABLES:
            for ident, row in sorted(cells[table].items()):
                if row[0] and row[slot] is not None:
                    seen.setdefault(row[0], []).append((table, ident, row[slot]))
        for english, uses in seen.items():
            first = uses[0]
            for table, ident, text in uses[1:]:
                if text != first[2] and (table, ident, language, "same-english") not in exceptions:
                    fault(f"{table} {ident} {language}: {text!r} differs from {first[0]} {first[1]} "
                          f"{first[2]!r}, which has the same English text")


def opencc(config, texts):
    """Converts many texts in one run; line feeds travel as a private-use character."""
    mark = "\ue000"
    data = "\n".join(t.replace("\n", mark) for t in texts) + "\n"
    result = subprocess.run(["opencc", "-c", config], input=data.encode("utf-8"), capture_output=True, check=True)
    out = result.stdout.decode("utf-8").split("\n")
    return [line.replace(mark, "\n") for line in out[:len(texts)]]


def check_opencc(root, cells):
    exceptions = read_exceptions(root, "opencc_exceptions.tsv")
    pairs = []
    for table, rows in cells.items():
        for ident, row in sorted(rows.items()):
            hans, hant = row[SLOT["zh_Hans"]], row[SLOT["zh_Hant"]]
            if hans is None and hant is None:
                continue
            pairs.append((table, ident, hans, hant))
    # Characters the Traditional column writes in another variant than OpenCC, for every cell.
    variants = [rule[len("variant:"):].split(">") for table, _i, _l, rule in exceptions
                if table == "*" and rule.startswith("variant:")]
    to_hant = opencc("s2t.json", [p[2] or "" for p in pairs])
    for old, new in variants:
        to_hant = [t.replace(old, new) for t in to_hant]
    to_hans = opencc("t2s.json", [p[3] or "" for p in pairs])
    for (table, ident, hans, hant), converted_hant, converted_hans in zip(pairs, to_hant, to_hans):
        if (hans is None or converted_hant != hant) and (table, ident, "zh_Hant", "s2t") not in exceptions:
            fault(f"{table} {ident}: OpenCC s2t of the Simplified text gives {converted_hant!r}, "
                  f"the Traditional cell holds {hant!r}")
        if (hant is None or converted_hans != hans) and (table, ident, "zh_Hans", "t2s") not in exceptions:
            fault(f"{table} {ident}: OpenCC t2s of the Traditional text gives {converted_hans!r}, "
                  f"the Simplified cell holds {hans!r}")


def check_latin_words(root, cells):
    """A Latin word in a Chinese cell is carried over from its English cell or is on the list."""
    allowed = set()
    with open(os.path.join(root, "text", "translations", "latin_words_zh.txt"), encoding="utf-8") as f:
        allowed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    for table, rows in cells.items():
        for ident, row in rows.items():
            for language in CHINESE:
                text = row[SLOT[language]]
                if text is None:
                    continue
                english_words = set(re.findall(r"[A-Za-z][A-Za-z0-9]*", row[0] or ""))
                for word in re.findall(r"[A-Za-z][A-Za-z0-9]*", text):
                    if word not in english_words and word not in allowed:
                        fault(f"{table} {ident} {language}: Latin word {word!r} is neither in the English "
                              f"text nor in latin_words_zh.txt")


# Languages whose cells a spelling dictionary checks, with the hunspell dictionary and the reviewed list
# of words it does not know (text/translations/words_<language>.txt).
SPELLING = {"de": "de_DE", "fr": "fr_FR", "es": "es_ES"}
WORD = re.compile(r"[^\W\d_]+")


def check_spelling(root, arrays):
    """Every word of a translated cell (the given cells stay as they are) is known to the language's
    dictionary, a name of names.tsv or on the language's word list."""
    for language, dictionary in SPELLING.items():
        cells = [(table, ident, text) for (table, lang), texts in sorted(arrays.items()) if lang == language
                 for ident, text in sorted(texts.items())]
        if not cells:
            continue
        with open(os.path.join(root, "text", "translations", f"words_{language}.txt"), encoding="utf-8") as f:
            listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
        listed |= {row[0] for row in read_tsv(root, "names.tsv", 2)}
        words = sorted({w for _t, _i, text in cells for w in WORD.findall(text)} - listed)
        try:
            result = subprocess.run(["hunspell", "-d", dictionary, "-i", "utf-8", "-l"],
                                    input="\n".join(words).encode("utf-8"), capture_output=True, check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            fault(f"spelling {language}: hunspell with the dictionary {dictionary} did not run ({error})")
            continue
        unknown = set(result.stdout.decode("utf-8").split())
        for table, ident, text in cells:
            for word in sorted(set(WORD.findall(text)) & unknown):
                fault(f"{table} {ident} {language}: {word!r} is not in the dictionary {dictionary} nor in "
                      f"words_{language}.txt")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    given = {table: read_given_table(root, table) for table in TABLES}
    if len(argv) == 4 and argv[2] == "--ui-ids":
        print(" ".join(str(i) for i in sorted(ui_rule_ids(root, given, argv[3]))))
        return 0

    arrays = read_translation_arrays(root)
    cells = merged_cells(given, arrays)
    check_given_cells(root, given)
    check_id_sets(root, given, arrays, cells)
    check_joins(root, cells)
    check_join_notes(root, cells)
    check_glossary(root, arrays, cells)
    check_opencc(root, cells)
    check_latin_words(root, cells)
    check_spelling(root, arrays)

    for line in faults:
        print(line)
    skipped = [f"{table} {language}" for table in TABLES for language in ("zh_Hans", "zh_Hant", "de", "fr", "es")
               if not has_data(arrays, table, language)]
    print(f"{len(faults)} faults; id sets not checked (no texts yet): {', '.join(skipped) or 'none'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
