#!/usr/bin/env python3
"""Lists every record described in the headers under the given folders, by its qualified name, as lines of
`RECORD(Type)` for the test that writes and reads each of them. A record inside a class template, or in a private
part of a class, cannot be named from outside and is left out."""

import pathlib
import re
import sys

TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|'
    r'\b(?:namespace|class|struct|template|public|private|protected|enum)\b|'
    r'DESCRIBE(?:_DERIVED)?\(\s*(\w+)|[A-Za-z_]\w*(?:::\w+)*|[{};:<>]', re.S)


def records(text):
    found = []
    # Each open brace: (kind, name, templated, private-access)
    scopes = []
    pending = None  # (kind, name, templated) of a declaration head waiting for its brace
    templated = False
    last_word = None
    tokens = TOKEN.finditer(text)
    for match in tokens:
        token = match.group(0)
        if token.startswith(('//', '/*', '"', "'")):
            continue
        if match.group(1):
            inside = [scope for scope in scopes if scope[0] in ('namespace', 'class', 'struct')]
            if (inside and inside[-1][1] == match.group(1) and not any(scope[2] or scope[3] for scope in inside)
                    and all(scope[1] for scope in inside)):
                found.append('::'.join(scope[1] for scope in inside))
            continue
        if token == 'template':
            templated = True
            # Skip the parameter list, whose "class" and "typename" introduce no class.
            depth = 0
            for rest in tokens:
                if rest.group(0) == '<':
                    depth += 1
                elif rest.group(0) == '>':
                    depth -= 1
                    if depth == 0:
                        break
        elif token in ('namespace', 'class', 'struct'):
            if last_word == 'enum':
                pending = ('enum', None, False)
            else:
                pending = (token, None, templated and token != 'namespace')
                templated = False
        elif token == 'enum':
            pending = ('enum', None, False)
        elif token in ('public', 'private', 'protected') and scopes and scopes[-1][0] in ('class', 'struct'):
            nxt = next(tokens, None)
            if nxt and nxt.group(0) == ':':
                scopes[-1] = (scopes[-1][0], scopes[-1][1], scopes[-1][2], token != 'public')
            elif pending and pending[1] is None:
                pass
        elif token == '{':
            if pending:
                scopes.append((pending[0], pending[1], pending[2], pending[0] == 'class'))
            else:
                scopes.append(('block', None, False, False))
            pending = None
        elif token == '}':
            if scopes:
                scopes.pop()
        elif token == ';':
            pending = None
            templated = False
        elif pending and pending[1] is None and re.match(r'[A-Za-z_]', token) and token != 'final':
            pending = (pending[0], token, pending[2])
        elif token == ':' and pending and pending[1] is not None and pending[0] != 'namespace':
            # A base list: the name is settled; skip to the brace.
            pending = (pending[0], pending[1], pending[2], 'based')[:3]
            for rest in tokens:
                if rest.group(0) == '{':
                    scopes.append((pending[0], pending[1], pending[2], pending[0] == 'class'))
                    pending = None
                    break
                if rest.group(0) == ';':
                    pending = None
                    break
        if re.match(r'[A-Za-z_]', token):
            last_word = token
    return found


def main():
    out = pathlib.Path(sys.argv[1])
    lines = []
    for folder in sys.argv[2:]:
        for header in sorted(pathlib.Path(folder).rglob('*.h')):
            text = header.read_text()
            if 'DESCRIBE' not in text or header.name == 'Describe.h':
                continue
            relative = header.relative_to(folder)
            names = records(text)
            if names:
                lines.append(f'#include "{relative.as_posix()}"')
                lines += [f'RECORD({name})' for name in names]
    content = '\n'.join(lines) + '\n'
    if not out.exists() or out.read_text() != content:
        out.write_text(content)


if __name__ == '__main__':
    main()
